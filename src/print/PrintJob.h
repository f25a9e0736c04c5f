#pragma once

#include "core/Card.h"
#include "print/PdfSheet.h"
#include "print/PrintOptions.h"

#include <QStringList>

#include <cstddef>
#include <vector>

namespace Print {

// What every layout works from: the deck, where it lives (for its
// pictures), the options, the sheet it draws on, and the notes it leaves for
// the user (a picture printed without, a text cut).
struct Job {
    const Deck& deck;
    QString deckFile;
    Options options;
    PdfSheet& sheet;
    QStringList& notes;
};

// Cut-out cards: a page of questions, then the page of their answers, each
// answer exactly behind its question when printed on both sides.
void printCardGrid(Job& job);

// One row per card: number, question, answer, counts, the picture small.
void printCardTable(Job& job);

// The given cards' questions, numbered, each with blank lines for its answer.
void printQuestionSheet(Job& job, const std::vector<std::size_t>& cards, const QString& heading);

}
