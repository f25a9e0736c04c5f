#include "create/CreateFlashcards.h"

#include "app/MainWindow.h"
#include "app/Seam.h"
#include "core/Platform.h"
#include "create/clipboard.h"
#include "create/core/DocumentCards.h"
#include "create/core/GetImages.h"
#include "deck/core/DeckFile.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>

#include <cstdio>
#include <vector>

namespace CreateFlashcards {

namespace {

constexpr int statusMessageMs = 9000;
// Often enough for the bar to move on a large table, rarely enough to cost
// nothing next to the reading.
constexpr int rowsPerRepaint = 256;

QString docxfilesdirKey() { return QStringLiteral("docxfilesdir"); }
QString flashcardsdirKey() { return QStringLiteral("flashcardsdir"); }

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
    const QString path = Seam::getOpenFileName(QString(), mw.config.text(docxfilesdirKey()), QStringLiteral("Text files (*.docx)"));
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

docxobject::docxobject(const QString& documentPath, const QString& fileName, MainWindow& mw)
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
    pictureFolder = DocumentCards::pictureFolder(mw.config.text(flashcardsdirKey()), fileName);
    Result<Deck> read = DocumentCards::read(documentPath, pictureFolder, Platform::current(), progress);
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
    writeFailed = !read.unwritable().isEmpty();
    if (writeFailed) {
        showWriteFailure(mw, read.unwritable(), read.reason());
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
    if (!mw.config.contains(docxfilesdirKey()))
        mw.SetdocxfilesdirToDefault();
    if (!mw.config.contains(flashcardsdirKey()))
        mw.SetflashcardsdirToDefault();

    const std::optional<ChosenDocument> chosen = GetFileNameViaFileDialog(mw);
    if (!chosen)
        return;
    if (chosen->path.isEmpty()) {
        mw.statusbar->showMessage(QStringLiteral("No file selected"), statusMessageMs);
        return;
    }

    mw.config.set(docxfilesdirKey(), chosen->directory);
    mw.config.set(flashcardsdirKey(), chosen->directory);
    mw.SaveConfig();
    mw.flashcardsdir = chosen->directory;

    const docxobject reader(chosen->path, chosen->fileName, mw);
    // A deck opened in this run stays as it is, with its tabs and its file:
    // Save must never write the created deck over it.
    const bool deckOpen = mw.flashcardsfile.has_value();
    if (!reader.ok) {
        if (!deckOpen)
            mw.flashcards = Deck();
        if (!reader.writeFailed)
            mw.statusbar->showMessage(QStringLiteral("No flashcards created as file incorrectly formatted"), statusMessageMs);
        return;
    }
    if (!deckOpen)
        mw.flashcards = reader.lines;

    const QString deckFile = DocumentCards::deckFile(mw.config.text(flashcardsdirKey()), chosen->fileName);
    const Result<void> written = DeckFile::write(deckFile, reader.lines);
    if (!written) {
        My::removePictureFolder(reader.pictureFolder);
        showWriteFailure(mw, deckFile, written.reason());
        return;
    }
    Seam::showMessageBox({mw.iconid, QMessageBox::Information, mw.title, QStringLiteral("Success"),
        QStringLiteral("Flashcards created:\n\n") + DocumentCards::baseName(chosen->fileName),
        QStringLiteral("Flashcards are stored in this directory:\n\n ") + shown(mw.flashcardsdir)});
}

}
