#pragma once

#include <QByteArray>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

#include <exception>

namespace docx {

// The chunks of one part on their way from the thread that inflates them to
// the thread that reads them. At most `capacity` chunks wait at a time, so
// the inflater keeps only a little ahead and a part never piles up in memory
// however large it claims or turns out to be.
class ChunkQueue {
public:
    explicit ChunkQueue(int capacity);

    // The inflating side. push() waits for room; it returns false once the
    // reading side has given up, and then nothing more is wanted.
    bool push(const QByteArray& chunk);
    // The same, waiting for room at most `waitMs`: false also when full.
    bool tryPush(const QByteArray& chunk, int waitMs);
    // The part is complete, or ended with `error`.
    void finish(std::exception_ptr error);

    // The reading side. Waits for the next chunk; false at the end of the
    // part or once cancelled. Rethrows the inflater's error in its place in
    // the stream.
    bool pop(QByteArray& chunk);
    // Either side stops early: the other is released from any wait.
    void cancel();

private:
    QMutex m_mutex;
    QWaitCondition m_changed;
    QQueue<QByteArray> m_chunks;
    const int m_capacity;
    bool m_finished = false;
    bool m_cancelled = false;
    std::exception_ptr m_error;
};

}
