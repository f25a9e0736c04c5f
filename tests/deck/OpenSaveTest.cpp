/*
 * Tests that drive a MainWindow through its Open and Save actions while the Seam layer stands in
 * for the dialogs. A test queues the answer, a file name or a yes, before it triggers an action,
 * and afterwards takes what was recorded: open-file requests, message boxes and questions. init
 * builds a fresh window after removing the workspace's data folder and empties both records.
 * cleanup drops the window. Decks are made with objectstream and read back from disk, so each
 * check compares the file, the deck in memory and the stored settings.
 */
#include "objectstream/ObjectStream.h"
#include "shell/MainWindow.h"
#include "shell/Seam.h"
#include "storage/DeckFile.h"
#include "support/DialogListing.h"
#include "support/FileSizeLimit.h"
#include "support/Python.h"
#include "support/TestWorkspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <optional>

namespace {

// Gives an empty array for a file that cannot be opened, so a missing file and an empty one
// compare equal, and savedSettings then finds no keys.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first. A failing QVERIFY here records the failure and returns from
// store only, so the calling test goes on to its own checks.
void store(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// deckOf(2) gives {"q0","a0","0","0",""} and {"q1","a1","0","0",""}: five fields a card, both
// scores "0", the last field empty.
Deck deckOf(int cards, const QString& prefix = QStringLiteral("q"))
{
    Deck deck;
    for (int i = 0; i < cards; ++i)
        deck.push_back({prefix + QString::number(i), QStringLiteral("a%1").arg(i), QStringLiteral("0"),
            QStringLiteral("0"), QString()});
    return deck;
}

// An unreadable file gives an empty Deck and a warning, so the caller's comparison fails instead
// of reading garbage.
Deck readDeckFile(const QString& path)
{
    Deck deck;
    QString error;
    if (!objectstream::readDeck(contents(path), deck, error))
        qWarning() << "deck unreadable:" << error;
    return deck;
}

}

// The status bar's message at each paint of the status bar.
class PaintedMessages : public QObject {
public:
    // Filters the bar's events from construction on; paints before this are not seen.
    explicit PaintedMessages(QStatusBar* bar)
        : m_bar(bar)
    {
        bar->installEventFilter(this);
    }
    QStringList messages;

protected:
    // Returns false so every event, paints included, still reaches the bar; only the message at
    // each paint is noted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar && event->type() == QEvent::Paint)
            messages << m_bar->currentMessage();
        return false;
    }

private:
    QStatusBar* m_bar;
};

class OpenSaveTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    // Held by pointer so init and cleanup can build and drop a window for each test;
    // commandLineOpensAsTheDialogDoes also calls both in the middle of a test.
    std::unique_ptr<MainWindow> mw;

    // Every deck lives under the workspace's "decks" folder, so after a successful Open the stored
    // directory is that folder with a trailing slash.
    QString deckPath(const QString& name) const { return workspace.file(QStringLiteral("decks/") + name); }

    // Opens `path` through the menu command, the dialog answered with it.
    void open(const QString& path)
    {
        // The answer is queued before the trigger because the action asks for the file name while
        // it runs. An empty string stands for Cancel.
        Seam::Testing::queueOpenFileName(path);
        mw->openFlashcardsAction->trigger();
    }

    // The one box shown since the last look: a Critical one with the window's
    // icon and the given title.
    static Seam::MessageBoxSpec onlyCriticalBox(const QString& title)
    {
        // Takes every box recorded so far, which also clears the record. On any other count, icon
        // or title it returns an empty spec, so the caller's text checks fail.
        const QList<Seam::MessageBoxSpec> boxes = Seam::Testing::takeMessageBoxes();
        if (boxes.size() != 1) {
            qWarning() << boxes.size() << "boxes";
            return {};
        }
        const Seam::MessageBoxSpec& box = boxes.first();
        const bool expected = box.windowIcon == QLatin1String(":icon.icon") && box.icon == QMessageBox::Critical
            && box.windowTitle == title;
        return expected ? box : Seam::MessageBoxSpec{};
    }

    // Reads the settings file from disk, not the window's config in memory, so it shows only what
    // was written. A read error leaves the map empty.
    SettingsMap savedSettings() const
    {
        SettingsMap map;
        QString error;
        objectstream::readSettings(contents(mw->configfile), map, error);
        return map;
    }

private slots:
    void initTestCase() { Seam::Testing::intercept(); }

    // Removing the data folder first means the new window does not start with what an earlier test
    // stored there. Boxes or requests from building the window are then thrown away.
    void init()
    {
        QDir(workspace.file(QStringLiteral("data"))).removeRecursively();
        mw = std::make_unique<MainWindow>(1920, 1040);
        Seam::Testing::takeMessageBoxes();
        Seam::Testing::takeOpenFileRequests();
    }

    void cleanup() { mw.reset(); }

    // The dialog lists the folder's decks beside its folders, and nothing
    // else: a user picks a deck instead of typing its name.
    void openDialogListsTheDecks()
    {
        // Two plain files sit beside three decks and one folder; only the decks and the folder may
        // be listed, sorted by name.
        const QString folder = workspace.file(QStringLiteral("listed"));
        for (const char* name :
            {"French.flashcards", "Spanish verbs.flashcards", "z.flashcards", "notes.docx", "notes.txt"})
            store(folder + QLatin1Char('/') + QLatin1String(name), "x");
        QVERIFY(QDir(folder).mkpath(QStringLiteral("pictures")));
        mw->config.set(QStringLiteral("flashcardsdir"), folder + QLatin1Char('/'));

        // An empty answer cancels, but the dialog's request, with its directory and filter, is
        // still recorded.
        open(QString());
        const QList<Seam::OpenFileRequest> asked = Seam::Testing::takeOpenFileRequests();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(dialogListing(asked.first().directory, asked.first().filter, 4),
            QStringList({"French.flashcards", "Spanish verbs.flashcards", "pictures", "z.flashcards"}));
    }

    // The deck line drops the last 11 characters of the name, whatever they are. "Spanish
    // verbs.flashcards" has 24, so 13 remain; "French verbs.txt" has 16, so "Frenc" remains; an
    // 11-character name or a shorter one leaves nothing.
    void openShowsTheDeckLineAndStoresTheDirectoryFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("line");
        QTest::newRow("usual name") << "Spanish verbs.flashcards" << 120 << "LOADED 120 cards from: Spanish verbs |";
        QTest::newRow("11 characters") << "x.flashcard" << 1 << "LOADED 1 cards from:  |";
        QTest::newRow("shorter") << "a.deck" << 2 << "LOADED 2 cards from:  |";
        QTest::newRow("other extension") << "French verbs.txt" << 3 << "LOADED 3 cards from: Frenc |";
        // Characters, not UTF-16 units: an emoji is one character and is
        // never cut in half.
        QTest::newRow("7 characters, 13 units") << QString::fromUtf8("z😀😀😀😀😀😀") << 3 << "LOADED 3 cards from:  |";
        // Five characters plus eleven emoji: dropping eleven characters leaves "Verbs", where
        // dropping eleven UTF-16 units would leave a broken emoji.
        QTest::newRow("emoji extension") << QString::fromUtf8("Verbs😀😀😀😀😀😀😀😀😀😀😀") << 3
                                         << "LOADED 3 cards from: Verbs |";
    }

    void openShowsTheDeckLineAndStoresTheDirectoryFirst()
    {
        QFETCH(QString, name);
        QFETCH(int, cards);
        QFETCH(QString, line);
        const QString path = deckPath(name);
        store(path, objectstream::writeDeck(deckOf(cards)));

        // The window starts with its start directory at home and nothing stored, so this first
        // request asks in the home folder.
        open(path);
        const QList<Seam::OpenFileRequest> asked = Seam::Testing::takeOpenFileRequests();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().caption, QString());
        QCOMPARE(asked.first().directory, QDir::homePath());
        QCOMPARE(asked.first().filter, QStringLiteral("Text files (*.flashcards)"));

        QCOMPARE(mw->Label1->text(), line);
        QCOMPARE(mw->flashcards->size(), size_t(cards));
        QCOMPARE(*mw->flashcardsfile, path);
        QCOMPARE(mw->statusbar->currentMessage(), QString());
        // The deck's folder is written to the settings file, while the window's own start
        // directory stays as it was.
        QCOMPARE(savedSettings().text(QStringLiteral("flashcardsdir")), workspace.file(QStringLiteral("decks/")));
        QCOMPARE(mw->flashcardsdir, QDir::homePath()); // keeps the start directory
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());

        // The next Open starts in the directory just stored.
        open(QString());
        QCOMPARE(Seam::Testing::takeOpenFileRequests().first().directory, workspace.file(QStringLiteral("decks/")));
    }

    // Open reads without returning to the event loop, and clears the message
    // before it returns: only a paint during Open can show it.
    void loadingMessageIsPaintedBeforeTheRead()
    {
        const QString path = deckPath(QStringLiteral("verbs.flashcards"));
        store(path, objectstream::writeDeck(deckOf(3)));
        // Paints happen only once the window is on screen; without this the message could never be
        // painted and the check would fail.
        QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
        PaintedMessages painted(mw->statusbar);

        open(path);
        QVERIFY(painted.messages.contains(QStringLiteral("Loading flashcards - could take a while")));
        QCOMPARE(mw->statusbar->currentMessage(), QString());
    }

    void cancelAndUnsplittablePathChangeNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "";
        QTest::newRow("no slash") << "verbs.flashcards";
        QTest::newRow("slash at the end only") << "decks/";
    }

    void cancelAndUnsplittablePathChangeNothing()
    {
        QFETCH(QString, answer);
        // A deck is opened first so that each of the three answers can be seen to leave it, its
        // line and the settings file untouched.
        const QString path = deckPath(QStringLiteral("open.flashcards"));
        store(path, objectstream::writeDeck(deckOf(3)));
        open(path);
        // A new stored directory makes the next Open's start-directory step make that folder,
        // which the test removes at its end.
        mw->config.set(QStringLiteral("flashcardsdir"), QStringLiteral("/nowhere/yet"));
        const QByteArray settingsBefore = contents(mw->configfile);
        const QString lineBefore = mw->Label1->text();

        open(answer);
        QCOMPARE(mw->flashcards->size(), size_t(3));
        QCOMPARE(*mw->flashcardsfile, path);
        QCOMPARE(mw->Label1->text(), lineBefore);
        // The settings file is byte for byte the same, so none of the three answers stores a
        // directory: a name with no slash, or ending in one, has no folder and name to split.
        QCOMPARE(contents(mw->configfile), settingsBefore);
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
        QDir(QStringLiteral("/nowhere")).removeRecursively(); // made by the start-directory step
    }

    void startDirectoryThatCannotBeMadeGivesWayToHome()
    {
        // A file named "blocker" makes any folder under it impossible to make.
        store(workspace.file(QStringLiteral("blocker")), "a file, not a folder");
        mw->config.set(QStringLiteral("flashcardsdir"), workspace.file(QStringLiteral("blocker/decks/")));
        open(QString());
        // Only the dialog falls back to home; the window's start directory still holds the stored
        // value.
        QCOMPARE(Seam::Testing::takeOpenFileRequests().first().directory, QDir::homePath());
        QCOMPARE(mw->flashcardsdir, workspace.file(QStringLiteral("blocker/decks/")));
    }

    void openingTheOpenDeckReloadsItFromDisk()
    {
        const QString path = deckPath(QStringLiteral("again.flashcards"));
        store(path, objectstream::writeDeck(deckOf(2)));
        open(path);
        (*mw->flashcards)[0][2] = QStringLiteral("5");
        open(path);
        QCOMPARE((*mw->flashcards)[0][2], QStringLiteral("0"));
    }

    void badFilesAreRefusedAndTheOpenDeckStays_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty file") << QByteArray() << "is not a flashcards file";
        QTest::newRow("not a stream") << QByteArray("question;answer\n") << "is not a flashcards file";
        // A valid deck stream with its last three bytes cut off.
        QTest::newRow("truncated") << objectstream::writeDeck(deckOf(5)).chopped(3) << "is not a flashcards file";
        QTest::newRow("code in the stream") << QByteArray("\x80\x04\x63os\nsystem\n.") << "is not a flashcards file";
        const QByteArray fourTextCards = QByteArray::fromHex("80045d94285d94288c0161948c0162948c0130948c01309465"
                                                             "5d94288c0163948c0164948c0130948c01309465652e");
        QTest::newRow("cards of four texts") << fourTextCards << "is not a flashcards file";
        SettingsMap map;
        map.set(QStringLiteral("k"), QStringLiteral("v"));
        // A well-formed stream of settings, a map and not a list of cards, is refused like the
        // others.
        QTest::newRow("a dictionary") << objectstream::writeSettings(map) << "is not a flashcards file";
        QTest::newRow("no cards") << QByteArray::fromHex("80045d942e") << "holds no cards";
    }

    void badFilesAreRefusedAndTheOpenDeckStays()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString good = deckPath(QStringLiteral("good.flashcards"));
        store(good, objectstream::writeDeck(deckOf(4)));
        // The unsaved score is checked both in memory and, through the Save at the end, on disk in
        // the good file.
        open(good);
        (*mw->flashcards)[1][2] = QStringLiteral("9"); // unsaved work must survive
        const QString line = mw->Label1->text();

        const QString bad = deckPath(QStringLiteral("bad.flashcards"));
        store(bad, bytes);
        open(bad);

        const Seam::MessageBoxSpec box = onlyCriticalBox(QStringLiteral("Open"));
        QCOMPARE(box.text, QStringLiteral("Nothing opened"));
        QVERIFY2(box.informativeText.contains(why), qPrintable(box.informativeText));
        // The path stands on a line of its own.
        QVERIFY2(box.informativeText.split(QLatin1Char('\n')).contains(bad), qPrintable(box.informativeText));

        QCOMPARE(mw->flashcards->size(), size_t(4));
        QCOMPARE((*mw->flashcards)[1][2], QStringLiteral("9"));
        QCOMPARE(*mw->flashcardsfile, good);
        QCOMPARE(mw->Label1->text(), line);
        // The directory was stored before the deck was read, and stays.
        QCOMPARE(savedSettings().text(QStringLiteral("flashcardsdir")), workspace.file(QStringLiteral("decks/")));

        // Saving after the refused Open writes to the good file, which shows the window still
        // points at it.
        mw->saveFlashcardsAction->trigger();
        QCOMPARE(readDeckFile(good)[1][2], QStringLiteral("9"));
    }

    void unreadableFileSaysWhy()
    {
        // A folder named like a deck: it exists but cannot be read as a file.
        const QString folder = deckPath(QStringLiteral("folder.flashcards"));
        QVERIFY(QDir().mkpath(folder));
        open(folder);
        const Seam::MessageBoxSpec box = onlyCriticalBox(QStringLiteral("Open"));
        QVERIFY2(box.informativeText.startsWith(folder + QStringLiteral("\ncannot be read: ")),
            qPrintable(box.informativeText));
        // No deck was open before, so after the refusal there is still none.
        QVERIFY(!mw->flashcards);
    }

    void saveWritesTheDeckBackWhole()
    {
        const QString path = deckPath(QStringLiteral("save.flashcards"));
        Deck deck = deckOf(3);
        // A field with a line break and one of 300 non-ASCII characters check that Save writes
        // text back unchanged.
        deck[1][0] = QStringLiteral("two\nlines");
        deck[2][1] = QString(300, QChar(0x00e9));
        store(path, objectstream::writeDeck(deck));
        open(path);
        (*mw->flashcards)[0][2] = QStringLiteral("1");
        (*mw->flashcards)[2][3] = QStringLiteral(" 12 ");

        mw->saveFlashcardsAction->trigger();
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
        deck[0][2] = QStringLiteral("1");
        deck[2][3] = QStringLiteral(" 12 ");
        QCOMPARE(readDeckFile(path), deck);
        QCOMPARE(*mw->flashcards, deck);
    }

    void saveWithoutAnOpenedDeckFails()
    {
        // Assigning a Deck makes the optional hold one while flashcardsfile stays empty.
        mw->flashcards = deckOf(2); // as a Create leaves it: a deck, but no file opened
        mw->saveFlashcardsAction->trigger();
        const Seam::MessageBoxSpec box = onlyCriticalBox(QStringLiteral("Save"));
        QCOMPARE(box.text, QStringLiteral("FAILURE"));
        QCOMPARE(box.informativeText,
            QStringLiteral("Nothing saved\n\nYou need to Open a flashcards file before you can save it"));
        QCOMPARE(box.detailedText, QString());
    }

    // Every failed Save: the fixed texts, then the reason; the file on disk
    // and the deck in memory as they were, and the program goes on.
    void failedSaveLeavesFileAndMemoryAsTheyWere_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("reason");
        // An empty reason makes endsWith pass whatever the text ends with; only the length check
        // then proves a reason follows the fixed texts.
        QTest::newRow("file replaced by a directory") << "directory"
                                                      << "";
        QTest::newRow("folder gone") << "gone"
                                     << "";
        // A deck whose stream would pass 2 GiB: one shared text of 3 MiB in
        // UTF-8, in 700 fields, costs the test 2 MiB of memory.
        QTest::newRow("deck too large for one file") << "huge"
                                                     << "the file would be larger than 2 GiB";
        // The system's own words, as for a full disk: the file size limit
        // makes the write fail part-way.
        if (FileSizeLimit::available())
            QTest::newRow("file size limit reached") << "limit"
                                                     << "File too large";
    }

    void failedSaveLeavesFileAndMemoryAsTheyWere()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, reason);
        const QString folder = workspace.file(QStringLiteral("fragile"));
        const QString path = folder + QStringLiteral("/deck.flashcards");
        // 140 cards of five fields make the 700 fields the huge row needs.
        store(path, objectstream::writeDeck(deckOf(140)));
        const QByteArray before = contents(path);
        open(path);
        (*mw->flashcards)[0][2] = QStringLiteral("3");

        if (breakage == QLatin1String("directory")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path + QStringLiteral("/kept")));
        } else if (breakage == QLatin1String("gone")) {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (breakage == QLatin1String("huge")) {
            // Each field gets the same shared string of 1 << 20 euro signs, 3 bytes each in UTF-8,
            // so 700 fields make 2100 MiB of text, past the 2048 MiB of 2 GiB.
            const QString huge(1 << 20, QChar(0x20AC));
            for (Card& card : *mw->flashcards)
                card.fill(huge);
        } else {
            // An answer of 100 characters in each of 140 cards makes the new stream far more than
            // 100 bytes larger than the old, so the limit below is reached.
            for (Card& card : *mw->flashcards)
                card[1] = QString(100, QLatin1Char('x'));
        }
        // Copied after the breakage, so it is the deck Save tried to write; it must still be in
        // memory afterwards.
        const Deck inMemory = *mw->flashcards;
        // A deck file that went or became a folder was changed on disk:
        // Save asks first, and is told to go on.
        if (breakage == QLatin1String("directory") || breakage == QLatin1String("gone"))
            Seam::Testing::queueAnswer(true);
        {
            // The limit lives only in this block, so it is lifted again before the test reads
            // files or cleans up.
            std::optional<FileSizeLimit> limit;
            if (breakage == QLatin1String("limit"))
                limit.emplace(before.size() + 100);
            mw->saveFlashcardsAction->trigger();
        }

        const Seam::MessageBoxSpec box = onlyCriticalBox(QStringLiteral("Save"));
        QCOMPARE(box.text, QStringLiteral("FAILURE"));
        const QString fixed
            = QStringLiteral("Nothing saved\n\nYou need to Open a flashcards file before you can save it\n\n");
        QVERIFY2(box.informativeText.startsWith(fixed) && box.informativeText.size() > fixed.size()
                && box.informativeText.endsWith(reason),
            qPrintable(box.informativeText));
        QCOMPARE(box.detailedText, QString());
        // Drops the question asked for a deck that went or became a folder, so it cannot count in
        // a later check.
        Seam::Testing::takeQuestions();
        QVERIFY(*mw->flashcards == inMemory);
        if (breakage == QLatin1String("directory"))
            QVERIFY(QFileInfo(path + QStringLiteral("/kept")).isDir());
        else if (breakage == QLatin1String("gone"))
            QVERIFY(!QFileInfo::exists(folder));
        else
            QCOMPARE(contents(path), before);
        if (breakage != QLatin1String("directory") && breakage != QLatin1String("gone")) // no temporary file stays
            QCOMPARE(
                QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("deck.flashcards")});
        // The folder is removed so the next row starts from nothing.
        QDir(folder).removeRecursively();
    }

    // Another program wrote the deck, or its pictures, after Open: Save asks
    // before it writes over that, and the scores stay in memory whatever the
    // answer. Without such a change, or once saved over it, Save asks nothing.
    void saveAsksBeforeWritingOverAnotherWriter_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("deck replaced") << "replaced";
        QTest::newRow("deck written in place") << "in place";
        QTest::newRow("picture folder rebuilt") << "pictures";
    }

    void saveAsksBeforeWritingOverAnotherWriter()
    {
        QFETCH(QString, change);
        const QString path = deckPath(QStringLiteral("shared.flashcards"));
        // The pictures folder sits in "Quillory_images" beside the deck, named after the deck file
        // with "_images" added.
        const QString pictures = deckPath(QStringLiteral("Quillory_images/shared.flashcards_images"));
        QVERIFY(QDir().mkpath(pictures));
        store(path, objectstream::writeDeck(deckOf(3)));
        open(path);
        (*mw->flashcards)[0][2] = QStringLiteral("5");
        // A first Save with nothing changed elsewhere asks no question; it is also the Save that
        // later writes must be told from.
        mw->saveFlashcardsAction->trigger();
        QVERIFY(Seam::Testing::takeQuestions().isEmpty());

        const QByteArray theirs = objectstream::writeDeck(deckOf(5, QStringLiteral("theirs")));
        if (change == QLatin1String("replaced")) {
            // Replaced through DeckFile, the way the program itself replaces a deck.
            QVERIFY(DeckFile::write(path, deckOf(5, QStringLiteral("theirs"))));
        } else if (change == QLatin1String("in place")) {
            QFile file(path);
            // Written over the same file without replacing it, so only its content changes.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.write(theirs) == theirs.size());
        } else {
            // The folder is made anew, with a folder where a picture would be, so only the picture
            // folder differs.
            QVERIFY(QDir(pictures).removeRecursively() && QDir().mkpath(pictures + QStringLiteral("/image1.jpeg")));
        }
        const QByteArray onDisk = contents(path);
        (*mw->flashcards)[1][3] = QStringLiteral("2");
        const Deck inMemory = *mw->flashcards;

        // No answer is queued, so the question gets the answer of Cancel and nothing is written.
        mw->saveFlashcardsAction->trigger(); // answered Cancel
        const QList<Seam::QuestionSpec> asked = Seam::Testing::takeQuestions();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].box.windowIcon, QStringLiteral(":icon.icon"));
        QCOMPARE(asked[0].box.icon, QMessageBox::Warning);
        QCOMPARE(asked[0].box.windowTitle, QStringLiteral("Save"));
        QCOMPARE(asked[0].box.text, QStringLiteral("The deck was changed by another program since you opened it."));
        QCOMPARE(asked[0].box.informativeText, path);
        QCOMPARE(asked[0].accept, QStringLiteral("Save anyway"));
        QCOMPARE(asked[0].reject, QStringLiteral("Cancel"));
        QCOMPARE(contents(path), onDisk);
        QVERIFY(*mw->flashcards == inMemory);
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());

        // Answering yes writes the deck in memory, the new score included, over the other
        // program's file.
        Seam::Testing::queueAnswer(true);
        mw->saveFlashcardsAction->trigger();
        QCOMPARE(Seam::Testing::takeQuestions().size(), 1);
        QCOMPARE(contents(path), objectstream::writeDeck(inMemory));
        QVERIFY(*mw->flashcards == inMemory);
        // Once saved over the change, a further Save has nothing to ask about.
        mw->saveFlashcardsAction->trigger();
        QVERIFY(Seam::Testing::takeQuestions().isEmpty());
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
    }

    // The question's box as it is shown: its two buttons, Cancel the default
    // and the answer to Escape.
    void questionBoxHasItsTwoButtons()
    {
        // Built directly, without the intercepted display, so the real box can be checked.
        const std::unique_ptr<QMessageBox> box = Seam::buildQuestionBox(
            {{QString(), QMessageBox::Warning, QStringLiteral("Save"), QStringLiteral("text"), QString(), QString()},
                QStringLiteral("Save anyway"), QStringLiteral("Cancel")});
        const QList<QAbstractButton*> buttons = box->buttons();
        QCOMPARE(buttons.size(), 2);
        // The accepting button comes first in the box's list; Cancel is both the default and the
        // answer to Escape.
        QCOMPARE(box->buttonRole(buttons[0]), QMessageBox::AcceptRole);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Save anyway"));
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(box->escapeButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(box->buttonRole(box->escapeButton()), QMessageBox::RejectRole);
    }

    void decksWrittenByCPythonOpen_data()
    {
        QTest::addColumn<int>("protocol");
        QTest::newRow("protocol 2") << 2;
        QTest::newRow("protocol 3") << 3;
        QTest::newRow("protocol 4") << 4;
    }

    void decksWrittenByCPythonOpen()
    {
        QFETCH(int, protocol);
        const QString path = deckPath(QStringLiteral("python%1.flashcards").arg(protocol));
        QProcess python;
        // Python writes the deck itself with its pickle module in the chosen protocol; the path is
        // passed as its first argument.
        python.start(pythonPath(),
            {QStringLiteral("-c"),
                QStringLiteral("import pickle,sys\n"
                               "zero=str(0)\n"
                               "deck=[['Qué?','ça\\nva',zero,zero,''],['b'*300,'x',zero,'7','C:\\\\p\\\\i.jpeg']]\n"
                               "open(sys.argv[1],'wb').write(pickle.dumps(deck,protocol=%1))\n")
                    .arg(protocol),
                path});
        QVERIFY(python.waitForFinished(30000));
        // A Python that failed to write the file would otherwise show up as a refused Open.
        QCOMPARE(python.exitCode(), 0);

        open(path);
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
        const Deck expected{
            {QStringLiteral("Qué?"), QStringLiteral("ça\nva"), QStringLiteral("0"), QStringLiteral("0"), QString()},
            {QString(300, QLatin1Char('b')), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("7"),
                QStringLiteral("C:\\p\\i.jpeg")}};
        QCOMPARE(*mw->flashcards, expected);
    }

    // A deck named on the command line (relative to the working directory)
    // ends exactly as the same file chosen in Open's dialog: the same deck,
    // deck line, file, stored directory, boxes and centre.
    void commandLineOpensAsTheDialogDoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a deck") << "verbs.flashcards" << objectstream::writeDeck(deckOf(3));
        QTest::newRow("not a deck") << "notes.txt" << QByteArray("question;answer\n");
        QTest::newRow("no cards") << "empty.flashcards" << QByteArray::fromHex("80045d942e");
        QTest::newRow("missing") << "gone.flashcards" << QByteArray();
    }

    void commandLineOpensAsTheDialogDoes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = deckPath(name);
        // The missing row stores nothing, so both ways open a path that does not exist.
        if (!bytes.isEmpty())
            store(path, bytes);

        open(path);
        const QStringList fromDialog = outcome();
        // A fresh window and records, the data folder removed again, so the second run starts
        // where the first did, settings included.
        cleanup();
        init();
        // A path relative to the working directory, as a user would type it.
        mw->OpenFlashcardsFromCommandLine(QStringLiteral("decks/") + name);
        QCOMPARE(outcome(), fromDialog);
        // The command line must not ask through the dialog.
        QVERIFY(Seam::Testing::takeOpenFileRequests().isEmpty());
    }

    // An empty argument names no file: start-up goes on as without one.
    void emptyCommandLineArgumentOpensNothing()
    {
        // The widget shown before any deck is opened; it must still be there.
        QWidget* splash = mw->centralWidget();
        mw->OpenFlashcardsFromCommandLine(QString());
        QCOMPARE(mw->centralWidget(), splash);
        QVERIFY(!mw->flashcards);
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
    }

private:
    // What an Open left behind, one line per item, the boxes it showed taken.
    QStringList outcome()
    {
        // The deck line, the file, the card count (-1 with no deck), the stored directory and the
        // central widget's class.
        QStringList lines{mw->Label1->text(), mw->flashcardsfile.value_or(QStringLiteral("(no file)")),
            QString::number(mw->flashcards ? int(mw->flashcards->size()) : -1),
            savedSettings().text(QStringLiteral("flashcardsdir")),
            QString::fromLatin1(mw->centralWidget()->metaObject()->className())};
        // With a tab widget in the centre, its tab names are part of the outcome too.
        if (auto* tabs = qobject_cast<QTabWidget*>(mw->centralWidget())) {
            for (int i = 0; i < tabs->count(); ++i)
                lines << tabs->tabText(i);
        }
        // Each box is taken and flattened field by field, so every difference in a box makes the
        // lists differ.
        for (const Seam::MessageBoxSpec& box : Seam::Testing::takeMessageBoxes())
            lines << box.windowIcon << QString::number(box.icon) << box.windowTitle << box.text << box.informativeText
                  << box.detailedText;
        return lines;
    }
};

int main(int argc, char** argv)
{
    // A full QApplication, since the tests show the window and wait for it to be painted.
    QApplication app(argc, argv);
    OpenSaveTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "OpenSaveTest.moc"
