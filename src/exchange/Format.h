#pragma once

// One file format that cards come in from or go out to: its name on the
// command line, the file extensions it is known by, and the readers and
// writer it has. Each format is one file that defines its entry; the table
// of all of them is Formats.cpp. A format fills in only what it does:
// a document format reads with pictures inside it (readDocument), a table
// or exchange format reads cards (readCards) and may write them (write).

#include "core/Card.h"
#include "core/Platform.h"
#include "core/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ByteSink;

namespace Formats {

// How the user asked a source to be read; what a format has no use for it
// ignores.
struct ReadOptions {
    QString delimiter; // one character; empty: the format's own, or detected
    QString encoding; // a codec name ("windows-1252"); empty: strict UTF-8
    bool header = false; // the first line names the columns
    // The meaning of each column in order: "question", "answer", "right",
    // "wrong", "picture" or "skip"; empty: the format's own order.
    QStringList columns;
    QString mediaFolder; // where the pictures a source names are looked up
    QString sheet; // a spreadsheet's sheet by name; empty: the first
};

// The cards of a source. A card's picture field holds the absolute path
// ("/" separators) of a picture file on disk, or is empty: the import copies
// each such file into the deck's picture folder and names it there.
using ReadCards = Result<Deck> (*)(const QString& path, const ReadOptions& options);

// Called once as each table of a document starts (rowsDone 0) and once
// after each of its rows; `table` counts from 0 in document order.
using Progress = std::function<void(int table, qint64 rowsDone, qint64 rows)>;

// Where a document's cards and pictures go, as Create makes them.
struct DocumentTarget {
    QString pictureFolder; // the deck's picture folder the cards name
    Platform::Style style = Platform::current(); // the form of the stored paths
    QString writtenTo; // where the picture files are written; empty: pictureFolder
    Progress progress;
};

// The cards of a document, its pictures written as `target` says; on
// failure no picture is left behind.
using ReadDocument = Result<Deck> (*)(const QString& path, const DocumentTarget& target);

// How the user asked cards to be written.
struct WriteOptions {
    QString delimiter; // one character; empty: the format's own
};

// Where an export goes: the bytes into `out`; the pictures, for a format that
// carries them beside the file, copied into `mediaFolder` and named from the
// written file as `mediaReference` + file name. The cards' picture fields are
// resolved against `deckFile`.
struct WriteTarget {
    ByteSink& out;
    QString deckFile;
    QString mediaFolder; // empty: no picture is copied
    QString mediaReference;
    WriteOptions options;
};

using Write = Result<void> (*)(const Deck& deck, WriteTarget& target);

struct Format {
    const char* name; // as --format takes it
    QStringList extensions; // lower case, without the dot
    const char* description; // one line for --help
    ReadDocument readDocument = nullptr;
    ReadCards readCards = nullptr;
    Write write = nullptr;
    // Whether the first bytes of a file (up to 4 KiB) are of this format,
    // for a file whose extension several formats share; may be null.
    bool (*recognises)(const QByteArray& head) = nullptr;
};

}
