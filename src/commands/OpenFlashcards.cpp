#include "commands/OpenFlashcards.h"

#include "core/DeckNames.h"
#include "core/Platform.h"
#include "core/TextCut.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "storage/DeckFile.h"
#include "storage/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>

namespace OpenFlashcards {

namespace {

// The start directory of the dialog; a directory that cannot be made gives
// way to the user's home.
QString startDirectory(MainWindow& mw)
{
    if (!mw.config.contains(SettingsKeys::flashcardsdir()))
        mw.SetflashcardsdirToDefault();
    mw.flashcardsdir = mw.config.text(SettingsKeys::flashcardsdir());
    if (QFileInfo::exists(mw.flashcardsdir) || QDir().mkpath(mw.flashcardsdir))
        return mw.flashcardsdir;
    return QDir::homePath();
}

}

bool Open(MainWindow& mw)
{
    const QString directory = startDirectory(mw);
    // Nothing may follow the ")": the dialogs would read the whole text as
    // the pattern and list no file.
    const QString path = Seam::getOpenFileName(QString(), directory, QStringLiteral("Text files (*.flashcards)"));
    if (path.isEmpty())
        return false;
    return OpenPath(mw, path);
}

bool OpenPath(MainWindow& mw, const QString& path)
{
    static const QRegularExpression split(QStringLiteral("^(.+/)(.+)"));
    const QRegularExpressionMatch parts = split.match(path);
    if (!parts.hasMatch())
        return false;

    mw.statusbar->showMessage(QStringLiteral("Loading flashcards - could take a while"), MainWindow::commandMessageMs);
    // The read keeps the event loop away: paint the message now, and with it
    // the window where the closed dialog stood.
    mw.repaint();
    mw.config.set(SettingsKeys::flashcardsdir(), parts.captured(1));
    mw.SaveConfig();

    // A deck that fails to load never replaces the one that is open, so a
    // later Save still writes that deck to its own file.
    // Stamped before it is read: a change while it is read shows at Save.
    const DeckStamp stamp = stampOfDeck(path);
    Result<Deck> deck = DeckFile::read(path);
    if (!deck || deck.value().empty()) {
        const QString why = deck ? QStringLiteral("holds no cards") : deck.reason();
        mw.statusbar->showMessage(QString(), 1);
        Seam::showMessageBox(
            {mw.iconid, QMessageBox::Critical, QStringLiteral("Open"), QStringLiteral("Nothing opened"),
                // The path on a line of its own, so it is never broken inside a name.
                Platform::nativePath(path, Platform::current()) + QLatin1Char('\n') + why, QString()});
        return false;
    }
    mw.flashcards = std::move(deck.value());

    const QString name = parts.captured(2);
    const QString line = QStringLiteral("LOADED %1 cards from: %2")
                             .arg(mw.flashcards->size())
                             .arg(TextCut::withoutLast(name, DeckNames::deckSuffix().size()));
    mw.statusbar->showMessage(QString(), 1);
    mw.Label1->setText(line + QStringLiteral(" |"));
    mw.flashcardsfile = path;
    mw.flashcardsfileStamp = stamp;

    const QList<QWidget*> controls{
        mw.Label1, mw.Label2, mw.Button1, mw.Button2, mw.AdjustmentWidgetLabel, mw.AdjustmentWidget};
    for (QWidget* control : controls)
        mw.statusbar->removeWidget(control);
    return true;
}

}
