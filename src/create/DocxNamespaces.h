#pragma once

#include <QString>
#include <QStringRef>
#include <QVector>
#include <QXmlStreamAttributes>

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

    Ns of(const QStringRef& prefix) const;

private:
    struct Declaration {
        QString prefix;
        Ns ns;
    };
    QVector<Declaration> m_declarations; // innermost last
    mutable Declaration m_lastFound{QString(), Ns::Other};
    mutable bool m_lastValid = false;
};

// The prefix and local parts of a qualified name such as "w:tc".
QStringRef prefixOf(const QStringRef& qualifiedName);
QStringRef localNameOf(const QStringRef& qualifiedName);

}
