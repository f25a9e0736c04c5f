// KVTML 2.0, the vocabulary files of KDE's language programs: identifiers
// name the languages, each entry holds one translation per language, and a
// translation's grade counts how often it was asked and how often missed.
// The first two languages are question and answer.

#include "core/CountValue.h"
#include "exchange/ByteSink.h"
#include "exchange/Format.h"
#include "exchange/PictureCopies.h"
#include "exchange/PictureLookup.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>

namespace Formats {

namespace {

// Far deeper than a vocabulary file goes; a file nested deeper is no
// vocabulary file, however long it takes to say so.
constexpr int deepest = 32;

// One translation of the entry being read: its text, its picture reference with the line it stood
// on (for failure messages), and whether a grade was present, with its counts.
struct Translation {
    QString text;
    QString image;
    qint64 imageLine = 0;
    bool graded = false;
    qint64 count = 0;
    qint64 errors = 0;
};

// Reads the stream once, keeping the names of the open elements in m_path and acting only on
// elements at known paths. The translations of an entry are gathered by id and turned into one
// card when the entry ends. The first failure is kept and stops the loop.
class KvtmlReader {
public:
    KvtmlReader(QIODevice& device, const QString& folder, const QString& mediaFolder)
        : m_xml(&device)
        , m_folder(folder)
        , m_mediaFolder(mediaFolder)
    {
    }

    Result<Deck> read()
    {
        // Once fail() records a reason, reading stops where the stream stands.
        while (!m_xml.atEnd() && m_failure.isEmpty()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                // Entities are how a small file becomes a vast one; these
                // files have no use for them.
                if (!m_xml.entityDeclarations().isEmpty()
                    || m_xml.text().contains(QLatin1String("<!ENTITY"), Qt::CaseInsensitive))
                    fail(QStringLiteral("the file declares entities, which a vocabulary file has no use for"));
                break;
            // An undeclared entity outside a leaf's text fails the same way as one inside it.
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("the entity &%1; is not declared").arg(m_xml.name()));
                break;
            case QXmlStreamReader::StartElement: startElement(); break;
            case QXmlStreamReader::EndElement: endElement(); break;
            default: break;
            }
        }
        // A recorded failure is reported before the reader's own error, because reading stopped at
        // that failure.
        if (!m_failure.isEmpty())
            return Failure{m_failure};
        if (m_xml.hasError())
            return Failure{QStringLiteral("line %1, column %2: %3")
                               .arg(m_xml.lineNumber())
                               .arg(m_xml.columnNumber())
                               .arg(m_xml.errorString())};
        // This refuses a document that ended without a reader error but never opened any element.
        if (!m_sawRoot)
            return Failure{QStringLiteral("the file holds no kvtml element")};
        return std::move(m_deck);
    }

private:
    void fail(const QString& reason)
    {
        // Only the first reason is kept, together with the reader's position when it was found;
        // later calls change nothing.
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("line %1, column %2: %3")
                            .arg(m_xml.lineNumber())
                            .arg(m_xml.columnNumber())
                            .arg(reason);
    }

    // True when the open elements are exactly `path` from the root down. For example,
    // at({"kvtml","entries"}) holds directly inside <entries> but not inside an <entry> within it.
    bool at(std::initializer_list<const char*> path) const
    {
        if (int(path.size()) != m_path.size())
            return false;
        return std::equal(path.begin(), path.end(), m_path.begin(),
            [](const char* a, const QString& b) { return b == QLatin1String(a); });
    }

    // The text of a leaf element, its end element read. An entity the file
    // refers to but never declares (its DTD is elsewhere and never read)
    // would be text silently lost.
    QString leafText()
    {
        QString text;
        for (;;) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::Characters: text += m_xml.text(); break;
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("the entity &%1; is not declared").arg(m_xml.name()));
                return text;
            case QXmlStreamReader::StartElement:
                fail(QStringLiteral("<%1> stands where only text may").arg(m_xml.name()));
                return text;
            case QXmlStreamReader::EndElement:
            // Invalid covers a malformed or cut-off stream: the text so far is returned, and
            // read() reports the reader's error.
            case QXmlStreamReader::Invalid: return text;
            default: break;
            }
        }
    }

    void startElement()
    {
        const QString name = m_xml.name().toString();
        // Only the first element is checked for its name and version.
        if (m_path.isEmpty()) {
            if (name != QLatin1String("kvtml"))
                return fail(QStringLiteral("the file is not a KVTML file: it starts with <%1>").arg(name));
            const QString version = m_xml.attributes().value(QLatin1String("version")).toString();
            // Any 2.x version is read, for example "2.0" or "2.1". A missing attribute gives an
            // empty version, which fails.
            if (!version.startsWith(QLatin1String("2.")))
                return fail(QStringLiteral("KVTML version \"%1\" is not read; only version 2.0 is").arg(version));
            m_sawRoot = true;
        } else if (m_path.size() >= deepest) {
            return fail(QStringLiteral("the elements nest deeper than %1").arg(deepest));
        }
        const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
        if (at({"kvtml", "identifiers"}) && name == QLatin1String("identifier")) {
            // Only the first two identifiers are kept, as question and answer; any further ones
            // are ignored.
            if (m_languages.size() < 2)
                m_languages.push_back(id);
        } else if (at({"kvtml", "entries"}) && name == QLatin1String("entry")) {
            // Each entry starts with an empty table, so no translation's values carry over from
            // the previous entry.
            m_translations.clear();
        } else if (at({"kvtml", "entries", "entry"}) && name == QLatin1String("translation")) {
            // Names the translation that the elements below fill. A translation without an id
            // fills the entry under the empty id.
            m_translation = id;
        } else if (at({"kvtml", "entries", "entry", "translation"})) {
            // The table's operator[] creates the translation when its first child element appears.
            Translation& translation = m_translations[m_translation];
            if (name == QLatin1String("text"))
                return void(translation.text = leafText());
            if (name == QLatin1String("image")) {
                // The line of the <image> start is kept so that a picture that cannot be found is
                // reported where the file names it.
                translation.imageLine = m_xml.lineNumber();
                return void(translation.image = leafText().trimmed());
            }
            // <grade> is pushed like any other element, so its count and errorcount children match
            // the next branch.
            if (name == QLatin1String("grade"))
                translation.graded = true;
        } else if (at({"kvtml", "entries", "entry", "translation", "grade"})) {
            Translation& translation = m_translations[m_translation];
            // readCount consumes the leaf's end element, so the name is not pushed here either.
            if (name == QLatin1String("count"))
                return readCount(translation.count);
            if (name == QLatin1String("errorcount"))
                return readCount(translation.errors);
        }
        // Every element that leafText did not consume is pushed, known or not, so each end
        // element's pop matches. Unknown elements are simply walked through.
        m_path.push_back(name);
    }

    void readCount(qint64& into)
    {
        const QString text = leafText();
        // On a malformed stream the count is left as it is, and read() reports the stream error.
        if (m_xml.hasError())
            return;
        const std::optional<qint64> value = My::CountValue(text);
        if (!value)
            return fail(QStringLiteral("\"%1\" is not a count").arg(text));
        // A negative count is taken as 0; for example, -3 becomes 0.
        into = std::max<qint64>(*value, 0);
    }

    void endElement()
    {
        // An end element with nothing open to pop is ignored.
        if (m_path.isEmpty())
            return;
        m_path.pop_back();
        // After the pop, the path is the entry's parent, so an entry ends exactly when its
        // </entry> is read directly under <entries>.
        if (at({"kvtml", "entries"}) && m_xml.name() == QLatin1String("entry"))
            endEntry();
    }

    void endEntry()
    {
        // With fewer than two identifiers, the ids "0" and "1" are assumed, which are the ones
        // writeKvtml gives.
        const QString questionId = m_languages.value(0, QStringLiteral("0"));
        const QString answerId = m_languages.value(1, QStringLiteral("1"));
        const Translation question = m_translations.value(questionId);
        const Translation answer = m_translations.value(answerId);
        // The grade of asking the question for its answer is kept with the
        // answer; a file graded only the other way gives that grade.
        const Translation& graded = answer.graded ? answer : question;
        // A grade that counts more misses than times asked (an older writer
        // counted them apart) has no right answers, not a negative number.
        const qint64 right = std::max<qint64>(graded.count - graded.errors, 0);
        QString picture;
        // The question's picture is used if it has one, otherwise the answer's; a card holds one
        // picture at most.
        const Translation& pictured = question.image.isEmpty() ? answer : question;
        if (!pictured.image.isEmpty()) {
            Result<QString> file = pictureFile(pictured.image);
            if (!file) {
                // Setting m_failure directly reports the <image> line rather than the reader's
                // position at </entry>. m_failure is still empty here, because the loop runs only
                // while it is.
                m_failure = QStringLiteral("line %1: %2").arg(pictured.imageLine).arg(file.reason());
                return;
            }
            picture = file.value();
        }
        // For example, count 5 with errorcount 2 gives a card with 3 right and 2 wrong.
        m_deck.push_back({question.text, answer.text, QString::number(right), QString::number(graded.errors), picture});
    }

    // A picture is named by a URL, a file: URL or one relative to the file.
    Result<QString> pictureFile(const QString& image) const
    {
        // A file: URL gives its local path. Any other text, such as a plain relative path, is
        // looked up as it stands: first beside the file read, then in the media folder if one is
        // given.
        const QUrl url(image);
        const QString reference = url.isLocalFile() ? url.toLocalFile() : image;
        Result<QString> file = PictureLookup::find(reference, m_folder);
        if (!file && !m_mediaFolder.isEmpty())
            file = PictureLookup::find(reference, m_mediaFolder);
        return file;
    }

    QXmlStreamReader m_xml;
    QString m_folder;
    QString m_mediaFolder;
    QStringList m_path;
    bool m_sawRoot = false;
    QString m_failure;
    QStringList m_languages; // the ids of the first two, in document order
    QHash<QString, Translation> m_translations; // of the entry being read, by id
    QString m_translation;
    Deck m_deck;
};

Result<Deck> readKvtml(const QString& path, const ReadOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};
    // Pictures are looked up relative to the folder of the file read.
    KvtmlReader reader(file, QFileInfo(path).absolutePath(), options.mediaFolder);
    return reader.read();
}

// The first character of `text` that XML 1.0 cannot carry, or 0.
uint uncarried(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // For example, U+0007 yields 7, while tab, newline and carriage return pass.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            return u;
    }
    return 0;
}

// A count as the file keeps it: never below 0, and small enough that the
// sum of two is still a number.
qint64 written(const QString& count)
{
    // For example, "-4" gives 0, and a count above half of qint64's maximum is cut down so that
    // right + wrong in writeKvtml cannot overflow.
    return std::clamp<qint64>(My::countOrZero(count), 0, std::numeric_limits<qint64>::max() / 2);
}

Result<void> writeKvtml(const Deck& deck, WriteTarget& target)
{
    // Every question and answer is checked before anything is built, so a deck that cannot be
    // carried leaves target.out untouched.
    for (std::size_t i = 0; i < deck.size(); ++i) {
        for (const int field : {CardField::Question, CardField::Answer}) {
            if (const uint c = uncarried(deck[i][field]))
                return Failure{
                    QStringLiteral("card %1: the %2 holds the control character U+%3, which KVTML cannot carry")
                        .arg(i + 1)
                        .arg(field == CardField::Question ? QStringLiteral("question") : QStringLiteral("answer"))
                        .arg(c, 4, 16, QLatin1Char('0'))};
        }
    }
    PictureCopies pictures(target);
    QByteArray bytes;
    // The document is built in memory first, so a picture that fails midway leaves target.out
    // untouched.
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    // The deck file's name without its last suffix titles both the document and its lesson.
    const QString title = QFileInfo(target.deckFile).completeBaseName();
    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Quillory"));
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("identifiers"));
    // Ids 0 and 1 are the ones endEntry falls back on, so a file written here reads back with
    // question and answer in place.
    for (const QString& language : {QStringLiteral("Question"), QStringLiteral("Answer")}) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(
            QStringLiteral("id"), language == QLatin1String("Question") ? QStringLiteral("0") : QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("name"), language);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("entries"));
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const Card& card = deck[i];
        xml.writeStartElement(QStringLiteral("entry"));
        // Entry ids are the card's index counted from 0, and the lesson below refers to them.
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("text"), card[CardField::Question]);
        // The picture goes with the question, which endEntry looks at first when reading back.
        if (!card[CardField::PicturePath].isEmpty()) {
            Result<PictureCopies::Copy> copy = pictures.of(card[CardField::PicturePath]);
            if (!copy)
                return Failure{QStringLiteral("card %1: %2").arg(i + 1).arg(copy.reason()), copy.unwritable()};
            xml.writeTextElement(QStringLiteral("image"), copy.value().reference);
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("text"), card[CardField::Answer]);
        const qint64 right = written(card[CardField::RightCount]);
        const qint64 wrong = written(card[CardField::WrongCount]);
        // The grade is written on the answer translation, where endEntry looks first. For example,
        // 3 right and 2 wrong gives count 5 and errorcount 2, which read back as 3 and 2. A card
        // with neither count has no grade.
        if (right + wrong > 0) {
            xml.writeStartElement(QStringLiteral("grade"));
            xml.writeTextElement(QStringLiteral("count"), QString::number(right + wrong));
            xml.writeTextElement(QStringLiteral("errorcount"), QString::number(wrong));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // One lesson holds every entry, so a program that shows its words by
    // lesson shows them under the deck's name.
    xml.writeStartElement(QStringLiteral("lessons"));
    xml.writeStartElement(QStringLiteral("container"));
    xml.writeTextElement(QStringLiteral("name"), title);
    xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
    for (std::size_t i = 0; i < deck.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The finished bytes are copied into the sink in one reservation.
    char* const place = target.out.reserve(std::size_t(bytes.size()));
    std::memcpy(place, bytes.constData(), std::size_t(bytes.size()));
    target.out.commit(place + bytes.size());
    // keep() is reached only after the whole document has gone into target.out.
    pictures.keep();
    return {};
}

}

extern const Format kvtmlFormat;
const Format kvtmlFormat{"kvtml", {QStringLiteral("kvtml")},
    "KVTML 2.0, the vocabulary files of KDE's language programs, with counts and pictures", nullptr, readKvtml,
    writeKvtml};

}
