#pragma once

#include "core/Card.h"
#include "drill/CardPool.h"
#include "drill/CardSelection.h"

#include <QString>

#include <functional>

namespace My {

// Picks the card whose question comes next, from the card on show (-1 before
// the first), the deck, the tolerance text and the pool kept for the deck
// (never null here). It returns an index into the deck. ChooseNextCard, the
// worst-first draw, is the drill's own rule.
using NextCardRule = std::function<int(int r, const Deck& flashcards, const QString& tolerance, const CardPool* pool)>;

// One drill over a deck, free of widgets: the card on show, whether its
// question or its answer is on show, and the pool the draw reads, kept as the
// counts change. The deck belongs to the caller, who keeps it alive for as
// long as the session; scores are written into it.
class DrillSession {
public:
    explicit DrillSession(Deck& flashcards, NextCardRule rule = ChooseNextCard);

    // NEXT: from a question to its answer; from an answer, or before the
    // first card, to the question of the card the rule picks. Nothing happens
    // on an empty deck.
    void next(const QString& tolerance);
    // RIGHT and WRONG: while an answer is on show, one more right (or wrong)
    // answer for its card, then on as NEXT. On a question, or before the
    // first card, they do nothing and say so.
    bool right(const QString& tolerance);
    bool wrong(const QString& tolerance);

    // Adds one to count field (CardField::RightCount or WrongCount) of card r
    // in the deck; a count saturated at the 64-bit limit stays there, and a
    // text that is no count starts from 0. The card on show stays.
    void count(int r, int field);
    // Card r's counts changed in the deck by another hand.
    void recount(int r);

    // The card on show, -1 before the first.
    int card() const { return m_r; }
    // True while an answer is on show, and before the first card: the next
    // step brings a new question.
    bool seekinganswer() const { return m_seekinganswer; }
    bool answerOnShow() const { return m_r >= 0 && m_seekinganswer; }
    // The question or answer on show; empty before the first card.
    QString shownText() const;
    // The score line of the card on show; there must be one.
    QString scoreLine() const;

private:
    bool score(int field, const QString& tolerance);

    Deck* m_flashcards;
    NextCardRule m_rule;
    CardPool m_pool;
    int m_r = -1;
    bool m_seekinganswer = true;
};

}
