#include "docx/DocxWalker.h"

#include "docx/BodyWriter.h"
#include "docx/DocxError.h"
#include "docx/DocxLimits.h"
#include "docx/DocxNamespaces.h"
#include "docx/DocxPackage.h"
#include "docx/PartParser.h"
#include "docx/WalkFrame.h"

namespace docx {

namespace {

enum class Id : quint8 {
    Other,
    Tbl,
    Tr,
    Tc,
    P,
    R,
    T,
    Tab,
    Br,
    Cr,
    NoBreakHyphen, // w:softHyphen, like page breaks, adds nothing
    Del,
    MoveFrom,
    DelText,
    InstrText,
    TrPr,
    TcPr,
    GridBefore,
    GridSpan,
    VMerge,
    FldChar,
    TxbxContent,
    Pict,
    Object,
    Pic,
    BlipFill,
    Blip,
    ImageData,
    AlternateContent,
    Choice,
    Fallback,
};

Id wordElement(Utf8 name)
{
    switch (name.size()) {
    case 1:
        switch (name.front()) {
        case 'p': return Id::P;
        case 'r': return Id::R;
        case 't': return Id::T;
        }
        break;
    case 2:
        if (name == "tc")
            return Id::Tc;
        if (name == "tr")
            return Id::Tr;
        if (name == "br")
            return Id::Br;
        if (name == "cr")
            return Id::Cr;
        break;
    case 3:
        if (name == "tbl")
            return Id::Tbl;
        if (name == "tab")
            return Id::Tab;
        if (name == "del")
            return Id::Del;
        break;
    case 4:
        if (name == "tcPr")
            return Id::TcPr;
        if (name == "trPr")
            return Id::TrPr;
        if (name == "pict")
            return Id::Pict;
        break;
    case 6:
        if (name == "vMerge")
            return Id::VMerge;
        if (name == "object")
            return Id::Object;
        break;
    case 7:
        if (name == "fldChar")
            return Id::FldChar;
        if (name == "delText")
            return Id::DelText;
        break;
    case 8:
        if (name == "gridSpan")
            return Id::GridSpan;
        if (name == "moveFrom")
            return Id::MoveFrom;
        break;
    case 9:
        if (name == "instrText")
            return Id::InstrText;
        break;
    case 10:
        if (name == "gridBefore")
            return Id::GridBefore;
        break;
    case 11:
        if (name == "txbxContent")
            return Id::TxbxContent;
        break;
    case 13:
        if (name == "noBreakHyphen")
            return Id::NoBreakHyphen;
        break;
    }
    return Id::Other;
}

Id elementOf(Ns ns, Utf8 name)
{
    switch (ns) {
    case Ns::Word: return wordElement(name);
    case Ns::Drawing: return name == "blip" ? Id::Blip : Id::Other;
    case Ns::Picture:
        if (name == "pic")
            return Id::Pic;
        if (name == "blipFill")
            return Id::BlipFill;
        return Id::Other;
    case Ns::Vml: return name == "imagedata" ? Id::ImageData : Id::Other;
    case Ns::Compatibility:
        if (name == "AlternateContent")
            return Id::AlternateContent;
        if (name == "Choice")
            return Id::Choice;
        if (name == "Fallback")
            return Id::Fallback;
        return Id::Other;
    default: return Id::Other;
    }
}

// The walk's own flags beside the shared ones.
enum Flag : quint16 {
    // Inherited by every descendant:
    InVml = 1 << 4, // inside w:pict or w:object
    InPic = 1 << 5, // inside a DrawingML picture
    // The element's own:
    BranchChosen = 1 << 10, // an mc:AlternateContent that has taken a branch
};

// Suppressed here: deleted, moved away or an unchosen branch; hidden text:
// a text box's.
using Frame = WalkFrame<Id>;

}

// The walk over WordprocessingML, fed the part as it is inflated.
class Walker::Impl : public PartParser {
public:
    Impl(Package& package, const Relationships& relationships)
        : m_package(package)
        , m_relationships(relationships)
    {
        m_frames.reserve(64);
    }

    Body finish()
    {
        PartParser::finish();
        return std::move(m_out.body);
    }

private:
    void record(EventKind kind, int a = 0, int b = 0) { m_out.record(kind, a, b); }

    void startElement(const char* qualifiedName, const char** attributes) override
    {
        const Frame parent = m_frames.isEmpty() ? Frame{Id::Other, 0, 0, 0} : m_frames.last();
        m_attributes = attributes;
        Frame frame = enterElement<Id, elementOf>(parent, m_frames.size(), m_scope, qualifiedName, attributes);

        switch (frame.id) {
        case Id::Tbl: tableStart(frame); break;
        case Id::Tr: rowStart(frame); break;
        case Id::Tc: cellStart(frame); break;
        case Id::P:
            if (emitsParagraphs(frame))
                record(EventKind::ParagraphStart);
            break;
        case Id::Del: deletion(parent, frame); break;
        case Id::MoveFrom:
        case Id::DelText:
        case Id::InstrText: frame.flags |= Suppressed; break;
        case Id::GridBefore:
        case Id::GridSpan:
        case Id::VMerge: gridProperty(parent, frame); break;
        case Id::FldChar:
            if (!(frame.flags & Suppressed))
                fieldCharacter(wordAttribute("fldCharType"));
            break;
        case Id::T:
        case Id::Tab:
        case Id::Br:
        case Id::Cr:
        case Id::NoBreakHyphen:
            if (isRunContent(m_frames.size()))
                runContent(frame);
            break;
        case Id::TxbxContent: frame.flags |= TextHidden; break;
        case Id::Pict:
        case Id::Object: frame.flags |= InVml; break;
        case Id::Pic: frame.flags |= InPic; break;
        case Id::Blip:
        case Id::ImageData: pictureReference(parent, frame); break;
        case Id::Choice:
        case Id::Fallback: branch(parent, frame); break;
        default: break;
        }
        m_frames.append(frame);
        m_attributes = nothing; // the parser's, valid only during this call
    }

    // --- the steps of startElement, each for one kind of element ---------

    void tableStart(Frame& frame)
    {
        if (startsTopTable(frame))
            record(EventKind::TableStart);
    }

    void rowStart(Frame& frame)
    {
        if (inTopTableItself(frame)) {
            frame.flags |= TopRow;
            m_openRow = m_out.body.events.size();
            record(EventKind::RowStart);
        }
    }

    void cellStart(Frame& frame)
    {
        if (inTopTableItself(frame)) {
            frame.flags |= TopCell | InTopCell;
            m_openCell = m_out.body.events.size();
            record(EventKind::CellStart, 1, NoMerge);
        }
    }

    // A deleted row is not a row at all, and as its properties come first
    // only its RowStart has been emitted. Anywhere else w:del holds deleted
    // runs (or, empty, marks a deleted paragraph mark).
    void deletion(const Frame& parent, Frame& frame)
    {
        if (parent.id == Id::TrPr && m_frames.size() >= 2) {
            Frame& row = m_frames[m_frames.size() - 2];
            if ((row.flags & TopRow) && !(row.flags & Suppressed))
                m_out.body.events.resize(m_openRow);
            row.flags |= Suppressed;
            m_frames.last().flags |= Suppressed;
        }
        frame.flags |= Suppressed;
    }

    // w:gridBefore of a top row, w:gridSpan and w:vMerge of a top cell: the
    // open RowStart or CellStart takes the value.
    void gridProperty(const Frame& parent, const Frame& frame)
    {
        const Utf8 value = wordAttribute("val");
        if (frame.id == Id::GridBefore) {
            if (parent.id == Id::TrPr && isTopRowProperty())
                m_out.body.events[m_openRow].a = qMax(0, numberOf(value));
        } else if (parent.id == Id::TcPr && isTopCellProperty()) {
            if (frame.id == Id::GridSpan)
                m_out.body.events[m_openCell].a = qMax(1, numberOf(value));
            else
                m_out.body.events[m_openCell].b = value == "restart" ? MergeStart : MergeContinue;
        }
    }

    // a:blip in a DrawingML picture's fill, v:imagedata in VML.
    void pictureReference(const Frame& parent, const Frame& frame)
    {
        if (frame.flags & Suppressed)
            return;
        if (frame.id == Id::Blip && parent.id == Id::BlipFill && (frame.flags & InPic))
            picture(relationshipAttribute("embed"));
        else if (frame.id == Id::ImageData && (frame.flags & InVml))
            picture(relationshipAttribute("id"));
    }

    // mc:Choice and mc:Fallback: the first understood choice is taken, else
    // the fallback; every other branch is suppressed.
    void branch(const Frame& parent, Frame& frame)
    {
        if (parent.id != Id::AlternateContent)
            return;
        const bool takeable = frame.id == Id::Fallback || understood(plainAttribute("Requires"));
        if (!(parent.flags & BranchChosen) && takeable)
            m_frames.last().flags |= BranchChosen;
        else
            frame.flags |= Suppressed;
    }

    // Whether the element at `index` of the frames is a run's own content:
    // its parent is w:r, or a branch of an mc:AlternateContent that is itself
    // (at any depth of such) a run's own. An unchosen branch is suppressed,
    // so only the chosen one's content counts.
    bool isRunContent(int index) const
    {
        int parent = index - 1;
        while (parent >= 1 && (m_frames.at(parent).id == Id::Choice || m_frames.at(parent).id == Id::Fallback)
            && m_frames.at(parent - 1).id == Id::AlternateContent)
            parent -= 2;
        return parent >= 0 && m_frames.at(parent).id == Id::R;
    }

    void endElement() override
    {
        const Frame frame = m_frames.takeLast();
        m_scope.leave(frame.namespaceMark);
        switch (frame.id) {
        case Id::Tbl:
            if (frame.tableDepth == 1 && (frame.flags & InTopTable))
                record(EventKind::TableEnd);
            break;
        case Id::Tr:
            if ((frame.flags & TopRow) && !(frame.flags & Suppressed))
                record(EventKind::RowEnd);
            break;
        case Id::Tc:
            if (frame.flags & TopCell)
                record(EventKind::CellEnd);
            break;
        case Id::P:
            if (emitsParagraphs(frame))
                record(EventKind::ParagraphEnd);
            break;
        default: break;
        }
        if (m_frames.isEmpty())
            rootEnded();
    }

    bool isTopRowProperty() const { return m_frames.size() >= 2 && (m_frames.at(m_frames.size() - 2).flags & TopRow); }
    bool isTopCellProperty() const
    {
        return m_frames.size() >= 2 && (m_frames.at(m_frames.size() - 2).flags & TopCell);
    }

    void characters(Utf8 text) override
    {
        if (m_frames.isEmpty() || m_frames.last().id != Id::T)
            return;
        if (isRunContent(m_frames.size() - 1) && textCounts(m_frames.last()))
            appendText(text);
    }

    bool textCounts(const Frame& frame) const { return emitsParagraphs(frame) && m_fieldCodes == 0; }

    void runContent(const Frame& frame)
    {
        if (!textCounts(frame))
            return;
        switch (frame.id) {
        case Id::Tab: appendText("\t"); break;
        case Id::Cr: appendText("\n"); break;
        case Id::Br: {
            const Utf8 type = wordAttribute("type");
            if (type.empty() || type == "textWrapping")
                appendText("\n");
            break;
        }
        case Id::NoBreakHyphen: appendText("-"); break;
        default: // w:t: its characters follow, in one or more pieces
            break;
        }
    }

    void appendText(Utf8 text) { m_out.appendText(text); }

    // Complex fields: between "begin" and "separate" lies the field code,
    // after "separate" up to "end" the result a reader sees. Fields nest.
    void fieldCharacter(Utf8 type)
    {
        if (type == "begin") {
            m_fields.append(true);
            ++m_fieldCodes;
        } else if (type == "separate") {
            if (!m_fields.isEmpty() && m_fields.last()) {
                m_fields.last() = false;
                --m_fieldCodes;
            }
        } else if (type == "end") {
            if (!m_fields.isEmpty() && m_fields.takeLast())
                --m_fieldCodes;
        }
    }

    // Whether every prefix in the space-separated list is an extension we read.
    bool understood(Utf8 required) const
    {
        bool any = false;
        while (!required.empty()) {
            const size_t space = required.find(' ');
            const Utf8 prefix = required.substr(0, space);
            required = space == Utf8::npos ? Utf8() : required.substr(space + 1);
            if (prefix.empty())
                continue;
            if (m_scope.of(prefix) != Ns::Extension)
                return false;
            any = true;
        }
        return any;
    }

    // Word processing attributes such as w:val are qualified with the
    // element's own namespace.
    Utf8 wordAttribute(Utf8 name) const { return attribute(Ns::Word, name); }
    Utf8 relationshipAttribute(Utf8 name) const { return attribute(Ns::Relationships, name); }

    Utf8 attribute(Ns ns, Utf8 name) const { return m_scope.attribute(m_attributes, ns, name); }

    // An attribute without a prefix, such as mc:Choice's Requires.
    Utf8 plainAttribute(Utf8 name) const
    {
        for (const char* const* attribute = m_attributes; *attribute; attribute += 2) {
            if (name == *attribute)
                return attribute[1];
        }
        return Utf8();
    }

    void picture(Utf8 relationshipId)
    {
        if (relationshipId.empty())
            return; // linked only, never embedded
        const auto found
            = m_relationships.constFind(QString::fromUtf8(relationshipId.data(), int(relationshipId.size())));
        if (found != m_relationships.constEnd() && found->external)
            return;
        const bool embedded = found != m_relationships.constEnd() && m_package.contains(found->target);
        m_out.appendPicture(embedded ? found->target : QString());
    }

    static constexpr const char* nothing[] = {nullptr};

    Package& m_package;
    const Relationships m_relationships;
    QVector<Frame> m_frames;
    NamespaceScope m_scope;
    const char* const* m_attributes = nothing; // of the element being started
    QVector<bool> m_fields; // per open field: still in its code
    int m_fieldCodes = 0;
    int m_openRow = 0;
    int m_openCell = 0;
    BodyWriter m_out;
};

Walker::Walker(Package& package, const Relationships& relationships)
    : d(std::make_unique<Impl>(package, relationships))
{
}

Walker::~Walker() = default;

void Walker::feed(const QByteArray& chunk)
{
    d->feed(chunk);
}

Body Walker::finish()
{
    return d->finish();
}

Body walkBody(Package& package)
{
    const QString mainPart = package.mainPart();
    Walker walker(package, package.relationshipsOf(mainPart));
    package.readPart(mainPart, [&walker](const QByteArray& chunk) { walker.feed(chunk); });
    // Only now is the part known to be whole: its CRC is checked at the end.
    return walker.finish();
}

}
