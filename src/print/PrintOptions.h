#pragma once

#include <QString>

namespace Print {

enum class Layout {
    Cards, // cut-out cards: question pages and answer pages back to back
    List, // a table of every card with its counts
    Exam, // the questions with room for the answers
    Worksheet, // an exam of the cards known worst
};

enum class Paper { A4, Letter };

struct Options {
    Layout layout = Layout::Cards;
    Paper paper = Paper::A4;
    int worst = 20; // cards on a worksheet
    int perPage = 8; // cards on a page of cut-out cards
};

// The cells of a page of cut-out cards: 1 to 3 cards in one column, up to
// 10 in two, more in three.
constexpr int minPerPage = 1;
constexpr int maxPerPage = 24;

}
