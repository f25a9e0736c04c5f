#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

namespace docx {

// Names and values as the parser hands them over: UTF-8, valid only during
// the call that passes them.
using Utf8 = std::string_view;

// The namespaces the walks tell apart; each WordprocessingML one stands for
// its transitional and its strict URI alike.
enum class Ns : quint8 {
    Other,
    Word,
    Relationships,
    Drawing,
    Picture,
    Vml,
    Compatibility,
    Extension, // a markup-compatibility extension whose mc:Choice we read
    // OpenDocument:
    Office,
    Text,
    Table,
    Draw,
    XLink,
};

// The prefixes in scope while a part is read. The parser runs without
// its own namespace processing, which would expand every name into its URI;
// declarations are taken from the attributes here instead.
class NamespaceScope {
public:
    // Takes the declarations among an element's attributes (name, value,
    // name, value, ..., null) into scope.
    void enter(const char* const* attributes);
    // Where the scope stands now, for leave() when the element ends.
    int mark() const { return int(m_declarations.size()); }
    void leave(int mark);

    Ns of(Utf8 prefix) const;

    // The value among an element's attributes (name, value, ..., null) of
    // the one of namespace `ns` and local name `name`, empty when there is
    // none.
    Utf8 attribute(const char* const* attributes, Ns ns, Utf8 name) const;

private:
    struct Declaration {
        std::string prefix;
        Ns ns;
    };
    std::vector<Declaration> m_declarations; // innermost last
    mutable int m_lastFound = -1; // the declaration the last lookup found
};

// A qualified name such as "w:tc" in its two parts; the prefix is empty
// when there is none.
struct QualifiedName {
    Utf8 prefix;
    Utf8 local;
};

inline QualifiedName splitName(Utf8 qualifiedName)
{
    const size_t colon = qualifiedName.find(':');
    if (colon == Utf8::npos)
        return {Utf8(), qualifiedName};
    return {qualifiedName.substr(0, colon), qualifiedName.substr(colon + 1)};
}

// The same over a name as the parser passes it, ended by a NUL: one pass
// finds both the colon and the end.
inline QualifiedName splitName(const char* qualifiedName)
{
    const char* colon = nullptr;
    const char* end = qualifiedName;
    for (; *end; ++end) {
        if (*end == ':' && !colon)
            colon = end;
    }
    if (!colon)
        return {Utf8(), Utf8(qualifiedName, size_t(end - qualifiedName))};
    return {Utf8(qualifiedName, size_t(colon - qualifiedName)), Utf8(colon + 1, size_t(end - colon - 1))};
}

// A whole number as Qt reads one, 0 for anything else, past int's range
// included.
inline int numberOf(Utf8 value)
{
    return QString::fromUtf8(value.data(), int(value.size())).toInt();
}

// The same in 64 bits, for counts that may be large.
inline qint64 wideNumberOf(Utf8 value)
{
    return QByteArray(value.data(), int(value.size())).toLongLong();
}

}
