/*
 * Implements export. It picks a format by name or by OUT's name, reads the deck, and has the
 * format encode it into memory while gathering pictures into a hidden temporary folder beside OUT.
 * Only after encoding succeeds are the pictures moved into OUT.media and OUT written whole, after
 * which OUT's folder is synced. If encoding fails, the staged pictures are deleted with the
 * temporary folder and OUT and OUT.media are not touched.
 */
#include "cli/Command.h"
#include "cli/CommandFailure.h"
#include "cli/DeckIo.h"
#include "cli/FormatChoice.h"
#include "cli/Output.h"
#include "core/DurableFile.h"
#include "core/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cli {

namespace {

const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
    QStringLiteral("The format to write (see below); auto, the default, knows it by OUT's name."),
    QStringLiteral("format"), QStringLiteral("auto"));
// With no default given, parser.value returns an empty string when the option is absent, and that
// string goes into the write target as it is.
const QCommandLineOption delimiter(QStringLiteral("delimiter"),
    QStringLiteral("The character between question and answer for quizlet (or tab, the default)."),
    QStringLiteral("c"));

void declare(QCommandLineParser& parser)
{
    parser.addOptions({format, delimiter});
}

// Moves the pictures gathered in `staging` into `media`: the whole folder in
// one step when there is none yet, else file by file, a file of the same
// name replaced. Throws CommandFailure; what was moved in is taken out again.
void placePictures(QTemporaryDir& staging, const QString& media)
{
    // Hidden entries are listed too, so a picture whose name starts with a dot is moved as well.
    const QStringList names = QDir(staging.path()).entryList(QDir::Files | QDir::Hidden);
    if (names.isEmpty())
        return;
    QString reason;
    // With no OUT.media yet, the staging folder is renamed into it in one step. Auto-removal is
    // then turned off, because that folder now is OUT.media.
    if (!QFileInfo::exists(media)) {
        if (!DurableFile::rename(staging.path(), media, reason))
            throw CommandFailure{media, QStringLiteral("cannot be written: ") + reason};
        staging.setAutoRemove(false);
        return;
    }
    // Targets are recorded as they are moved, so a failure partway removes exactly those. Files
    // not yet reached stay in staging and are deleted with it.
    QStringList moved;
    for (const QString& name : names) {
        const QString to = media + QLatin1Char('/') + name;
        if (!DurableFile::rename(staging.filePath(name), to, reason)) {
            for (const QString& placed : moved)
                QFile::remove(placed);
            throw CommandFailure{to, QStringLiteral("cannot be written: ") + reason};
        }
        moved.push_back(to);
    }
}

void run(const QCommandLineParser& parser)
{
    const QStringList arguments = positionals(parser, 2);
    const QString& deckFile = arguments.at(0);
    const QString& outFile = arguments.at(1);
    // The format is chosen before the deck is read, so a bad --format is a usage error even when
    // the deck cannot be read.
    const Formats::Format& chosen = chooseFormat(parser.value(format), outFile, Formats::Need::Write);
    const Deck deck = readDeck(deckFile);

    // The pictures are gathered aside and the file written whole in memory,
    // so that a failure leaves nothing behind.
    const QFileInfo out(outFile);
    const QString media = out.absoluteFilePath() + QStringLiteral(".media");
    // The staging folder is made in OUT's own folder, named for example .cards.csv.media-XXXXXX,
    // with QTemporaryDir filling in the Xs. It is deleted on return unless it was renamed.
    QTemporaryDir staging(out.absolutePath() + QStringLiteral("/.") + out.fileName() + QStringLiteral(".media-XXXXXX"));
    if (!staging.isValid())
        throw CommandFailure{media, QStringLiteral("cannot be written: ") + staging.errorString()};
    StringSink bytes;
    // The target gets the deck's absolute path, the staging folder, the name prefix built from
    // OUT's file name (such as cards.csv.media/) and the delimiter value.
    Formats::WriteTarget target{bytes, QFileInfo(deckFile).absoluteFilePath(), staging.path(),
        out.fileName() + QStringLiteral(".media/"), {parser.value(delimiter)}};
    const Result<void> written = chosen.write(deck, target);
    // A failure that names an unwritable file is reported against OUT.media; any other failure is
    // about the deck.
    if (!written && !written.unwritable().isEmpty())
        throw CommandFailure{media, QStringLiteral("cannot be written: ") + written.reason()};
    if (!written)
        throw CommandFailure{deckFile, written.reason()};

    // The pictures are placed before OUT is written, so OUT only appears once its pictures are in
    // place.
    placePictures(staging, media);
    const std::string& encoded = bytes.bytes();
    const Result<void> saved
        = writeFileWhole(outFile, [&encoded] { return QByteArray(encoded.data(), int(encoded.size())); });
    if (!saved)
        throw CommandFailure{outFile, QStringLiteral("cannot be written: ") + saved.reason()};
    // Runs after both OUT.media and OUT are placed, so both new entries are covered by the sync.
    DurableFile::syncFolder(out.absolutePath());

    Output report;
    report.put(QStringLiteral("%1: %2\n").arg(outFile, counted(qint64(deck.size()), "card")));
    report.flush();
}

}

const Command exportCommand{"export", "[--format F] [--delimiter C] DECK OUT",
    "Writes the cards of DECK, with their counts where the format carries them, to OUT for another program; the "
    "pictures, for a format that carries them, go into OUT.media beside it.",
    {{"DECK", "The deck file."}, {"OUT", "The file to write, replaced whole."}}, declare, run,
    [] { return formatsHelp(Formats::Need::Write); }};

}
