#include "cli/DocumentPlace.h"

#include "cli/CommandFailure.h"
#include "cli/Progress.h"
#include "core/Platform.h"
#include "exchange/DocumentCards.h"
#include "exchange/Formats.h"

#include <QFileInfo>

namespace cli {

DocumentPlace documentPlace(const QString& path)
{
    const QFileInfo given(path);
    // Said as it is: the zip reader would call either "not a zip package".
    if (given.isDir())
        throw CommandFailure{path, QStringLiteral("is a folder")};
    if (!given.exists())
        throw CommandFailure{path, QStringLiteral("no such file")};
    const QString document = given.absoluteFilePath();
    // Split as Create splits the path its dialog returns: at the last "/",
    // with something on either side.
    const int slash = document.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == document.size() - 1)
        throw CommandFailure{path, QStringLiteral("a document directly under the root leaves no folder for its deck")};
    const QString directory = document.left(slash);
    const QString fileName = document.mid(slash + 1);
    return {document, DocumentCards::deckFile(directory, fileName), DocumentCards::pictureFolder(directory, fileName)};
}

Deck readDocument(const QString& document, const DeckReplacement& replacement)
{
    Progress progress;
    // Off a terminal nothing is shown, and the rule is spared a call per row.
    Formats::DocumentTarget target{replacement.pictureFolder(), Platform::current(), replacement.stagingFolder(), {}};
    if (progress.onTerminal())
        target.progress
            = [&progress](int table, qint64 rowsDone, qint64 rows) { progress.show(table, rowsDone, rows); };
    Result<Deck> read = Formats::readDocument(document, target);
    if (!read && !read.unwritable().isEmpty())
        throw CommandFailure{
            replacement.finalName(read.unwritable()), QStringLiteral("cannot be written: ") + read.reason()};
    if (!read)
        throw CommandFailure{document, read.reason()};
    // Such a deck could be neither opened nor checked, and would take the
    // place of one that can.
    if (read.value().empty())
        throw CommandFailure{document, QStringLiteral("no table row has 2 or 3 cells, so there is no card to make")};
    return std::move(read.value());
}

}
