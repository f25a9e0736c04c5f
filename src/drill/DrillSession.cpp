/*
 * Runs a drill over a deck the caller owns. next() turns a question into its answer, and from an
 * answer (or before the first card) asks the rule for a card. right() and wrong() add a count in
 * the deck, refresh that card in the pool, then step as next() does.
 */
#include "drill/DrillSession.h"

#include "core/CountValue.h"
#include "core/WideSum.h"
#include "drill/ScoreLine.h"

#include <utility>

namespace My {

DrillSession::DrillSession(Deck& flashcards, NextCardRule rule)
    : m_flashcards(&flashcards)
    , m_rule(std::move(rule))
    , m_pool(flashcards)
{
}

void DrillSession::next(const QString& tolerance)
{
    const Deck& deck = *m_flashcards;
    if (!m_seekinganswer) {
        m_seekinganswer = true;
        return;
    }
    // The deck may have been replaced under the session by one of another
    // size: the ratios then start afresh.
    if (m_pool.size() != deck.size())
        m_pool = CardPool(deck);
    const int chosen = m_rule(m_r, deck, tolerance, &m_pool);
    // A pick outside the deck, such as -1 for an empty deck, leaves the card and what is on show
    // as they were.
    if (chosen < 0 || size_t(chosen) >= deck.size())
        return;
    m_r = chosen;
    m_seekinganswer = false;
}

bool DrillSession::right(const QString& tolerance)
{
    return score(CardField::RightCount, tolerance);
}

bool DrillSession::wrong(const QString& tolerance)
{
    return score(CardField::WrongCount, tolerance);
}

bool DrillSession::score(int field, const QString& tolerance)
{
    if (!answerOnShow() || size_t(m_r) >= m_flashcards->size())
        return false;
    count(m_r, field);
    next(tolerance);
    return true;
}

void DrillSession::count(int r, int field)
{
    QString& text = (*m_flashcards)[size_t(r)][size_t(field)];
    // Saturating add: a count at the 64-bit maximum stays there, and a text that is no count
    // becomes "1".
    text = QString::number(WideSum::saturatingAdd(countOrZero(text), 1));
    recount(r);
}

void DrillSession::recount(int r)
{
    const Deck& deck = *m_flashcards;
    // Skipped while the pool's size differs from the deck's, because next() rebuilds the whole
    // pool in that case.
    if (m_pool.size() == deck.size() && r >= 0 && size_t(r) < m_pool.size())
        m_pool.recount(size_t(r), deck[size_t(r)]);
}

QString DrillSession::shownText() const
{
    if (m_r < 0 || size_t(m_r) >= m_flashcards->size())
        return QString();
    return (*m_flashcards)[size_t(m_r)][m_seekinganswer ? CardField::Answer : CardField::Question];
}

QString DrillSession::scoreLine() const
{
    return TabDrill::Message(m_r, *m_flashcards, m_pool.shown());
}

}
