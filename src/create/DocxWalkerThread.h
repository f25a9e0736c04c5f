#pragma once

#include "create/DocxChunkQueue.h"
#include "create/DocxWalker.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>

class QThread;

namespace docx {

// A walker reading its share of a part on a thread of its own, fed
// through a queue, so that two shares are parsed at once.
class WalkerThread {
public:
    explicit WalkerThread(std::unique_ptr<Walker> walker);
    // Stops the walker wherever it is.
    ~WalkerThread();
    WalkerThread(const WalkerThread&) = delete;
    WalkerThread& operator=(const WalkerThread&) = delete;

    // The next bytes; waits while the walker is a few chunks behind.
    void push(const QByteArray& chunk);
    // The same, waiting at most `waitMs` for the walker: false if it is
    // still behind.
    bool tryPush(const QByteArray& chunk, int waitMs);
    // Asks whether, after the bytes pushed so far, the walker stands where
    // `start` stands (Walker::sameStateAs) at the end of a row. `start`
    // must stay unchanged until answer() has returned.
    void askWhetherAt(const Walker& start);
    bool answered() const;
    // Waits for the answer; false also when the walker has failed.
    bool answer();

    bool failed() const { return m_failed; }
    // No more bytes: waits for the walker to read what it has, rethrows its
    // error, and hands it over.
    Walker& finish();

private:
    void run();
    void tellAnswer(bool answer);

    std::unique_ptr<Walker> m_walker;
    ChunkQueue m_queue;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_failed{false};
    std::exception_ptr m_error; // read only after the thread has ended
    mutable QMutex m_mutex;
    QWaitCondition m_answered;
    const Walker* m_start = nullptr;
    std::optional<bool> m_answer;
};

}
