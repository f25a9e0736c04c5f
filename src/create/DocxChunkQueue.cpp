/*
 * A bounded queue under one mutex hands chunks between two threads. Every change wakes all
 * waiters, so each side rechecks its own condition, and finish() or cancel() ends the stream.
 */
#include "create/DocxChunkQueue.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace docx {

ChunkQueue::ChunkQueue(int capacity)
    : m_capacity(capacity)
{
}

bool ChunkQueue::push(const QByteArray& chunk)
{
    return tryPush(chunk, -1);
}

bool ChunkQueue::tryPush(const QByteArray& chunk, int waitMs)
{
    QMutexLocker lock(&m_mutex);
    // A wait of -1 never expires, which is how push() waits for room without limit.
    QDeadlineTimer deadline(waitMs);
    while (m_chunks.size() >= m_capacity && !m_cancelled) {
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    if (m_cancelled || m_chunks.size() >= m_capacity)
        return false;
    m_chunks.enqueue(chunk);
    m_changed.wakeAll();
    return true;
}

void ChunkQueue::finish(std::exception_ptr error)
{
    QMutexLocker lock(&m_mutex);
    m_finished = true;
    m_error = error;
    m_changed.wakeAll();
}

bool ChunkQueue::pop(QByteArray& chunk)
{
    QMutexLocker lock(&m_mutex);
    while (m_chunks.isEmpty() && !m_finished && !m_cancelled)
        m_changed.wait(&m_mutex);
    // Queued chunks are handed out before the end or error is reported, so the error surfaces only
    // after every chunk pushed before it.
    if (!m_chunks.isEmpty()) {
        chunk = m_chunks.dequeue();
        m_changed.wakeAll();
        return true;
    }
    if (m_error)
        std::rethrow_exception(m_error);
    return false;
}

void ChunkQueue::cancel()
{
    QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    m_chunks.clear();
    m_changed.wakeAll();
}

}
