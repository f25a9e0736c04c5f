#include "create/DocxWalk.h"

#include "create/DocxPackage.h"
#include "create/DocxSplitPoints.h"
#include "create/DocxWalker.h"
#include "create/DocxWalkerThread.h"

#include <optional>

namespace docx {

namespace {

// The bytes a walker started ahead may be given before the one behind it
// must have caught up: they are held until then, in case they have to be
// read again by the walker behind.
constexpr qint64 maxHeldBytes = qint64(32) << 20;
// How often a full walker ahead is left to see whether the one behind has
// reached the cut.
constexpr int answerPollMs = 1;

// Appends the events of a share, whose text and pictures are numbered from
// its own start. A share started ahead opens with the made-up table start
// it was given: that table is the one already open.
void appendShare(Body& body, Body&& share, bool startedAhead)
{
    const int textBase = body.text.size();
    const int pictureBase = body.pictures.size();
    const int first = startedAhead && !share.events.isEmpty() && share.events.first().kind == EventKind::TableStart ? 1 : 0;
    for (int i = first; i < share.events.size(); ++i) {
        Event event = share.events.at(i);
        if (event.kind == EventKind::Text)
            event.a += textBase;
        else if (event.kind == EventKind::Picture)
            event.a += pictureBase;
        body.events.append(event);
    }
    body.text += share.text;
    body.pictures += share.pictures;
}

class SharedWalk {
public:
    SharedWalk(Package& package, const QString& mainPart, qint64 shareBytes)
        : m_package(package)
        , m_relationships(package.relationshipsOf(mainPart))
        , m_shareBytes(shareBytes)
        , m_current(std::make_unique<WalkerThread>(newWalker()))
    {
    }

    void add(const QByteArray& chunk)
    {
        if (!m_splits)
            m_splits.emplace(chunk);
        m_splits->see(chunk);
        if (m_current->failed())
            m_current->finish(); // rethrows: the part is refused here as by one walker
        if (m_ahead) {
            if (m_ahead->heldBytes <= maxHeldBytes && giveAheadUnlessAnswered(chunk)) {
                if (m_current->answered())
                    settle();
                return;
            }
            settle();
        }
        const qint64 wanted = m_shareBytes - m_currentBytes;
        const int cut = wanted < chunk.size() ? m_splits->cutIn(chunk, int(qMax<qint64>(0, wanted))) : -1;
        if (cut < 0 || !startAhead()) {
            giveCurrent(chunk);
            return;
        }
        // The walker ahead first: the one behind may be slow to take more.
        if (cut < chunk.size())
            giveAhead(chunk.mid(cut));
        giveCurrent(chunk.left(cut));
        m_current->askWhetherAt(*m_ahead->start);
    }

    Body finish()
    {
        if (m_ahead)
            settle();
        Walker& last = m_current->finish();
        appendShare(m_body, last.finish(), m_currentStartedAhead);
        return std::move(m_body);
    }

private:
    // A walker started ahead, with a twin that stays where both started,
    // for the walker behind to compare itself with.
    struct Ahead {
        std::unique_ptr<Walker> start;
        std::unique_ptr<WalkerThread> walker;
        QVector<QByteArray> held;
        qint64 heldBytes = 0;
    };

    std::unique_ptr<Walker> newWalker() { return std::make_unique<Walker>(m_package, m_relationships); }

    bool startAhead()
    {
        Ahead ahead;
        ahead.start = newWalker();
        std::unique_ptr<Walker> walker = newWalker();
        try {
            ahead.start->feed(m_splits->madeUpStart());
            walker->feed(m_splits->madeUpStart());
        } catch (const std::exception&) {
            return false; // the made-up start is ours: nothing is wrong with the part
        }
        ahead.walker = std::make_unique<WalkerThread>(std::move(walker));
        m_ahead = std::move(ahead);
        return true;
    }

    void giveCurrent(const QByteArray& bytes)
    {
        m_current->push(bytes);
        m_currentBytes += bytes.size();
    }

    void giveAhead(const QByteArray& bytes)
    {
        m_ahead->walker->push(bytes);
        hold(bytes);
    }

    // Gives the walker ahead the bytes, but stops waiting for it to take
    // them once the walker behind has reached the cut: settling then lets
    // the next walker start, instead of leaving a thread idle.
    bool giveAheadUnlessAnswered(const QByteArray& bytes)
    {
        while (!m_ahead->walker->tryPush(bytes, answerPollMs)) {
            if (m_current->answered())
                return false;
        }
        hold(bytes);
        return true;
    }

    void hold(const QByteArray& bytes)
    {
        m_ahead->held.append(bytes);
        m_ahead->heldBytes += bytes.size();
    }

    // Waits for the walker behind to reach the boundary, then keeps the
    // reading of the one ahead, or has the walker behind read its bytes.
    void settle()
    {
        if (m_current->answer()) {
            Walker& done = m_current->finish();
            // The walker ahead is the current one now: the one behind goes,
            // and with it its parser's buffers.
            appendShare(m_body, done.takeBody(), m_currentStartedAhead);
            m_current = std::move(m_ahead->walker);
            m_currentStartedAhead = true;
            m_currentBytes = m_ahead->heldBytes;
        } else {
            m_ahead->walker.reset();
            for (const QByteArray& bytes : qAsConst(m_ahead->held))
                giveCurrent(bytes);
        }
        m_ahead.reset();
    }

    Package& m_package;
    const Relationships m_relationships;
    const qint64 m_shareBytes;
    std::optional<SplitPoints> m_splits; // made from the first chunk
    // Before the current walker, so that it goes first: until it has
    // answered, it may be comparing itself with the twin held here.
    std::optional<Ahead> m_ahead;
    std::unique_ptr<WalkerThread> m_current; // reads what one walker would
    qint64 m_currentBytes = 0; // given to the current walker so far
    bool m_currentStartedAhead = false;
    Body m_body; // of the shares read to their end
};

}

Body walkBody(Package& package, qint64 shareBytes)
{
    const QString mainPart = package.mainPart();
    SharedWalk walk(package, mainPart, shareBytes);
    package.readPartAhead(mainPart, [&walk](const QByteArray& chunk) { walk.add(chunk); });
    return walk.finish();
}

}
