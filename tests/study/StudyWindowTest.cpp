/*
 * A Qt Test suite that drives the real study window against a three-card deck file written into a
 * scratch workspace. Seam's test hooks are installed once, so the Open dialog takes a queued file
 * name and message boxes are collected rather than shown. Each test gets a fresh deck file and a
 * new window in init. cleanup destroys the window and requires that no message box was raised. The
 * tests open the deck, answer cards by mouse and keys, save it, and compare the file on disk with
 * the window's deck.
 */
#include "StudyFixture.h"

#include "objectstream/ObjectStream.h"
#include "shell/Seam.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// A file that cannot be opened or parsed gives a default Deck and a warning, so the caller's
// QCOMPARE fails instead of the test stopping.
Deck readDeckFile(const QString& path)
{
    QFile file(path);
    Deck deck;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !objectstream::readDeck(file.readAll(), deck, error))
        qWarning() << "deck unreadable:" << path << error;
    return deck;
}

}

// The whole path through the real window: Open through its dialog, drill by
// mouse and keys, Save, and the file read back.
class StudyWindowTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    std::unique_ptr<MainWindow> mw;
    QString deckFile;

    void open()
    {
        // The name is queued before the action fires, because triggering the action is what asks
        // for a file name.
        Seam::Testing::queueOpenFileName(deckFile);
        mw->openFlashcardsAction->trigger();
        QApplication::processEvents(); // lets the new tabs take their place
    }

private slots:
    void initTestCase()
    {
        // This runs before any MainWindow exists, so every dialog and message box from the tests
        // goes through the test hooks.
        Seam::Testing::intercept();
        QVERIFY(QDir().mkpath(workspace.file(QStringLiteral("decks"))));
        deckFile = workspace.file(QStringLiteral("decks/verbs.flashcards"));
    }

    void init()
    {
        // The file is rewritten before every test, so counts saved by one test never reach the
        // next.
        QFile file(deckFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(objectstream::writeDeck(deckOf(3)));
        file.close();
        mw = std::make_unique<MainWindow>(1920, 1040);
        mw->AdjustmentWidget->setText(QString()); // deck order
    }

    void cleanup()
    {
        // The window is destroyed before the check, so a message box raised while it closes also
        // fails the test.
        mw.reset();
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
    }

    void openDrillSaveAndReload();
    void keysActOnlyWhileNextHasTheFocus();
    void repeatedOpensAndHelp();
};

void StudyWindowTest::openDrillSaveAndReload()
{
    open();
    QCOMPARE(studyTabs(*mw)->currentIndex(), 0);
    QCOMPARE(mw->Label1->text(), QStringLiteral("LOADED 3 cards from: verbs |"));
    QVERIFY(controlsPlaced(*mw));
    QCOMPARE(shownText(*mw), QStringLiteral("q0"));

    My::QPushButton* next = nextButton(*mw);
    QTest::mouseClick(next, Qt::LeftButton); // and NEXT has the keyboard focus
    QCOMPARE(shownText(*mw), QStringLiteral("q0 answer"));
    // R on the answer of q0 counts card 0 right and moves on. Return and then W count card 1
    // wrong, which leaves q2 shown.
    QTest::keyClick(next, Qt::Key_R);
    QCOMPARE(shownText(*mw), QStringLiteral("q1"));
    QTest::keyClick(next, Qt::Key_Return);
    QTest::keyClick(next, Qt::Key_W);
    QCOMPARE(shownText(*mw), QStringLiteral("q2"));
    QCOMPARE(mw->TabList_Panel->item(1, CardField::WrongCount)->text(), QStringLiteral("1"));
    QVERIFY(controlsPlaced(*mw));

    mw->saveFlashcardsAction->trigger();
    const Deck saved = readDeckFile(deckFile);
    QCOMPARE(saved, *mw->flashcards);
    QCOMPARE(saved[0][CardField::RightCount], QStringLiteral("1"));
    QCOMPARE(saved[1][CardField::WrongCount], QStringLiteral("1"));

    // Opened again, the counts show in the LIST table and the score line.
    open();
    QCOMPARE(mw->TabList_Panel->item(0, CardField::RightCount)->text(), QStringLiteral("1"));
    QCOMPARE(mw->Label2->text(), QStringLiteral("Card no:1 | unshown:1/3  | right:1 | wrong:0 | score: 100% "));
}

void StudyWindowTest::keysActOnlyWhileNextHasTheFocus()
{
    QApplication::setActiveWindow(mw.get());
    open();
    QTest::mouseClick(nextButton(*mw), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), nextButton(*mw));
    QTest::mouseClick(mw->Button1, Qt::LeftButton); // counts, and takes the focus
    QCOMPARE(QApplication::focusWidget(), mw->Button1);

    // These keys go to Button1, not NEXT, so nothing moves: q1 stays shown and card 1 keeps a
    // right count of 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    QCOMPARE(shownText(*mw), QStringLiteral("q1"));
    QCOMPARE(count(*mw, 0, CardField::RightCount), QStringLiteral("1"));
    QCOMPARE(count(*mw, 1, CardField::RightCount), QStringLiteral("0"));
}

void StudyWindowTest::repeatedOpensAndHelp()
{
    // Each pass leaves HELP current, and every Open must bring back the first tab.
    for (int opens = 0; opens < 3; ++opens) {
        if (QTabWidget* tabs = studyTabs(*mw))
            tabs->setCurrentIndex(2); // HELP before the next Open
        open();
        QCOMPARE(studyTabs(*mw)->currentIndex(), 0);
        QVERIFY(controlsPlaced(*mw));
    }
    QTest::mouseClick(nextButton(*mw), Qt::LeftButton);
    QTest::mouseClick(mw->Button1, Qt::LeftButton);
    QCOMPARE(count(*mw, 0, CardField::RightCount), QStringLiteral("1"));

    // Help takes the tabs' place; the controls stay and RIGHT counts nothing.
    QTest::mouseClick(nextButton(*mw), Qt::LeftButton);
    mw->helpAction->trigger();
    QApplication::processEvents();
    // With help showing, these clicks must leave card 1's counts at 0, so the save below writes
    // them unchanged.
    QTest::mouseClick(mw->Button1, Qt::LeftButton);
    QTest::mouseClick(mw->Button2, Qt::LeftButton);
    QVERIFY(controlsPlaced(*mw));
    QCOMPARE(count(*mw, 1, CardField::RightCount), QStringLiteral("0"));
    QCOMPARE(count(*mw, 1, CardField::WrongCount), QStringLiteral("0"));
    mw->resize(800, 600);
    mw->saveFlashcardsAction->trigger();
    QCOMPARE(readDeckFile(deckFile), *mw->flashcards);

    // This reopen reads the file just saved and must start again at q0 on the first tab.
    open();
    QCOMPARE(studyTabs(*mw)->currentIndex(), 0);
    QCOMPARE(shownText(*mw), QStringLiteral("q0"));
}

QTEST_MAIN(StudyWindowTest)
#include "StudyWindowTest.moc"
