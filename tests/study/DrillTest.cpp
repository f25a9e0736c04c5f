/*
 * Drives the study tabs of MainWindow through their widgets. showDeck builds DRILL, LIST and HELP
 * tabs over a deck. Key clicks on the NEXT button and clicks on Button1 (right) and Button2
 * (wrong) step the drill. Each test then checks what it leaves behind: the text on show, the
 * counts in mw->flashcards and in the LIST table, the score line in Label2, the picture label and
 * the font slider. init and cleanup give each test function a fresh 1920 by 1040 window, so
 * nothing carries over between them, while the seed and the Seam interception are set once.
 */
#include "StudyFixture.h"

#include "drill/CardSelection.h"
#include "shell/Seam.h"
#include "support/TestWorkspace.h"
#include "tabs/TabHelp.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

#include <memory>

class DrillTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    // Recreated in init and destroyed in cleanup, unlike workspace, which lives as long as the
    // test object.
    std::unique_ptr<MainWindow> mw;

private slots:
    void initTestCase()
    {
        // Lets message boxes be collected and read back with takeMessageBoxes, as pictures does.
        Seam::Testing::intercept();
        My::Testing::seedRandom(7);
    }
    void init() { mw = std::make_unique<MainWindow>(1920, 1040); }
    void cleanup() { mw.reset(); }

    void buildShowsCardZeroAndPlacesTheControls();
    void keysOnNext_data();
    void keysOnNext();
    void rightAndWrongCountOnlyAnAnswer();
    void everyOpenConnectsTheButtonsAfresh();
    void afterHelpRightAndWrongDoNothing();
    void pictures();
    void deckWithoutPicturesHasNoPictureRow();
    void sliderRestylesAtOnce();
    void textsShowAsWritten_data();
    void textsShowAsWritten();
    void hugeTextsShowTheirStart();
};

void DrillTest::buildShowsCardZeroAndPlacesTheControls()
{
    // Card 0 has the best score and the tolerance admits no other card: the
    // first card is card 0 all the same.
    Deck deck{card(QStringLiteral("first\nline two"), QStringLiteral("9")), card(QStringLiteral("q1"))};
    mw->AdjustmentWidget->setText(QStringLiteral("0"));
    mw->Label1->setText(QStringLiteral("LOADED 2 cards from: test |"));
    showDeck(*mw, deck);

    QTabWidget* tabs = studyTabs(*mw);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("DRILL"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("LIST"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("HELP"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(shownText(*mw), QStringLiteral("first\nline two"));
    QCOMPARE(mw->r, 0);
    // "unshown:1/2" counts card 1, still at 0/0; right:9 and 100% are card 0's own counts.
    QCOMPARE(mw->Label2->text(), QStringLiteral("Card no:1 | unshown:1/2  | right:9 | wrong:0 | score: 100% "));
    QVERIFY(controlsPlaced(*mw));

    // A second build over another deck, with LIST current before it: DRILL
    // again, the controls still once each, the tolerance as typed.
    tabs->setCurrentIndex(1);
    mw->statusbar->showMessage(QStringLiteral("a passing message"));
    showDeck(*mw, deckOf(3));
    QCOMPARE(studyTabs(*mw)->currentIndex(), 0);
    // The rebuild keeps the tolerance text "0" as typed instead of resetting it.
    QCOMPARE(mw->AdjustmentWidget->text(), QStringLiteral("0"));
    QCOMPARE(mw->Label2->text(), QStringLiteral("Card no:1 | unshown:3/3  | right:0 | wrong:0 | score: N/A % "));
    QVERIFY(controlsPlaced(*mw));
}

void DrillTest::keysOnNext_data()
{
    // With answerFirst, Return is pressed once first, so the key under test meets an answer rather
    // than a question.
    QTest::addColumn<bool>("answerFirst");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");

    const int none = Qt::NoModifier;
    // Deck order is used, so moving on from card 0 shows q1; only Return, R and W, with or without
    // Shift, act, and the other keys leave q0 or its answer on show.
    QTest::newRow("Return on a question shows its answer") << false << int(Qt::Key_Return) << none << "q0 answer"
                                                           << "0"
                                                           << "0";
    QTest::newRow("Return on an answer moves on uncounted") << true << int(Qt::Key_Return) << none << "q1"
                                                            << "0"
                                                            << "0";
    QTest::newRow("R on an answer") << true << int(Qt::Key_R) << none << "q1"
                                    << "1"
                                    << "0";
    QTest::newRow("Shift+R on an answer") << true << int(Qt::Key_R) << int(Qt::ShiftModifier) << "q1"
                                          << "1"
                                          << "0";
    QTest::newRow("W on an answer") << true << int(Qt::Key_W) << none << "q1"
                                    << "0"
                                    << "1";
    QTest::newRow("R on a question") << false << int(Qt::Key_R) << none << "q0"
                                     << "0"
                                     << "0";
    QTest::newRow("W on a question") << false << int(Qt::Key_W) << none << "q0"
                                     << "0"
                                     << "0";
    QTest::newRow("Space") << false << int(Qt::Key_Space) << none << "q0"
                           << "0"
                           << "0";
    QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "q0"
                                  << "0"
                                  << "0";
    QTest::newRow("another letter on an answer") << true << int(Qt::Key_X) << none << "q0 answer"
                                                 << "0"
                                                 << "0";
}

void DrillTest::keysOnNext()
{
    QFETCH(bool, answerFirst);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(QString, right);
    QFETCH(QString, wrong);

    // An empty tolerance makes the session go through the deck in order, so the card after q0 is
    // q1.
    mw->AdjustmentWidget->setText(QString()); // deck order
    showDeck(*mw, deckOf(3));
    My::QPushButton* next = nextButton(*mw);
    if (answerFirst)
        QTest::keyClick(next, Qt::Key_Return);

    QTest::keyClick(next, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shownText(*mw), shown);
    QCOMPARE(count(*mw, 0, CardField::RightCount), right);
    QCOMPARE(count(*mw, 0, CardField::WrongCount), wrong);
    // The LIST row of card 0 must show the same counts as the deck straight after the key.
    QCOMPARE(mw->TabList_Panel->item(0, CardField::RightCount)->text(), right);
    QCOMPARE(mw->TabList_Panel->item(0, CardField::WrongCount)->text(), wrong);
}

void DrillTest::rightAndWrongCountOnlyAnAnswer()
{
    mw->AdjustmentWidget->setText(QString());
    Deck deck = deckOf(3);
    // Card 1 starts at 2/0, so the score line of the next card shows a nonzero right.
    deck[1][CardField::RightCount] = QStringLiteral("2");
    showDeck(*mw, deck);
    const QString lineOnQuestion = mw->Label2->text();

    // On a question both buttons are ignored: the text, the line and the whole deck stay as they
    // were.
    mw->Button1->click();
    mw->Button2->click();
    QCOMPARE(shownText(*mw), QStringLiteral("q0"));
    QCOMPARE(mw->Label2->text(), lineOnQuestion);
    QCOMPARE(*mw->flashcards, deck);

    nextButton(*mw)->click();
    QCOMPARE(shownText(*mw), QStringLiteral("q0 answer"));
    mw->Button1->click();
    QCOMPARE(count(*mw, 0, CardField::RightCount), QStringLiteral("1"));
    QCOMPARE(mw->TabList_Panel->item(0, CardField::RightCount)->text(), QStringLiteral("1"));
    // The line now belongs to the next card; the card just scored shows its
    // new score only when it comes up again.
    QCOMPARE(shownText(*mw), QStringLiteral("q1"));
    // "unshown:1/3" now counts card 2 only, since card 0 is at 1/0 and card 1 at 2/0.
    QCOMPARE(mw->Label2->text(), QStringLiteral("Card no:2 | unshown:1/3  | right:2 | wrong:0 | score: 100% "));
    QVERIFY(controlsPlaced(*mw));

    nextButton(*mw)->click();
    mw->Button2->click();
    QCOMPARE(count(*mw, 1, CardField::WrongCount), QStringLiteral("1"));
    // Button2 on card 1's answer makes it 2/1 and moves to card 3, still at 0/0, so "unshown:"
    // stays at 1/3.
    QCOMPARE(mw->Label2->text(), QStringLiteral("Card no:3 | unshown:1/3  | right:0 | wrong:0 | score: N/A % "));
}

void DrillTest::everyOpenConnectsTheButtonsAfresh()
{
    // Three builds in a row: a count of 1 after a single click shows that Button1 is not handled
    // once for each earlier build.
    for (int open = 0; open < 3; ++open)
        showDeck(*mw, deckOf(2));
    nextButton(*mw)->click();
    mw->Button1->click();
    QCOMPARE(count(*mw, 0, CardField::RightCount), QStringLiteral("1"));
}

void DrillTest::afterHelpRightAndWrongDoNothing()
{
    showDeck(*mw, deckOf(2));
    nextButton(*mw)->click(); // an answer on show
    const Deck before = *mw->flashcards;
    const QString line = mw->Label2->text();

    // HELP replaces the central widget while the old tabs still wait for deletion.
    mw->SetCentralWidget(TabHelp::Main(*mw));
    mw->Button1->click(); // the old tabs are on their way out
    // Runs the deferred deletes, so the old tabs and their table are gone and the QPointer reads
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mw->TabList_Panel.isNull());
    mw->Button1->click();
    mw->Button2->click();
    // Neither the deck nor the line changes once the drill tabs are gone.
    QCOMPARE(*mw->flashcards, before);
    QCOMPARE(mw->Label2->text(), line);
    QVERIFY(controlsPlaced(*mw));

    // A new build takes the same scroll area over.
    QScrollArea* scrollArea = mw->TabDrill_ScrollArea;
    showDeck(*mw, deckOf(2));
    // The same QScrollArea object is moved into the new DRILL tab instead of being made anew.
    QCOMPARE(mw->TabDrill_ScrollArea, scrollArea);
    QVERIFY(studyTabs(*mw)->widget(0)->isAncestorOf(scrollArea));
    QCOMPARE(shownText(*mw), QStringLiteral("q0"));
}

void DrillTest::pictures()
{
    // A picture stored the Windows way, found below the deck's own folder; a
    // picture whose file has gone; a card without one.
    const QString deckFile = workspace.file(QStringLiteral("decks/verbs.flashcards"));
    // The file is placed at the same relative path,
    // Quillory_images/verbs.flashcards_images/image1.jpeg, under the folder that holds the deck
    // file.
    const QString folder = workspace.file(QStringLiteral("decks/Quillory_images/verbs.flashcards_images"));
    QVERIFY(QDir().mkpath(folder));
    // A 60 by 30 picture is two to one, so its scaled pixmap must be twice as wide as the label
    // height.
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder + QStringLiteral("/image1.jpeg"), "JPEG"));
    const Deck deck{card(QStringLiteral("q0"), "0", "0",
                        QStringLiteral("C:\\decks\\Quillory_images\\verbs.flashcards_images\\image1.jpeg")),
        card(QStringLiteral("q1"), "0", "0",
            QStringLiteral("C:\\decks\\Quillory_images\\verbs.flashcards_images\\image9.jpeg")),
        card(QStringLiteral("q2"))};
    mw->AdjustmentWidget->setText(QString());
    showDeck(*mw, deck, deckFile);

    // The picture row is a third of the window height, using integer division.
    const int height = mw->height() / 3;
    QCOMPARE(mw->label1_StyleSheet,
        QStringLiteral("min-height:%1;border-style: solid; border-color: red; border-width: 0px;").arg(height));
    QCOMPARE(mw->label1->styleSheet(), mw->label1_StyleSheet);
    auto* grid = qobject_cast<QGridLayout*>(studyTabs(*mw)->widget(0)->layout());
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), mw->label1.data());
    // The picture row and the text row share the height 3 to 2.
    QCOMPARE(grid->rowStretch(1), 3);
    QCOMPARE(grid->rowStretch(2), 2);
    QCOMPARE(mw->label1->pixmap(Qt::ReturnByValue).size(), QSize(2 * height, height));

    // Return twice: card 0's answer, then card 1 in deck order, whose picture file does not exist.
    QTest::keyClick(nextButton(*mw), Qt::Key_Return);
    QTest::keyClick(nextButton(*mw), Qt::Key_Return);
    QCOMPARE(shownText(*mw), QStringLiteral("q1"));
    QVERIFY(mw->label1->pixmap(Qt::ReturnByValue).isNull());
    // A missing picture leaves the label without a pixmap and raises no message box.
    QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());

    QTest::keyClick(nextButton(*mw), Qt::Key_Return);
    QTest::keyClick(nextButton(*mw), Qt::Key_Return);
    // Card 2 has no picture path, so the label holds a single blank and no pixmap.
    QCOMPARE(mw->label1->text(), QStringLiteral(" "));
    QVERIFY(mw->label1->pixmap(Qt::ReturnByValue).isNull());
}

void DrillTest::deckWithoutPicturesHasNoPictureRow()
{
    showDeck(*mw, deckOf(2));
    auto* grid = qobject_cast<QGridLayout*>(studyTabs(*mw)->widget(0)->layout());
    // Without pictures, row 0 holds the slider, row 1 is empty and the text sits in row 2, with no
    // stretch on either row.
    QCOMPARE(grid->itemAtPosition(0, 0)->widget()->metaObject()->className(), "QSlider");
    QVERIFY(!grid->itemAtPosition(1, 0));
    QCOMPARE(grid->itemAtPosition(2, 0)->widget(), mw->TabDrill_ScrollArea);
    QCOMPARE(grid->rowStretch(1), 0);
    QCOMPARE(grid->rowStretch(2), 0);
    QVERIFY(mw->label1->isHidden());
    QCOMPARE(mw->label1->text(), QStringLiteral(" "));

    // The picture label ends with its panel.
    const QPointer<QLabel> label1 = mw->label1;
    showDeck(*mw, deckOf(2));
    // Flushing the deferred deletes lets the QPointer show that the old label went with its panel.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(label1.isNull());
}

void DrillTest::sliderRestylesAtOnce()
{
    showDeck(*mw, deckOf(1));
    auto* slider = studyTabs(*mw)->widget(0)->findChild<QSlider*>();
    auto* text = mw->TabDrill_ScrollArea->widget();
    const QString style = QStringLiteral("font:%1px; Arial; text-align: left;padding: 5 10 5 10; border-style: solid; "
                                         "border-color: blue; border-width: 1px; min-height:20; min-width:5");
    // The drill text starts at 20 pixels, within a range of 10 to 200.
    QCOMPARE(slider->value(), 20);
    QCOMPARE(slider->minimum(), 10);
    QCOMPARE(slider->maximum(), 200);
    QCOMPARE(text->styleSheet(), style.arg(20));
    // setValue alone, with no event loop run, must already restyle the text and set its font to
    // 200 pixels.
    slider->setValue(200);
    QCOMPARE(text->styleSheet(), style.arg(200));
    QCOMPARE(text->font().pixelSize(), 200);
}

void DrillTest::textsShowAsWritten_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    // Each text holds something a rich-text reader would take as markup or collapse: < and >,
    // tags, an entity, a printf format, repeated blanks, an empty line or a tab.
    QTest::newRow("signs that look like tags") << "Which is true?\n2<3 and 5>4"
                                               << "2<3\nand 5>4";
    QTest::newRow("tags") << "Tom & Jerry\n<b>not bold</b>"
                          << "<i>x</i>";
    QTest::newRow("an entity") << "a &amp; b"
                               << "a\n&lt;";
    QTest::newRow("code") << "printf(\"%d\", a<b);\nprints what?"
                          << "1";
    QTest::newRow("blanks") << "  two  blanks\n\nand an empty line"
                            << "tab\there";
}

// Every character of a question or answer shows as written, a line break as
// a line break, in the label's own look.
void DrillTest::textsShowAsWritten()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    showDeck(*mw, Deck{Card{question, answer, QStringLiteral("0"), QStringLiteral("0"), QString()}});
    auto* label = qobject_cast<QLabel*>(mw->TabDrill_ScrollArea->widget());
    // Plain text means either PlainText, or AutoText on a text that Qt's guess does not take for
    // rich text.
    const auto shownAsPlainText = [label] {
        return label->textFormat() == Qt::PlainText
            || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    };
    QCOMPARE(label->text(), question);
    QVERIFY(shownAsPlainText());
    // The label keeps the slider's default of 20 pixels.
    QCOMPARE(label->font().pixelSize(), 20);
    QVERIFY(label->wordWrap());

    // Each line takes a line of its own.
    QLabel firstLine(question.section(QLatin1Char('\n'), 0, 0));
    firstLine.setWordWrap(true);
    firstLine.setStyleSheet(label->styleSheet());
    firstLine.ensurePolished();
    // At width 1000 the drill label is taller than the first line exactly when the question has a
    // line break.
    QCOMPARE(label->heightForWidth(1000) > firstLine.heightForWidth(1000), question.contains(QLatin1Char('\n')));

    nextButton(*mw)->click();
    QCOMPARE(label->text(), answer);
    QVERIFY(shownAsPlainText());
}

// A text far too long to read in a drill is shown by its start and an
// ellipsis, cut between characters, never inside one; the card keeps it whole.
void DrillTest::hugeTextsShowTheirStart()
{
    // page has exactly 16384 characters and shows whole, with no ellipsis.
    const QString page(16384, QLatin1Char('a'));
    // start is 16383 'b' plus one emoji: 16384 characters but 16385 UTF-16 units, so a cut by
    // units would split the emoji.
    const QString start = QString(16383, QLatin1Char('b')) + QString::fromUtf8("\U0001F600");
    // More than a million 'c' follow the start.
    const QString huge = start + QString(1 << 20, QLatin1Char('c'));
    showDeck(*mw, Deck{Card{page, huge, QStringLiteral("0"), QStringLiteral("0"), QString()}});
    QCOMPARE(shownText(*mw), page);

    nextButton(*mw)->click();
    // The answer shows as start plus an ellipsis: the cut falls after the emoji, not inside it.
    QCOMPARE(shownText(*mw), start + QChar(0x2026));
    // The deck keeps the whole answer, not the cut one.
    QCOMPARE(count(*mw, 0, CardField::Answer), huge);
}

// QTEST_MAIN gives the test a QApplication, which the widgets need.
QTEST_MAIN(DrillTest)
#include "DrillTest.moc"
