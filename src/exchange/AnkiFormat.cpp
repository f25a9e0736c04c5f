// The text export of the spaced-repetition program whose notes carry their
// fields as HTML: "#key:value" header lines, then one note per record, its
// fields separated as the header says and quoted as RFC 4180 has it.

#include "exchange/ByteSink.h"
#include "exchange/Format.h"
#include "exchange/HtmlText.h"
#include "exchange/PictureCopies.h"
#include "exchange/PictureLookup.h"
#include "exchange/SourceText.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace Formats {

namespace {

// What the header lines at the top of the file say.
struct Header {
    QChar separator; // null: guessed from the first note
    bool html = false;
    QSet<int> notText; // tags, deck, note type and GUID columns, from 0
    int end = 0; // where the notes start
    int lines = 0; // how many lines the header takes
};

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The end of the line that starts at `from`, line break included.
int nextLine(QStringView text, int from)
{
    int i = from;
    while (i < text.size() && !isLineEnd(text[i]))
        ++i;
    if (i < text.size())
        i += (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
    return i;
}

QString lineNo(int line)
{
    return QStringLiteral("line %1: ").arg(line);
}

Result<QChar> separatorNamed(const QString& value, int line)
{
    static const QHash<QString, QChar> names{{QStringLiteral("comma"), QLatin1Char(',')},
        {QStringLiteral("semicolon"), QLatin1Char(';')}, {QStringLiteral("tab"), QLatin1Char('\t')},
        {QStringLiteral("space"), QLatin1Char(' ')}, {QStringLiteral("pipe"), QLatin1Char('|')},
        {QStringLiteral("colon"), QLatin1Char(':')}};
    const auto named = names.constFind(value.toLower());
    if (named != names.constEnd())
        return named.value();
    if (value.size() == 1 && value != QLatin1String("\"") && !isLineEnd(value[0]))
        return value[0];
    return Failure{
        lineNo(line) + QStringLiteral("the separator \"%1\" is neither a character nor a name such as Tab").arg(value)};
}

// Reads the "#key:value" lines at the top; any other "#" line there is a
// comment, and so is every later line that starts with "#".
Result<Header> readHeader(QStringView text)
{
    Header header;
    while (header.end < text.size() && text[header.end] == QLatin1Char('#')) {
        const int end = nextLine(text, header.end);
        ++header.lines;
        const QString line = text.mid(header.end + 1, end - header.end - 1)
                                 .toString()
                                 .remove(QLatin1Char('\r'))
                                 .remove(QLatin1Char('\n'));
        header.end = end;
        const int colon = int(line.indexOf(QLatin1Char(':')));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1);
        if (key == QLatin1String("separator")) {
            Result<QChar> separator
                = separatorNamed(value == QLatin1String("\t") ? value : value.trimmed(), header.lines);
            if (!separator)
                return Failure{separator.reason()};
            header.separator = separator.value();
        } else if (key == QLatin1String("html")) {
            const QString flag = value.trimmed().toLower();
            if (flag != QLatin1String("true") && flag != QLatin1String("false"))
                return Failure{lineNo(header.lines) + QStringLiteral("html is \"%1\", not true or false").arg(value)};
            header.html = flag == QLatin1String("true");
        } else if (key.endsWith(QLatin1String(" column"))) {
            bool ok = false;
            const int column = value.trimmed().toInt(&ok);
            if (!ok || column < 1)
                return Failure{lineNo(header.lines) + QStringLiteral("\"%1\" is not a column number").arg(value)};
            header.notText.insert(column - 1);
        }
    }
    return header;
}

// Tab, pipe, semicolon or comma, whichever the first note holds first in
// that order.
QChar guessedSeparator(QStringView text, int from)
{
    const QStringView line = text.mid(from, nextLine(text, from) - from);
    for (const char candidate : {'\t', '|', ';', ','}) {
        if (line.contains(QLatin1Char(candidate)))
            return QLatin1Char(candidate);
    }
    return QLatin1Char('\t');
}

struct Record {
    int line;
    QStringList fields;
};

// The records from `from` on, blank lines and "#" comments skipped.
Result<std::vector<Record>> readRecords(QStringView text, int from, int line, QChar separator)
{
    std::vector<Record> records;
    const int n = int(text.size());
    int i = from;
    while (i < n) {
        if (text[i] == QLatin1Char('#') || isLineEnd(text[i])) {
            i = nextLine(text, i);
            ++line;
            continue;
        }
        Record record{line, {}};
        for (;;) {
            QString field;
            if (i < n && text[i] == QLatin1Char('"')) {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        return Failure{lineNo(opened)
                            + QStringLiteral("the quote that opens field %1 is never closed")
                                  .arg(record.fields.size() + 1)};
                    const QChar c = text[i++];
                    if (c == QLatin1Char('"')) {
                        if (i < n && text[i] == QLatin1Char('"')) {
                            field += c;
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i < n && text[i] == QLatin1Char('\n'))))
                        ++line;
                    field += c;
                }
                if (i < n && text[i] != separator && !isLineEnd(text[i]))
                    return Failure{QStringLiteral("line %1, column %2: text follows the closing quote")
                                       .arg(line)
                                       .arg(record.fields.size() + 1)};
            } else {
                const int start = i;
                while (i < n && text[i] != separator && !isLineEnd(text[i]))
                    ++i;
                field = text.mid(start, i - start).toString();
            }
            record.fields.push_back(field);
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            i = nextLine(text, i);
            ++line;
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// A field as a person sees it, and the pictures it shows.
HtmlText::Seen fieldSeen(const QString& field, bool html)
{
    static const QRegularExpression sound(QStringLiteral("\\[sound:[^\\]]*\\]"));
    HtmlText::Seen seen = html ? HtmlText::seen(field) : HtmlText::Seen{field, {}};
    // Sound is not something a card here can play; the text around it stays.
    if (seen.text.contains(sound))
        seen.text = seen.text.remove(sound).trimmed();
    return seen;
}

Result<QString> pictureOf(const QString& name, const QString& mediaFolder, int line)
{
    // The program keeps every picture in one folder, so a name is a bare file
    // name; anything else would reach outside that folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return Failure{lineNo(line) + QStringLiteral("the picture \"%1\" is not a file name").arg(name)};
    Result<QString> file = PictureLookup::find(name, mediaFolder);
    if (!file)
        return Failure{lineNo(line) + file.reason() + QStringLiteral("; name the folder of pictures with --media")};
    return file;
}

Result<Deck> readAnki(const QString& path, const ReadOptions& options)
{
    Result<QString> source = SourceText::read(path, options.encoding);
    if (!source)
        return Failure{source.reason()};
    const QStringView text(source.value());
    Result<Header> header = readHeader(text);
    if (!header)
        return Failure{header.reason()};
    QChar separator = header.value().separator;
    if (!options.delimiter.isEmpty())
        separator = options.delimiter[0];
    else if (separator.isNull())
        separator = guessedSeparator(text, header.value().end);
    Result<std::vector<Record>> records = readRecords(text, header.value().end, header.value().lines + 1, separator);
    if (!records)
        return Failure{records.reason()};

    const QString mediaFolder = options.mediaFolder.isEmpty() ? QFileInfo(path).absolutePath() : options.mediaFolder;
    Deck deck;
    for (const Record& record : records.value()) {
        QStringList fields;
        for (int column = 0; column < record.fields.size(); ++column) {
            if (!header.value().notText.contains(column))
                fields.push_back(record.fields[column]);
        }
        const HtmlText::Seen question = fieldSeen(fields.value(0), header.value().html);
        const HtmlText::Seen answer = fieldSeen(fields.value(1), header.value().html);
        const QStringList pictures = question.pictures + answer.pictures;
        if (question.text.isEmpty() && answer.text.isEmpty() && pictures.isEmpty())
            continue;
        QString picture;
        if (!pictures.isEmpty()) {
            Result<QString> file = pictureOf(pictures.front(), mediaFolder, record.line);
            if (!file)
                return Failure{file.reason()};
            picture = file.value();
        }
        deck.push_back({question.text, answer.text, QStringLiteral("0"), QStringLiteral("0"), picture});
    }
    return deck;
}

// A field as RFC 4180 writes it: quoted when it holds the separator, a quote
// or a line break, or when it starts with "#", which would make its line a
// comment.
QString quoted(const QString& field)
{
    if (!field.contains(QLatin1Char('\t')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')) && !field.startsWith(QLatin1Char('#')))
        return field;
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

Result<void> writeAnki(const Deck& deck, WriteTarget& target)
{
    PictureCopies pictures(target);
    QString out = QStringLiteral("#separator:tab\n#html:true\n#columns:Front\tBack\n");
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const Card& card = deck[i];
        QString question = HtmlText::escaped(card[CardField::Question]);
        if (!card[CardField::PicturePath].isEmpty()) {
            Result<PictureCopies::Copy> copy = pictures.of(card[CardField::PicturePath]);
            if (!copy)
                return Failure{QStringLiteral("card %1: %2").arg(i + 1).arg(copy.reason()), copy.unwritable()};
            // The picture above the question, as the drill shows it.
            question.prepend(HtmlText::picture(copy.value().fileName));
        }
        out += quoted(question) + QLatin1Char('\t') + quoted(HtmlText::escaped(card[CardField::Answer]))
            + QLatin1Char('\n');
    }
    target.out.put(out);
    pictures.keep();
    return {};
}

bool recognisesAnki(const QByteArray& head)
{
    static const QRegularExpression header(QStringLiteral("^(\\x{FEFF})?#(separator|html|tags|columns|notetype|deck|"
                                                          "guid column|notetype column|deck column|tags column):"));
    return header.match(QString::fromUtf8(head.left(256))).hasMatch();
}

}

extern const Format ankiFormat;
const Format ankiFormat{"anki", {QStringLiteral("txt")},
    "a spaced-repetition program's notes as text, with their #separator: and #html: header lines", nullptr, readAnki,
    writeAnki, recognisesAnki};

}
