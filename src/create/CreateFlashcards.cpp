#include "create/CreateFlashcards.h"

#include "app/MainWindow.h"
#include "app/Platform.h"
#include "app/Seam.h"
#include "create/DocxDocument.h"
#include "create/DocxError.h"
#include "create/DocxTables.h"
#include "create/GetImages.h"
#include "create/clipboard.h"
#include "deck/DeckFile.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>

#include <cstdio>
#include <exception>
#include <vector>

namespace CreateFlashcards {

namespace {

constexpr int statusMessageMs = 9000;
// Often enough for the bar to move on a large table, rarely enough to cost
// nothing next to the reading.
constexpr int rowsPerRepaint = 256;

QString docxfilesdirKey() { return QStringLiteral("docxfilesdir"); }
QString flashcardsdirKey() { return QStringLiteral("flashcardsdir"); }

// The file name less its last five characters, whatever they are.
QString baseNameOf(const QString& fileName)
{
    return fileName.size() > 5 ? fileName.left(fileName.size() - 5) : QString();
}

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

Card cardOf(const docx::Row& row, const QString& picture)
{
    return Card{row.at(0), row.at(1), QStringLiteral("0"), QStringLiteral("0"), picture};
}

void readCards(docx::Document& document, const My::PictureMap& pictures, MainWindow& mw, Deck& lines,
    std::vector<QProgressBar*>& bars)
{
    const QVector<docx::Table> tables = docx::readTables(document.body());
    if (tables.isEmpty())
        throw docx::DocxError("no table");
    int rowIndex = 0;
    for (const docx::Table& table : tables) {
        const qint64 rows = table.size();
        auto* bar = new QProgressBar;
        bar->setGeometry(30, 40, 200, 25);
        mw.statusbar->addPermanentWidget(bar);
        bars.push_back(bar);
        qint64 rowCounter = 0;
        for (const docx::Row& row : table) {
            if (row.size() == 2)
                lines.push_back(cardOf(row, QString()));
            else if (row.size() == 3)
                lines.push_back(cardOf(row, shown(pictures.value(rowIndex))));
            ++rowCounter;
            ++rowIndex;
            bar->setValue(int(100 * rowCounter / rows));
            if (rowCounter % rowsPerRepaint == 0 || rowCounter == rows)
                bar->repaint();
        }
    }
}

}

std::optional<ChosenDocument> GetFileNameViaFileDialog(MainWindow& mw)
{
    const QString path = Seam::getOpenFileName(QString(), mw.config.text(docxfilesdirKey()), QStringLiteral("Text files (*.docx);"));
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
    std::vector<QProgressBar*> bars;
    pictureFolder = mw.config.text(flashcardsdirKey()) + QStringLiteral("/Quillory_images/") + baseNameOf(fileName)
        + QStringLiteral(".flashcards_images");
    bool picturesMade = false;
    QString unwritable;
    QString reason;
    try {
        docx::Document document(documentPath);
        const My::PictureMap pictures = My::GetImages(document, pictureFolder);
        picturesMade = true;
        readCards(document, pictures, mw, lines, bars);
        ok = true;
    } catch (const docx::WriteError& error) {
        writeFailed = true;
        unwritable = error.path;
        reason = error.reason;
    } catch (const std::exception&) {
    }
    if (!ok) {
        lines.clear();
        // GetImages takes back its own folder when it fails itself.
        if (picturesMade)
            My::removePictureFolder(pictureFolder);
    }
    // The bars go after a failure too: a bar left standing would claim a
    // reading still under way.
    for (QProgressBar* bar : bars) {
        mw.statusbar->removeWidget(bar);
        delete bar;
    }
    if (ok)
        return;
    if (writeFailed) {
        showWriteFailure(mw, unwritable, reason);
        return;
    }
    clipboard::copy(shown(documentPath));
    Seam::showMessageBox({QString(), QMessageBox::Critical, mw.title, QStringLiteral("Unable to load file"),
        QStringLiteral("File is incorrectly formatted"),
        QStringLiteral("File must be a docx file contain a two column table and nothing else.\n\n"
                       "Location of file has been copied to you clipboard \n\n")
            + documentPath});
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

    const QString baseName = baseNameOf(chosen->fileName);
    const QString deckFile = mw.config.text(flashcardsdirKey()) + QLatin1Char('/') + baseName + QStringLiteral(".flashcards");
    QString error;
    if (!DeckFile::write(deckFile, reader.lines, error)) {
        My::removePictureFolder(reader.pictureFolder);
        showWriteFailure(mw, deckFile, error);
        return;
    }
    Seam::showMessageBox({mw.iconid, QMessageBox::Information, mw.title, QStringLiteral("Success"),
        QStringLiteral("Flashcards created:\n\n") + baseName,
        QStringLiteral("Flashcards are stored in this directory:\n\n ") + shown(mw.flashcardsdir)});
}

}
