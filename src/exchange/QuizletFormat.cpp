/*
 * Reads and writes lines of term and definition. Reading splits each line at its first separator,
 * a tab unless --delimiter gives another. Writing puts question, separator, answer and a newline
 * for each card, after check has refused any text the lines could not carry back.
 */
#include "exchange/Format.h"
#include "exchange/PlainTable.h"
#include "exchange/TableRead.h"

namespace Formats {

namespace {

// A term or definition may hold the separator: the line is split at its
// first one only.
Result<Deck> readQuizletCards(const QString& path, const ReadOptions& options)
{
    // Two fields with restInLast: a line "a\tb\tc" reads as the term a and the definition "b\tc".
    return readTable(path, options, [](LineSink sink, int, const ReadOptions& given) {
        return std::make_unique<PlainReader>(std::move(sink), 2, separatorOf(given.delimiter, QLatin1Char('\t')), true);
    });
}

QString separatorName(QChar separator)
{
    return separator == QLatin1Char('\t') ? QStringLiteral("a tab") : QStringLiteral("\"%1\"").arg(separator);
}

// Nothing escapes a separator or a line break in a text, so a text holding
// one would be read back as other cards: refused instead.
Result<void> check(const Deck& deck, QChar separator)
{
    // Only the question and answer are written, so only they are checked. The first card that
    // fails stops the check, with its number counted from 1.
    for (std::size_t i = 0; i < deck.size(); ++i) {
        for (const int field : {CardField::Question, CardField::Answer}) {
            const QString& text = deck[i][std::size_t(field)];
            const char* what = field == CardField::Question ? "question" : "answer";
            if (text.contains(separator))
                return Failure(
                    QStringLiteral("card %1: the %2 holds %3; give --delimiter with a character no text holds")
                        .arg(i + 1)
                        .arg(QLatin1String(what), separatorName(separator)));
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                return Failure(QStringLiteral("card %1: the %2 holds a line break, which this format cannot carry")
                                   .arg(i + 1)
                                   .arg(QLatin1String(what)));
        }
    }
    return {};
}

Result<void> writeQuizletCards(const Deck& deck, WriteTarget& target)
{
    QChar separator;
    try {
        // separatorOf throws TableError for a --delimiter it cannot use; here that becomes a
        // failed result before any card is written.
        separator = separatorOf(target.options.delimiter, QLatin1Char('\t'));
    } catch (const TableError& error) {
        return failureOf(error);
    }
    const Result<void> writable = check(deck, separator);
    if (!writable)
        return writable;
    // The right and wrong counts and the picture are not written.
    for (const Card& card : deck) {
        target.out.put(card[CardField::Question]);
        target.out.put(QStringView(&separator, 1));
        target.out.put(card[CardField::Answer]);
        target.out.put('\n');
    }
    return {};
}

}

extern const Format quizletFormat;
const Format quizletFormat{"quizlet", {QStringLiteral("txt")},
    "a flashcard site's export: term, tab (or --delimiter), definition", nullptr, readQuizletCards, writeQuizletCards};

}
