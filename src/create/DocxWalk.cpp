#include "create/DocxWalk.h"

#include "create/DocxError.h"
#include "create/DocxLimits.h"
#include "create/DocxPackage.h"

#include <QXmlStreamReader>

namespace docx {

namespace {

// Every namespace comes in the transitional and the strict form.
const QLatin1String wordNamespaces[] = {
    QLatin1String("http://schemas.openxmlformats.org/wordprocessingml/2006/main"),
    QLatin1String("http://purl.oclc.org/ooxml/wordprocessingml/main"),
};
const QLatin1String relationshipNamespaces[] = {
    QLatin1String("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
    QLatin1String("http://purl.oclc.org/ooxml/officeDocument/relationships"),
};
const QLatin1String drawingNamespaces[] = {
    QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/main"),
    QLatin1String("http://purl.oclc.org/ooxml/drawingml/main"),
};
const QLatin1String pictureNamespaces[] = {
    QLatin1String("http://schemas.openxmlformats.org/drawingml/2006/picture"),
    QLatin1String("http://purl.oclc.org/ooxml/drawingml/picture"),
};
const QLatin1String vmlNamespace("urn:schemas-microsoft-com:vml");
const QLatin1String compatibilityNamespace("http://schemas.openxmlformats.org/markup-compatibility/2006");

// The extensions whose mc:Choice branches we read: shapes, groups and
// canvases that may hold DrawingML pictures, and the 2010 additions to text.
// A branch requiring anything else is passed over for the next one.
const QLatin1String understoodNamespaces[] = {
    QLatin1String("http://schemas.microsoft.com/office/word/2010/wordprocessingShape"),
    QLatin1String("http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"),
    QLatin1String("http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"),
    QLatin1String("http://schemas.microsoft.com/office/word/2010/wordml"),
    QLatin1String("http://schemas.microsoft.com/office/drawing/2010/main"),
};

template <std::size_t N>
bool isOneOf(const QStringRef& value, const QLatin1String (&candidates)[N])
{
    for (const QLatin1String& candidate : candidates) {
        if (value == candidate)
            return true;
    }
    return false;
}

enum class Id : quint8 {
    Other,
    Tbl, Tr, Tc, P, R,
    T, Tab, Br, Cr, NoBreakHyphen, // w:softHyphen, like page breaks, adds nothing
    Del, MoveFrom, DelText, InstrText,
    TrPr, TcPr, GridBefore, GridSpan, VMerge,
    FldChar, TxbxContent, Pict, Object,
    Pic, BlipFill, Blip, ImageData,
    AlternateContent, Choice, Fallback,
};

Id wordElement(const QStringRef& name)
{
    switch (name.size()) {
    case 1:
        if (name == QLatin1String("p")) return Id::P;
        if (name == QLatin1String("r")) return Id::R;
        if (name == QLatin1String("t")) return Id::T;
        break;
    case 2:
        if (name == QLatin1String("tc")) return Id::Tc;
        if (name == QLatin1String("tr")) return Id::Tr;
        if (name == QLatin1String("br")) return Id::Br;
        if (name == QLatin1String("cr")) return Id::Cr;
        break;
    case 3:
        if (name == QLatin1String("tbl")) return Id::Tbl;
        if (name == QLatin1String("tab")) return Id::Tab;
        if (name == QLatin1String("del")) return Id::Del;
        break;
    case 4:
        if (name == QLatin1String("tcPr")) return Id::TcPr;
        if (name == QLatin1String("trPr")) return Id::TrPr;
        if (name == QLatin1String("pict")) return Id::Pict;
        break;
    case 6:
        if (name == QLatin1String("vMerge")) return Id::VMerge;
        if (name == QLatin1String("object")) return Id::Object;
        break;
    case 7:
        if (name == QLatin1String("fldChar")) return Id::FldChar;
        if (name == QLatin1String("delText")) return Id::DelText;
        break;
    case 8:
        if (name == QLatin1String("gridSpan")) return Id::GridSpan;
        if (name == QLatin1String("moveFrom")) return Id::MoveFrom;
        break;
    case 9:
        if (name == QLatin1String("instrText")) return Id::InstrText;
        break;
    case 10:
        if (name == QLatin1String("gridBefore")) return Id::GridBefore;
        break;
    case 11:
        if (name == QLatin1String("txbxContent")) return Id::TxbxContent;
        break;
    case 13:
        if (name == QLatin1String("noBreakHyphen")) return Id::NoBreakHyphen;
        break;
    }
    return Id::Other;
}

Id elementOf(const QXmlStreamReader& xml)
{
    const QStringRef ns = xml.namespaceUri();
    const QStringRef name = xml.name();
    if (isOneOf(ns, wordNamespaces))
        return wordElement(name);
    if (isOneOf(ns, drawingNamespaces))
        return name == QLatin1String("blip") ? Id::Blip : Id::Other;
    if (isOneOf(ns, pictureNamespaces)) {
        if (name == QLatin1String("pic")) return Id::Pic;
        if (name == QLatin1String("blipFill")) return Id::BlipFill;
        return Id::Other;
    }
    if (ns == vmlNamespace)
        return name == QLatin1String("imagedata") ? Id::ImageData : Id::Other;
    if (ns == compatibilityNamespace) {
        if (name == QLatin1String("AlternateContent")) return Id::AlternateContent;
        if (name == QLatin1String("Choice")) return Id::Choice;
        if (name == QLatin1String("Fallback")) return Id::Fallback;
    }
    return Id::Other;
}

// An attribute by local name in the element's own namespace (or none): word
// processing attributes such as w:val are qualified with it.
QStringRef ownAttribute(const QXmlStreamReader& xml, QLatin1String name)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == name && (attribute.namespaceUri().isEmpty() || attribute.namespaceUri() == xml.namespaceUri()))
            return attribute.value();
    }
    return QStringRef();
}

QStringRef relationshipAttribute(const QXmlStreamReader& xml, QLatin1String name)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() == name && isOneOf(attribute.namespaceUri(), relationshipNamespaces))
            return attribute.value();
    }
    return QStringRef();
}

enum Flag : quint16 {
    // Inherited by every descendant:
    Suppressed = 1 << 0, // deleted, moved away or an unchosen branch: nothing in it exists
    TextHidden = 1 << 1, // a text box: its text is no cell text, its pictures still count
    InTopTable = 1 << 2, // inside one of the body's tables
    InTopCell = 1 << 3, // inside a cell of one of those tables
    InVml = 1 << 4, // inside w:pict or w:object
    InPic = 1 << 5, // inside a DrawingML picture
    // The element's own:
    TopRow = 1 << 8,
    TopCell = 1 << 9,
    BranchChosen = 1 << 10, // an mc:AlternateContent that has taken a branch
};
constexpr quint16 inheritedFlags = 0xff;

struct Frame {
    Id id;
    quint8 tableDepth;
    quint16 flags;
    int namespaceMark; // size of the in-scope declarations before this element
};

class Walker {
public:
    Walker(Package& package, const QString& mainPart)
        : m_package(package)
        , m_relationships(package.relationshipsOf(mainPart))
    {
        m_frames.reserve(64);
    }

    void feed(const QByteArray& chunk)
    {
        if (m_rootClosed)
            return;
        m_xml.addData(chunk);
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (m_xml.hasError()) {
                if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return;
                throw DocxError("malformed main part");
            }
            switch (token) {
            case QXmlStreamReader::StartElement: startElement(); break;
            case QXmlStreamReader::EndElement:
                endElement();
                if (m_rootClosed)
                    return;
                break;
            case QXmlStreamReader::Characters: characters(); break;
            case QXmlStreamReader::EndDocument: return;
            default: break;
            }
        }
    }

    Body finish()
    {
        if (!m_rootClosed)
            throw DocxError("main part ends early");
        return std::move(m_body);
    }

private:
    bool emitsParagraphs(const Frame& frame) const
    {
        return !(frame.flags & (Suppressed | TextHidden)) && ((frame.flags & InTopCell) || frame.tableDepth == 0);
    }

    void record(EventKind kind, int a = 0, int b = 0) { m_body.events.append(Event{kind, a, b}); }

    void startElement()
    {
        if (m_frames.size() >= limits::maxElementDepth)
            throw DocxError("elements nested too deep");
        const Frame parent = m_frames.isEmpty() ? Frame{Id::Other, 0, 0, 0} : m_frames.last();
        Frame frame{elementOf(m_xml), parent.tableDepth, quint16(parent.flags & inheritedFlags), m_namespaces.size()};
        for (const QXmlStreamNamespaceDeclaration& declaration : m_xml.namespaceDeclarations())
            m_namespaces.append({declaration.prefix().toString(), declaration.namespaceUri().toString()});

        switch (frame.id) {
        case Id::Tbl:
            if (++frame.tableDepth > limits::maxTableNesting)
                throw DocxError("tables nested too deep");
            if (frame.tableDepth == 1 && !(frame.flags & (TextHidden | Suppressed))) {
                frame.flags |= InTopTable;
                record(EventKind::TableStart);
            }
            break;
        case Id::Tr:
            if ((frame.flags & InTopTable) && frame.tableDepth == 1 && !(frame.flags & Suppressed)) {
                frame.flags |= TopRow;
                m_openRow = m_body.events.size();
                record(EventKind::RowStart);
            }
            break;
        case Id::Tc:
            if ((frame.flags & InTopTable) && frame.tableDepth == 1 && !(frame.flags & Suppressed)) {
                frame.flags |= TopCell | InTopCell;
                m_openCell = m_body.events.size();
                record(EventKind::CellStart, 1, NoMerge);
            }
            break;
        case Id::P:
            if (emitsParagraphs(frame))
                record(EventKind::ParagraphStart);
            break;
        case Id::Del:
            // A deleted row is not a row at all, and as its properties come
            // first only its RowStart has been emitted. Anywhere else w:del
            // holds deleted runs (or, empty, marks a deleted paragraph mark).
            if (parent.id == Id::TrPr && m_frames.size() >= 2) {
                Frame& row = m_frames[m_frames.size() - 2];
                if ((row.flags & TopRow) && !(row.flags & Suppressed))
                    m_body.events.resize(m_openRow);
                row.flags |= Suppressed;
                m_frames.last().flags |= Suppressed;
            }
            frame.flags |= Suppressed;
            break;
        case Id::MoveFrom:
        case Id::DelText:
        case Id::InstrText:
            frame.flags |= Suppressed;
            break;
        case Id::GridBefore:
            if (parent.id == Id::TrPr && isTopRowProperty())
                m_body.events[m_openRow].a = qMax(0, ownAttribute(m_xml, QLatin1String("val")).toInt());
            break;
        case Id::GridSpan:
            if (parent.id == Id::TcPr && isTopCellProperty())
                m_body.events[m_openCell].a = qMax(1, ownAttribute(m_xml, QLatin1String("val")).toInt());
            break;
        case Id::VMerge:
            if (parent.id == Id::TcPr && isTopCellProperty())
                m_body.events[m_openCell].b = ownAttribute(m_xml, QLatin1String("val")) == QLatin1String("restart") ? MergeStart : MergeContinue;
            break;
        case Id::FldChar:
            if (!(frame.flags & Suppressed))
                fieldCharacter(ownAttribute(m_xml, QLatin1String("fldCharType")));
            break;
        case Id::T:
        case Id::Tab:
        case Id::Br:
        case Id::Cr:
        case Id::NoBreakHyphen:
            if (parent.id == Id::R)
                runContent(frame);
            break;
        case Id::TxbxContent:
            frame.flags |= TextHidden;
            break;
        case Id::Pict:
        case Id::Object:
            frame.flags |= InVml;
            break;
        case Id::Pic:
            frame.flags |= InPic;
            break;
        case Id::Blip:
            if (parent.id == Id::BlipFill && (frame.flags & InPic) && !(frame.flags & Suppressed))
                picture(relationshipAttribute(m_xml, QLatin1String("embed")));
            break;
        case Id::ImageData:
            if ((frame.flags & InVml) && !(frame.flags & Suppressed))
                picture(relationshipAttribute(m_xml, QLatin1String("id")));
            break;
        case Id::Choice:
            if (parent.id == Id::AlternateContent) {
                if (!(parent.flags & BranchChosen) && understood(m_xml.attributes().value(QLatin1String("Requires"))))
                    m_frames.last().flags |= BranchChosen;
                else
                    frame.flags |= Suppressed;
            }
            break;
        case Id::Fallback:
            if (parent.id == Id::AlternateContent) {
                if (!(parent.flags & BranchChosen))
                    m_frames.last().flags |= BranchChosen;
                else
                    frame.flags |= Suppressed;
            }
            break;
        default:
            break;
        }
        m_frames.append(frame);
    }

    void endElement()
    {
        const Frame frame = m_frames.takeLast();
        m_namespaces.resize(frame.namespaceMark);
        if (m_frames.isEmpty())
            m_rootClosed = true;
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
        default:
            break;
        }
    }

    bool isTopRowProperty() const { return m_frames.size() >= 2 && (m_frames.at(m_frames.size() - 2).flags & TopRow); }
    bool isTopCellProperty() const { return m_frames.size() >= 2 && (m_frames.at(m_frames.size() - 2).flags & TopCell); }

    void characters()
    {
        if (m_frames.isEmpty() || m_frames.last().id != Id::T)
            return;
        const Frame& frame = m_frames.last();
        if (m_frames.size() >= 2 && m_frames.at(m_frames.size() - 2).id == Id::R && textCounts(frame))
            appendText(m_xml.text());
    }

    bool textCounts(const Frame& frame) const { return emitsParagraphs(frame) && m_fieldCodes == 0; }

    void runContent(const Frame& frame)
    {
        if (!textCounts(frame))
            return;
        switch (frame.id) {
        case Id::Tab:
            appendText(QStringRef(&tabText));
            break;
        case Id::Cr:
            appendText(QStringRef(&lineText));
            break;
        case Id::Br: {
            const QStringRef type = ownAttribute(m_xml, QLatin1String("type"));
            if (type.isEmpty() || type == QLatin1String("textWrapping"))
                appendText(QStringRef(&lineText));
            break;
        }
        case Id::NoBreakHyphen:
            appendText(QStringRef(&hyphenText));
            break;
        default: // w:t: its characters follow as their own token
            break;
        }
    }

    void appendText(const QStringRef& text)
    {
        if (text.isEmpty())
            return;
        if (!m_body.events.isEmpty()) {
            Event& last = m_body.events.last();
            if (last.kind == EventKind::Text && last.a + last.b == m_body.text.size()) {
                last.b += text.size();
                m_body.text.append(text);
                return;
            }
        }
        record(EventKind::Text, m_body.text.size(), text.size());
        m_body.text.append(text);
    }

    // Complex fields: between "begin" and "separate" lies the field code,
    // after "separate" up to "end" the result a reader sees. Fields nest.
    void fieldCharacter(const QStringRef& type)
    {
        if (type == QLatin1String("begin")) {
            m_fields.append(true);
            ++m_fieldCodes;
        } else if (type == QLatin1String("separate")) {
            if (!m_fields.isEmpty() && m_fields.last()) {
                m_fields.last() = false;
                --m_fieldCodes;
            }
        } else if (type == QLatin1String("end")) {
            if (!m_fields.isEmpty() && m_fields.takeLast())
                --m_fieldCodes;
        }
    }

    bool understood(const QStringRef& requires) const
    {
        const QVector<QStringRef> prefixes = requires.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (prefixes.isEmpty())
            return false;
        for (const QStringRef& prefix : prefixes) {
            if (!isOneOf(QStringRef(&namespaceOf(prefix)), understoodNamespaces))
                return false;
        }
        return true;
    }

    const QString& namespaceOf(const QStringRef& prefix) const
    {
        static const QString none;
        for (int i = m_namespaces.size() - 1; i >= 0; --i) {
            if (m_namespaces.at(i).first == prefix)
                return m_namespaces.at(i).second;
        }
        return none;
    }

    void picture(const QStringRef& relationshipId)
    {
        if (relationshipId.isEmpty())
            return; // linked only, never embedded
        const auto found = m_relationships.constFind(relationshipId.toString());
        if (found != m_relationships.constEnd() && found->external)
            return;
        PictureRef ref;
        if (found != m_relationships.constEnd() && m_package.contains(found->target))
            ref.part = found->target;
        record(EventKind::Picture, m_body.pictures.size());
        m_body.pictures.append(ref);
    }

    static const QString tabText;
    static const QString lineText;
    static const QString hyphenText;

    Package& m_package;
    const Relationships m_relationships;
    QXmlStreamReader m_xml;
    QVector<Frame> m_frames;
    QVector<QPair<QString, QString>> m_namespaces; // prefix, URI; innermost last
    QVector<bool> m_fields; // per open field: still in its code
    int m_fieldCodes = 0;
    int m_openRow = 0;
    int m_openCell = 0;
    bool m_rootClosed = false;
    Body m_body;
};

const QString Walker::tabText = QStringLiteral("\t");
const QString Walker::lineText = QStringLiteral("\n");
const QString Walker::hyphenText = QStringLiteral("-");

}

Body walkBody(Package& package)
{
    const QString mainPart = package.mainPart();
    Walker walker(package, mainPart);
    package.readPart(mainPart, [&walker](const QByteArray& chunk) { walker.feed(chunk); });
    return walker.finish();
}

}
