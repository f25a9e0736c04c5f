/*
 * Runs one Walker on a thread of its own, fed from a queue that holds at most chunksAhead chunks.
 * The owner pushes bytes, may place a question in the stream with askWhetherAt(), and ends with
 * finish(). run() feeds each chunk in turn. At a null chunk it compares the walker with the start
 * walker and stores the answer under the mutex, which wakes answer(). The first error is kept, the
 * bytes after it are popped unread, and finish() rethrows the error once the thread has ended.
 */
#include "create/DocxWalkerThread.h"

#include <QMutexLocker>
#include <QThread>

namespace docx {

namespace {

// Enough for the walker never to wait on the reading of the package.
constexpr int chunksAhead = 4;

}

WalkerThread::WalkerThread(std::unique_ptr<Walker> walker)
    : m_walker(std::move(walker))
    , m_queue(chunksAhead)
    , m_thread(QThread::create([this] { run(); }))
{
    m_thread->start();
}

WalkerThread::~WalkerThread()
{
    m_queue.cancel();
    m_thread->wait();
}

void WalkerThread::push(const QByteArray& chunk)
{
    m_queue.push(chunk);
}

bool WalkerThread::tryPush(const QByteArray& chunk, int waitMs)
{
    return m_queue.tryPush(chunk, waitMs);
}

void WalkerThread::askWhetherAt(const Walker& start)
{
    {
        QMutexLocker lock(&m_mutex);
        m_start = &start;
        // The old answer is cleared before the marker goes in, so answered() cannot report an
        // earlier question.
        m_answer.reset();
    }
    // A null chunk marks the place of the question in the stream.
    m_queue.push(QByteArray());
}

bool WalkerThread::answered() const
{
    QMutexLocker lock(&m_mutex);
    return m_answer.has_value();
}

bool WalkerThread::answer()
{
    QMutexLocker lock(&m_mutex);
    // The loop guards against waking with no answer yet; the mutex is released while waiting.
    while (!m_answer)
        m_answered.wait(&m_mutex);
    return *m_answer;
}

Walker& WalkerThread::finish()
{
    m_queue.finish(nullptr);
    m_thread->wait();
    // m_error is read only after wait(), because only the thread writes it.
    if (m_error)
        std::rethrow_exception(m_error);
    return *m_walker;
}

void WalkerThread::run()
{
    QByteArray chunk;
    while (m_queue.pop(chunk)) {
        if (chunk.isNull()) {
            const Walker* start;
            {
                QMutexLocker lock(&m_mutex);
                start = m_start;
            }
            // A failed walker answers false without being compared.
            tellAnswer(!m_failed && m_walker->endsAfterRow() && m_walker->sameStateAs(*start));
        } else if (!m_failed) {
            // After a failure the bytes still coming are only let through.
            try {
                m_walker->feed(chunk);
            } catch (...) {
                m_error = std::current_exception();
                m_failed = true;
            }
        }
    }
}

void WalkerThread::tellAnswer(bool answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
    m_answered.wakeAll();
}

}
