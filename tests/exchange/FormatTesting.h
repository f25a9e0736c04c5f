#pragma once

// What the tests of the exchange formats share: source files written into a
// scratch folder, decks described as one line per card, and an export into a
// file with its media folder beside it, as the export command lays it out.

#include "exchange/ByteSink.h"
#include "exchange/Formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace FormatTesting {

// Writes `bytes` to `name` below `folder` (parents made); returns the path.
inline QString written(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Each card as "question|answer|right|wrong|picture", the picture shown by
// file name only, so that tables of cases need no temporary paths.
inline QStringList described(const Deck& deck)
{
    QStringList lines;
    for (const Card& card : deck)
        lines << QStringList{card[0], card[1], card[2], card[3], QFileInfo(card[4]).fileName()}.join(QLatin1Char('|'));
    return lines;
}

// Cards from "question|answer|right|wrong|picture" lines, pictures below
// `folder`.
inline Deck cards(const QStringList& lines, const QString& folder = QString())
{
    Deck deck;
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        deck.push_back({f.value(0), f.value(1), f.value(2, QStringLiteral("0")), f.value(3, QStringLiteral("0")),
            f.value(4).isEmpty() ? QString() : QDir(folder).filePath(f.value(4))});
    }
    return deck;
}

struct Exported {
    Result<void> result;
    QByteArray bytes;
    QString file; // the bytes written here on success
};

// Writes `deck` in `format` to `out`, its pictures into `out`.media.
inline Exported exported(const char* format, const Deck& deck, const QString& out, const QString& deckFile = QString())
{
    StringSink sink;
    Formats::WriteTarget target{
        sink, deckFile, out + QStringLiteral(".media"), QFileInfo(out).fileName() + QStringLiteral(".media/"), {}};
    Result<void> result = Formats::byName(QLatin1String(format))->write(deck, target);
    const QByteArray bytes = QByteArray::fromStdString(sink.bytes());
    if (result)
        written(QFileInfo(out).absolutePath(), QFileInfo(out).fileName(), bytes);
    return {result, bytes, out};
}

inline Result<Deck> read(const char* format, const QString& path, const Formats::ReadOptions& options = {})
{
    return Formats::byName(QLatin1String(format))->readCards(path, options);
}

}
