// The tab-separated text that the flashcard program Mnemosyne imports and
// exports: one card per line, question TAB answer, or for its vocabulary
// cards word TAB pronunciation TAB meaning (TAB notes). Its fields are HTML.

#include "exchange/ByteSink.h"
#include "exchange/Format.h"
#include "exchange/HtmlText.h"
#include "exchange/PictureCopies.h"
#include "exchange/PictureLookup.h"
#include "exchange/SourceText.h"

#include <QFileInfo>

namespace Formats {

namespace {

// The line less the white space at its end, as the program reads it: a tab
// there ends no field.
QString rightTrimmed(const QString& line)
{
    int end = int(line.size());
    while (end > 0 && line[end - 1].isSpace())
        --end;
    return line.left(end);
}

// The file a picture reference names: as it stands, beside the file read, or
// in the folder of pictures given.
Result<QString> pictureOf(QString reference, const QString& folder, const QString& mediaFolder, int line)
{
    reference.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Result<QString> file = PictureLookup::find(reference, folder);
    if (!file && !mediaFolder.isEmpty())
        file = PictureLookup::find(reference, mediaFolder);
    if (!file)
        return Failure{QStringLiteral("line %1: %2").arg(line).arg(file.reason())};
    return file;
}

Result<Deck> readMnemosyne(const QString& path, const ReadOptions& options)
{
    Result<QString> text = SourceText::read(path, options.encoding);
    if (!text)
        return Failure{text.reason()};
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList lines = SourceText::lines(text.value());
    Deck deck;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = rightTrimmed(lines[i]);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            return Failure{QStringLiteral("line %1: one field; a line holds question TAB answer, or word TAB "
                                          "pronunciation TAB meaning")
                               .arg(i + 1)};
        // A vocabulary card's meaning is what the word is asked for.
        const HtmlText::Seen question = HtmlText::seen(fields[0]);
        const HtmlText::Seen answer = HtmlText::seen(fields[fields.size() == 2 ? 1 : 2]);
        const QStringList pictures = question.pictures + answer.pictures;
        QString picture;
        if (!pictures.isEmpty()) {
            Result<QString> file = pictureOf(pictures.front(), folder, options.mediaFolder, i + 1);
            if (!file)
                return Failure{file.reason()};
            picture = file.value();
        }
        deck.push_back({question.text, answer.text, QStringLiteral("0"), QStringLiteral("0"), picture});
    }
    return deck;
}

// A text as one field of a line: HTML, a tab a space. An empty field is
// written as a line break, as the program writes it, so that the line still
// holds two fields once its end is trimmed.
QString field(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QString html = HtmlText::escaped(text);
    return html.trimmed().isEmpty() ? QStringLiteral("<br>") : html;
}

Result<void> writeMnemosyne(const Deck& deck, WriteTarget& target)
{
    PictureCopies pictures(target);
    QString out;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const Card& card = deck[i];
        QString question = field(card[CardField::Question]);
        if (!card[CardField::PicturePath].isEmpty()) {
            Result<PictureCopies::Copy> copy = pictures.of(card[CardField::PicturePath]);
            if (!copy)
                return Failure{QStringLiteral("card %1: %2").arg(i + 1).arg(copy.reason()), copy.unwritable()};
            question = HtmlText::picture(copy.value().reference)
                + (card[CardField::Question].trimmed().isEmpty() ? QString() : question);
        }
        out += question + QLatin1Char('\t') + field(card[CardField::Answer]) + QLatin1Char('\n');
    }
    target.out.put(out);
    pictures.keep();
    return {};
}

// Its lines carry no mark that tells them from any other tab-separated
// text: the format is taken by name only.
bool recognisesNothing(const QByteArray&)
{
    return false;
}

}

extern const Format mnemosyneFormat;
const Format mnemosyneFormat{"mnemosyne", {QStringLiteral("txt")},
    "Mnemosyne's tab-separated text: question, answer (or word, pronunciation, meaning) and pictures as HTML", nullptr,
    readMnemosyne, writeMnemosyne, recognisesNothing};

}
