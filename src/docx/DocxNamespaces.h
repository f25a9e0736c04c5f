#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <QXmlStreamAttributes>

#include <cstddef>
#include <cstring>

namespace docx {

// The namespaces the walk tells apart; each stands for its transitional and
// its strict URI alike.
enum class Ns : quint8 {
    Other,
    Word,
    Relationships,
    Drawing,
    Picture,
    Vml,
    Compatibility,
    Extension, // a markup-compatibility extension whose mc:Choice we read
};

// The prefixes in scope while the main part is read. The parser runs without
// its own namespace processing, which costs a quarter of its time on a large
// part; declarations are taken from the attributes here instead.
class NamespaceScope {
public:
    // Takes the declarations among an element's attributes into scope.
    void enter(const QXmlStreamAttributes& attributes);
    // Where the scope stands now, for leave() when the element ends.
    int mark() const { return m_declarations.size(); }
    void leave(int mark);

    Ns of(QStringView prefix) const;

private:
    struct Declaration {
        QString prefix;
        Ns ns;
    };
    QVector<Declaration> m_declarations; // innermost last
    mutable Declaration m_lastFound{QString(), Ns::Other};
    mutable bool m_lastValid = false;
};

// A qualified name such as "w:tc" in its two parts; the prefix is empty
// when there is none.
struct QualifiedName {
    QStringView prefix;
    QStringView local;
};

// The comparisons below run for every element of a part of millions: they
// stay inline, where Qt's own go through a call and a general path.
inline QualifiedName splitName(QStringView qualifiedName)
{
    const QChar* const begin = qualifiedName.data();
    const QChar* const end = begin + qualifiedName.size();
    for (const QChar* c = begin; c != end; ++c) {
        if (*c == QLatin1Char(':'))
            return {QStringView(begin, c), QStringView(c + 1, end)};
    }
    return {QStringView(), qualifiedName};
}

inline bool sameText(QStringView a, QStringView b)
{
    return a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.data(), b.data(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

// Whether `text` is exactly the ASCII `literal`.
template <std::size_t N>
bool isAscii(QStringView text, const char (&literal)[N])
{
    if (text.size() != qsizetype(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (text[qsizetype(i)].unicode() != uchar(literal[i]))
            return false;
    }
    return true;
}

}
