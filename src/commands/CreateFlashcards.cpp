#include "commands/CreateFlashcards.h"

#include "commands/clipboard.h"
#include "core/Platform.h"
#include "exchange/DocumentCards.h"
#include "exchange/Formats.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "storage/DeckReplacement.h"
#include "storage/SettingsKeys.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>

#include <cstdio>
#include <vector>

namespace CreateFlashcards {

namespace {

// Often enough for the bar to move on a large table, rarely enough to cost
// nothing next to the reading.
constexpr int rowsPerRepaint = 256;

QString shown(const QString& path)
{
    return Platform::nativePath(path, Platform::current());
}

// A file of the new deck that could not be written, with the system's reason.
void showWriteFailure(MainWindow& mw, const QString& path, const QString& reason)
{
    Seam::showMessageBox({QString(), QMessageBox::Critical, mw.title, QStringLiteral("Unable to save flashcards"),
        shown(path) + QStringLiteral("\n\n") + reason, QString()});
}

}

std::optional<ChosenDocument> GetFileNameViaFileDialog(MainWindow& mw)
{
    // Nothing may follow the ")": the dialogs would read the whole text as
    // the pattern and list no file.
    const QString path = Seam::getOpenFileName(
        QString(), mw.config.text(SettingsKeys::docxfilesdir()), QStringLiteral("Text files (*.docx)"));
    if (path.isEmpty())
        return ChosenDocument();
    static const QRegularExpression split(QRegularExpression::anchoredPattern(QStringLiteral("(.+)/(.+)")),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = split.match(path);
    if (!match.hasMatch()) {
        Seam::showMessageBox({QString(), QMessageBox::Critical, mw.title, QStringLiteral("Unexpected error"),
            QStringLiteral("Unable to load file"), QStringLiteral("CreateFlashcards: pattern not matched")});
        // The program goes on: ending it here would throw away unsaved scores.
        std::fputs("CreateFlashcards:GetFileNameViaFileDialog: pattern not matched\n", stderr);
        return std::nullopt;
    }
    return ChosenDocument{path, match.captured(2), match.captured(1)};
}

docxobject::docxobject(
    const QString& documentPath, const QString& fileName, MainWindow& mw, const DeckReplacement* replacement)
{
    // One bar per table, as each table starts.
    std::vector<QProgressBar*> bars;
    const auto progress = [&](int table, qint64 rowsDone, qint64 rows) {
        if (rowsDone == 0 && size_t(table) == bars.size()) {
            auto* bar = new QProgressBar;
            bar->setGeometry(30, 40, 200, 25);
            mw.statusbar->addPermanentWidget(bar);
            bars.push_back(bar);
        }
        if (rows == 0)
            return;
        QProgressBar* bar = bars.back();
        bar->setValue(int(100 * rowsDone / rows));
        if (rowsDone % rowsPerRepaint == 0 || rowsDone == rows)
            bar->repaint();
    };
    pictureFolder = DocumentCards::pictureFolder(mw.config.text(SettingsKeys::flashcardsdir()), fileName);
    Result<Deck> read = Formats::readDocument(documentPath,
        {pictureFolder, Platform::current(), replacement ? replacement->stagingFolder() : QString(), progress});
    // The bars go after a failure too: a bar left standing would claim a
    // reading still under way.
    for (QProgressBar* bar : bars) {
        mw.statusbar->removeWidget(bar);
        delete bar;
    }
    ok = read.ok();
    if (ok) {
        lines = std::move(read.value());
        return;
    }
    if (!read.unwritable().isEmpty()) {
        picturesWritten
            = Failure(read.reason(), replacement ? replacement->finalName(read.unwritable()) : read.unwritable());
        return;
    }
    clipboard::copy(shown(documentPath));
    // The box's texts are fixed; the reader's reason follows them.
    Seam::showMessageBox({QString(), QMessageBox::Critical, mw.title, QStringLiteral("Unable to load file"),
        QStringLiteral("File is incorrectly formatted"),
        QStringLiteral("File must be a docx file contain a two column table and nothing else.\n\n"
                       "Location of file has been copied to you clipboard \n\n")
            + documentPath + QStringLiteral("\n\n") + read.reason()});
}

void Load(MainWindow& mw)
{
    if (!mw.config.contains(SettingsKeys::docxfilesdir()))
        mw.SetdocxfilesdirToDefault();
    if (!mw.config.contains(SettingsKeys::flashcardsdir()))
        mw.SetflashcardsdirToDefault();

    const std::optional<ChosenDocument> chosen = GetFileNameViaFileDialog(mw);
    if (!chosen)
        return;
    if (chosen->path.isEmpty()) {
        mw.statusbar->showMessage(QStringLiteral("No file selected"), MainWindow::commandMessageMs);
        return;
    }

    mw.config.set(SettingsKeys::docxfilesdir(), chosen->directory);
    mw.config.set(SettingsKeys::flashcardsdir(), chosen->directory);
    mw.SaveConfig();
    mw.flashcardsdir = chosen->directory;

    // This Create is the deck's one writer; the old deck and its pictures
    // stay as they are until the new ones are whole.
    const QString deckFile = DocumentCards::deckFile(mw.config.text(SettingsKeys::flashcardsdir()), chosen->fileName);
    Result<std::unique_ptr<DeckReplacement>> replacement
        = DeckReplacement::begin(deckFile, DeckReplacement::Pictures::Replaced, DeckReplacement::windowWaitMs);
    if (!replacement) {
        showWriteFailure(mw, replacement.unwritable(), replacement.reason());
        return;
    }
    const docxobject reader(chosen->path, chosen->fileName, mw, replacement.value().get());
    // A deck opened in this run stays as it is, with its tabs and its file:
    // Save must never write the created deck over it.
    const bool deckOpen = mw.flashcardsfile.has_value();
    if (!reader.ok) {
        if (!deckOpen)
            mw.flashcards = Deck();
        if (!reader.picturesWritten)
            showWriteFailure(mw, reader.picturesWritten.unwritable(), reader.picturesWritten.reason());
        else
            mw.statusbar->showMessage(
                QStringLiteral("No flashcards created as file incorrectly formatted"), MainWindow::commandMessageMs);
        return;
    }
    if (!deckOpen)
        mw.flashcards = reader.lines;

    const Result<void> written = replacement.value()->commit(reader.lines);
    if (!written) {
        showWriteFailure(mw, written.unwritable(), written.reason());
        return;
    }
    Seam::showMessageBox({mw.iconid, QMessageBox::Information, mw.title, QStringLiteral("Success"),
        QStringLiteral("Flashcards created:\n\n") + DocumentCards::baseName(chosen->fileName),
        QStringLiteral("Flashcards are stored in this directory:\n\n ") + shown(mw.flashcardsdir)});
}

}
