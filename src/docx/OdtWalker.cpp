#include "docx/OdtWalker.h"

#include "docx/BodyWriter.h"
#include "docx/DocxError.h"
#include "docx/DocxLimits.h"
#include "docx/DocxNamespaces.h"
#include "docx/DocxPackage.h"
#include "docx/PartParser.h"
#include "docx/WalkFrame.h"

#include <QHash>
#include <QUrl>

namespace docx {

namespace {

enum class Id : quint8 {
    Other,
    Body,
    OfficeText,
    Annotation,
    P, // text:p and text:h
    S,
    Tab,
    LineBreak,
    TrackedChanges,
    Note,
    RubyText,
    ListLabel,
    Table,
    Row,
    Cell,
    CoveredCell,
    Frame,
    Image,
    Drawing, // any other drawing element: a shape, a text box, a group
};

Id textElement(Utf8 name)
{
    if (name == "p" || name == "h")
        return Id::P;
    if (name == "s")
        return Id::S;
    if (name == "tab")
        return Id::Tab;
    if (name == "line-break")
        return Id::LineBreak;
    if (name == "tracked-changes")
        return Id::TrackedChanges;
    if (name == "note")
        return Id::Note;
    if (name == "ruby-text")
        return Id::RubyText;
    if (name == "number")
        return Id::ListLabel;
    return Id::Other;
}

Id elementOf(Ns ns, Utf8 name)
{
    switch (ns) {
    case Ns::Office:
        if (name == "body")
            return Id::Body;
        if (name == "text")
            return Id::OfficeText;
        if (name == "annotation")
            return Id::Annotation;
        return Id::Other;
    case Ns::Text: return textElement(name);
    case Ns::Table:
        if (name == "table")
            return Id::Table;
        if (name == "table-row")
            return Id::Row;
        if (name == "table-cell")
            return Id::Cell;
        if (name == "covered-table-cell")
            return Id::CoveredCell;
        return Id::Other;
    case Ns::Draw:
        if (name == "frame")
            return Id::Frame;
        if (name == "image")
            return Id::Image;
        return Id::Drawing;
    default: return Id::Other;
    }
}

// The walk's own flags beside the shared ones.
enum Flag : quint16 {
    // Inherited by every descendant:
    InParagraph = 1 << 4,
    // The element's own:
    PictureTaken = 1 << 10, // a frame whose first picture has been counted
};

// Suppressed here: outside the text, deleted, a note, a comment; hidden
// text: a drawing's.
using Frame = WalkFrame<Id>;

// A cell of a top table that spans rows below it.
struct RowSpan {
    int rowsLeft;
    int columns;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class OdtWalk : public PartParser {
public:
    explicit OdtWalk(Package& package)
        : m_package(package)
    {
        m_frames.reserve(64);
    }

    Body finish()
    {
        PartParser::finish();
        return std::move(m_out.body);
    }

private:
    void startElement(const char* qualifiedName, const char** attributes) override
    {
        // Nothing outside the document's text is seen in it.
        const Frame parent = m_frames.isEmpty() ? Frame{Id::Other, 0, Suppressed, 0} : m_frames.last();
        m_attributes = attributes;
        Frame frame = enterElement<Id, elementOf>(parent, m_frames.size(), m_scope, qualifiedName, attributes);

        switch (frame.id) {
        case Id::OfficeText:
            if (parent.id == Id::Body)
                frame.flags &= ~Suppressed;
            break;
        case Id::Annotation:
        case Id::TrackedChanges:
        case Id::Note:
        case Id::RubyText:
        case Id::ListLabel: frame.flags |= Suppressed; break;
        case Id::Table: tableStart(frame); break;
        case Id::Row: rowStart(frame); break;
        case Id::Cell:
        case Id::CoveredCell: cellStart(frame); break;
        case Id::P: paragraphStart(frame); break;
        case Id::S:
        case Id::Tab:
        case Id::LineBreak: characterElement(frame); break;
        case Id::Frame:
        case Id::Drawing: frame.flags |= TextHidden; break;
        case Id::Image: image(frame); break;
        default: break;
        }
        m_frames.append(frame);
        m_attributes = nothing;
    }

    void endElement() override
    {
        const Frame frame = m_frames.takeLast();
        m_scope.leave(frame.namespaceMark);
        switch (frame.id) {
        case Id::Table:
            if (frame.tableDepth == 1 && (frame.flags & InTopTable))
                m_out.record(EventKind::TableEnd);
            break;
        case Id::Row:
            if (frame.flags & TopRow)
                rowEnd();
            break;
        case Id::Cell:
            if (frame.flags & TopCell)
                cellEnd();
            break;
        case Id::P:
            if (emitsParagraphs(frame))
                m_out.record(EventKind::ParagraphEnd);
            break;
        default: break;
        }
        if (m_frames.isEmpty())
            rootEnded();
    }

    // White space in character data collapses to one space, and none is
    // kept at a paragraph's start; text:s, text:tab and text:line-break
    // stand for characters that are kept as they are.
    void characters(Utf8 text) override
    {
        if (m_frames.isEmpty() || !textCounts(m_frames.last()))
            return;
        size_t stretch = 0;
        for (size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && !isSpace(text[at]))
                continue;
            if (at > stretch) {
                m_out.appendText(text.substr(stretch, at - stretch));
                m_afterSpace = false;
            }
            if (at < text.size() && !m_afterSpace) {
                m_out.appendText(" ");
                m_afterSpace = true;
            }
            stretch = at + 1;
        }
    }

    bool textCounts(const Frame& frame) const { return (frame.flags & InParagraph) && emitsParagraphs(frame); }

    void tableStart(Frame& frame)
    {
        if (startsTopTable(frame)) {
            m_out.record(EventKind::TableStart);
            m_rowSpans.clear();
        }
    }

    void rowStart(Frame& frame)
    {
        if (!inTopTableItself(frame))
            return;
        frame.flags |= TopRow;
        m_column = 0;
        m_coveredBeside = 0;
        m_rowRepeats = repeats("number-rows-repeated");
        m_openRow = m_out.body.events.size();
        m_out.record(EventKind::RowStart);
    }

    // Spans that reach below a row which ended before their column end there.
    void rowEnd()
    {
        for (auto span = m_rowSpans.begin(); span != m_rowSpans.end();) {
            if (span.key() >= m_column)
                span = m_rowSpans.erase(span);
            else
                ++span;
        }
        m_out.record(EventKind::RowEnd);
        repeatFrom(m_openRow, m_rowRepeats);
    }

    // How many times the element stands, as its attribute `name` says.
    qint64 repeats(Utf8 name) const { return qMax(1LL, wideNumberOf(tableAttribute(name))); }

    // Repeats the events from `start` to the end, so that they stand `times`
    // times in all, as a word processor shows a repeated row or cell. The
    // repetitions of a document are bounded all told: one short element can
    // ask for billions.
    void repeatFrom(int start, qint64 times)
    {
        if (times <= 1)
            return;
        const qint64 events = m_out.body.events.size() - start;
        if (times - 1 > m_repeatedEventsLeft / events)
            throw DocxError("too many repeated cells");
        m_repeatedEventsLeft -= events * (times - 1);
        for (qint64 copy = 1; copy < times; ++copy)
            m_out.body.events.append(m_out.body.events.mid(start, int(events)));
    }

    // Every cell element takes one column, or as many as it is repeated. A
    // covered cell is part of the cell beside it or above it and shows none
    // of its own content: below a cell spanning rows it is that cell's
    // continuation, as a vertical merge is in a .docx; one covered by no cell
    // at all is an empty cell.
    void cellStart(Frame& frame)
    {
        if (frame.id == Id::CoveredCell)
            frame.flags |= Suppressed;
        if (m_frames.isEmpty())
            return;
        const Frame& parent = m_frames.last();
        if (parent.id != Id::Row || !(parent.flags & TopRow) || !inTopTableItself(parent))
            return;
        if (frame.id == Id::CoveredCell) {
            const qint64 times = repeats("number-columns-repeated");
            if (times - 1 > m_repeatedEventsLeft / 2)
                throw DocxError("too many repeated cells");
            m_repeatedEventsLeft -= 2 * (times - 1);
            for (qint64 copy = 0; copy < times; ++copy)
                coveredColumn();
            return;
        }
        const qint64 column = m_column++;
        frame.flags |= TopCell | InTopCell;
        m_cellRepeats = repeats("number-columns-repeated");
        m_openCell = m_out.body.events.size();
        const int columns = qMax(1, numberOf(tableAttribute("number-columns-spanned")));
        const int rows = qMax(1, numberOf(tableAttribute("number-rows-spanned")));
        // A cell of its own ends the spans from above in the columns it takes.
        for (auto span = m_rowSpans.begin(); span != m_rowSpans.end();) {
            if (span.key() >= column && span.key() - column < columns)
                span = m_rowSpans.erase(span);
            else
                ++span;
        }
        m_out.record(EventKind::CellStart, columns, rows > 1 ? MergeStart : NoMerge);
        if (rows > 1)
            m_rowSpans.insert(column, RowSpan{rows - 1, columns});
        m_coveredBeside = columns - 1;
    }

    void cellEnd()
    {
        m_out.record(EventKind::CellEnd);
        repeatFrom(m_openCell, m_cellRepeats);
        m_column += m_cellRepeats - 1;
    }

    // One column of a covered cell: nothing when it belongs to the cell
    // before it, else an empty cell of its own, which continues a span from
    // above.
    void coveredColumn()
    {
        const qint64 column = m_column++;
        if (m_coveredBeside > 0) {
            --m_coveredBeside;
            return;
        }
        const auto span = m_rowSpans.find(column);
        if (span == m_rowSpans.end()) {
            m_out.record(EventKind::CellStart, 1, NoMerge);
        } else {
            m_out.record(EventKind::CellStart, span->columns, MergeContinue);
            m_coveredBeside = span->columns - 1;
            if (--span->rowsLeft == 0)
                m_rowSpans.erase(span);
        }
        m_out.record(EventKind::CellEnd);
    }

    void paragraphStart(Frame& frame)
    {
        frame.flags |= InParagraph;
        if (emitsParagraphs(frame)) {
            m_out.record(EventKind::ParagraphStart);
            m_afterSpace = true;
        }
    }

    void characterElement(const Frame& frame)
    {
        if (!textCounts(frame))
            return;
        switch (frame.id) {
        case Id::Tab: m_out.appendText("\t"); break;
        case Id::LineBreak: m_out.appendText("\n"); break;
        default: {
            const Utf8 count = textAttribute("c");
            const qint64 spaces = qMax(1LL, wideNumberOf(count));
            if (spaces > m_spacesLeft)
                throw DocxError("too many repeated spaces");
            m_spacesLeft -= spaces;
            m_out.appendText(std::string(size_t(spaces), ' '));
            break;
        }
        }
        m_afterSpace = false;
    }

    // The first picture of a frame: a frame may offer the same picture in
    // further forms after it, or a replacement picture for an object.
    void image(Frame& frame)
    {
        frame.flags |= TextHidden;
        if (m_frames.isEmpty())
            return;
        Frame& parent = m_frames.last();
        if ((frame.flags & Suppressed) || parent.id != Id::Frame || (parent.flags & PictureTaken))
            return;
        parent.flags |= PictureTaken;
        m_afterSpace = false;
        const Utf8 href = attribute(Ns::XLink, "href");
        const QString target = QString::fromUtf8(href.data(), int(href.size()));
        bool inside = true;
        const QString part = partOf(target, inside);
        if (!inside)
            return; // linked only, never embedded
        if (m_package.contains(part))
            m_out.appendPicture(part);
        else if (m_package.contains(QUrl::fromPercentEncoding(part.toUtf8())))
            m_out.appendPicture(QUrl::fromPercentEncoding(part.toUtf8()));
        else
            m_out.appendPicture(QString());
    }

    // The part a reference names, from the package root where the content
    // part lies; `inside` false for a reference that leaves the package: a
    // URL with a scheme, an absolute path, or one climbing above the root.
    static QString partOf(const QString& target, bool& inside)
    {
        inside = false;
        const int colon = target.indexOf(QLatin1Char(':'));
        const int slash = target.indexOf(QLatin1Char('/'));
        if ((colon >= 0 && (slash < 0 || colon < slash)) || target.startsWith(QLatin1Char('/')))
            return QString();
        QStringList segments;
        if (!followSegments(segments, target))
            return QString();
        inside = true;
        return segments.join(QLatin1Char('/'));
    }

    Utf8 tableAttribute(Utf8 name) const { return attribute(Ns::Table, name); }
    Utf8 textAttribute(Utf8 name) const { return attribute(Ns::Text, name); }

    Utf8 attribute(Ns ns, Utf8 name) const { return m_scope.attribute(m_attributes, ns, name); }

    static constexpr const char* nothing[] = {nullptr};

    Package& m_package;
    QVector<Frame> m_frames;
    NamespaceScope m_scope;
    const char* const* m_attributes = nothing;
    QHash<qint64, RowSpan> m_rowSpans; // by the column where the spanning cell starts
    qint64 m_column = 0; // of the next cell in the open top row
    int m_coveredBeside = 0; // covered cells still to come that belong to the cell before them
    int m_openRow = 0; // where the open top row's events start
    int m_openCell = 0;
    qint64 m_rowRepeats = 1;
    qint64 m_cellRepeats = 1;
    qint64 m_repeatedEventsLeft = limits::maxRepeatedEvents;
    bool m_afterSpace = true; // white space here is dropped
    qint64 m_spacesLeft = limits::maxRepeatedSpaces;
    BodyWriter m_out;
};

}

Body walkOdtBody(Package& package)
{
    const QString contentPart = QStringLiteral("content.xml");
    if (!package.contains(contentPart))
        throw DocxError("no content part");
    OdtWalk walk(package);
    package.readPart(contentPart, [&walk](const QByteArray& chunk) { walk.feed(chunk); });
    return walk.finish();
}

}
