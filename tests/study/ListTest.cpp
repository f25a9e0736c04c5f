#include "StudyFixture.h"

#include "shell/Seam.h"
#include "support/TestWorkspace.h"
#include "tabs/TabDrill.h"
#include "tabs/TabList.h"

#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QTableWidgetItem*)

namespace {

QString tableStyle(int pixels)
{
    return QStringLiteral("font:%1px; Arial; color: blue; background-color: White; border-style: solid; "
                          "border-color: blue; border-width: 0px; text-align: left;")
        .arg(pixels);
}

// Texts that wrap, break, repeat, widen a column or need another font, on
// more rows than the column fit reads.
Deck variedDeck()
{
    const QStringList scripts{QString::fromUtf8("\u5b66\u4e60"), QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627"),
        QString::fromUtf8("\u0928\u092e\u0938\u094d\u0924\u0947"),
        QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442"), QString::fromUtf8("\U0001F600 smile")};
    Deck deck;
    for (int i = 0; i < 3000; ++i) {
        QString question = QStringLiteral("Question %1").arg(i % 40);
        if (i % 7 == 0)
            question += QStringLiteral("\nwith a second paragraph");
        if (i % 11 == 0)
            question = QStringLiteral("a long question that has to wrap within the width of its column %1").arg(i);
        if (i % 17 == 0)
            question = QString::fromUtf8("\u00bfC\u00f3mo se dice \"%1\" en espa\u00f1ol? ").arg(i).repeated(1 + i % 5);
        if (i == 1100)
            question = QStringLiteral("a question beyond the first thousand rows, wider than any other in its column");
        QString answer = QStringLiteral("answer %1").arg(i % 50);
        if (i % 13 == 0)
            answer = scripts[(i / 13) % scripts.size()] + QStringLiteral(" %1").arg(i);
        if (i % 19 == 0)
            answer = QStringLiteral("word ").repeated(20 + i % 60) + scripts[i % scripts.size()];
        if (i % 23 == 0)
            answer = QString::fromUtf8("\u0441\u043b\u043e\u0432\u043e ").repeated(10 + i % 40)
                + QString::fromUtf8("\u00ab\u043a\u043e\u043d\u0435\u0446\u00bb.");
        deck.push_back(
            Card{question, answer, QString::number(i % 4), i % 9 == 0 ? QStringLiteral(" 12 ") : QStringLiteral("0"),
                i % 5 == 0 ? QStringLiteral("C:\\decks\\Quillory_images\\verbs.flashcards_images\\image%1.jpeg").arg(i)
                           : QString()});
    }
    return deck;
}

// The table as the standard fit leaves it, one size step after another.
std::unique_ptr<QTableWidget> standardTable(const Deck& deck)
{
    auto table = std::make_unique<QTableWidget>(int(deck.size()), 5);
    table->setHorizontalHeaderLabels({"QUESTION", "ANSWER", "RIGHT", "WRONG", "IMAGE"});
    table->setStyleSheet(QStringLiteral("font:20px; Arial; color: blue; background-color: White;  border-style: solid; "
                                        "border-color: blue; border-width: 0px; text-align: left;"));
    for (size_t i = 0; i < deck.size(); ++i) {
        for (int j = 0; j < 5; ++j)
            table->setItem(int(i), j, new QTableWidgetItem(deck[i][size_t(j)]));
    }
    return table;
}

void standardRestyle(QTableWidget& table, int pixels)
{
    table.setStyleSheet(tableStyle(pixels));
    table.resizeRowsToContents();
    table.resizeColumnsToContents();
}

// The standard table after the slider gave it the font sizes `pixels`, one
// after another.
std::unique_ptr<QTableWidget> standardTableAfter(const Deck& deck, std::initializer_list<int> pixels)
{
    auto table = standardTable(deck);
    for (int size : pixels)
        standardRestyle(*table, size);
    return table;
}

void compareSizes(const QTableWidget& actual, const QTableWidget& expected)
{
    for (int column = 0; column < 5; ++column)
        QCOMPARE(actual.columnWidth(column), expected.columnWidth(column));
    for (int row = 0; row < expected.rowCount(); ++row) {
        if (actual.rowHeight(row) != expected.rowHeight(row))
            QFAIL(qPrintable(QStringLiteral("row %1: %2 instead of %3")
                                 .arg(row)
                                 .arg(actual.rowHeight(row))
                                 .arg(expected.rowHeight(row))));
    }
}

}

class ListTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    std::unique_ptr<MainWindow> mw;

    QTableWidget* table() { return mw->TabList_Panel; }
    QSlider* slider() { return studyTabs(*mw)->widget(1)->findChild<QSlider*>(); }

    // What an editor does when the user confirms a typed text.
    void type(int row, int column, const QString& text)
    {
        table()->model()->setData(table()->model()->index(row, column), text);
    }

private slots:
    void initTestCase()
    {
        Seam::Testing::intercept();
        qRegisterMetaType<QTableWidgetItem*>();
    }
    void init() { mw = std::make_unique<MainWindow>(1920, 1040); }
    void cleanup() { mw.reset(); }

    void buildFitsAsTheStandardFitDoes();
    void listWhileFillingShowsTheRowsSoFar();
    void rowsFilledLaterReachTheView();
    void sliderMovedRightAfterTheBuildFitsAsTheStandardFitDoes();
    void scoresWhileFillingLandOnce();
    void hugeTextsAreMeasuredByTheirStart();
    void linesOfPlainTextFitAsTheStandardFitDoes();
    void cutCountsCharacters();
    void cellsOpenedWhileFillingHoldTheirText();
    void columnsFitWhereTheViewStands();
    void refusedEditsArePutBackSilently_data();
    void refusedEditsArePutBackSilently();
    void editsAreStoredAsTyped_data();
    void editsAreStoredAsTyped();
    void aTypedCountIsNormalisedByTheNextAnswer();
    void emptyDeckGivesAnEmptyTable();
};

void ListTest::buildFitsAsTheStandardFitDoes()
{
    const Deck deck = variedDeck();
    showDeck(*mw, deck);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    QCOMPARE(*mw->flashcards, deck);

    QCOMPARE(slider()->value(), 14);
    QCOMPARE(table()->styleSheet(), tableStyle(14));
    QCOMPARE(table()->font().pixelSize(), 14);
    QCOMPARE(table()->rowCount(), int(deck.size()));
    QStringList headers;
    for (int column = 0; column < table()->columnCount(); ++column)
        headers << table()->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, QStringList({"QUESTION", "ANSWER", "RIGHT", "WRONG", "IMAGE"}));
    for (int column = 0; column < 5; ++column)
        QCOMPARE(table()->item(7, column)->text(), deck[7][size_t(column)]);

    const auto expected = standardTable(deck);
    standardRestyle(*expected, 11);
    standardRestyle(*expected, 14);
    compareSizes(*table(), *expected);
    QVERIFY(table()->rowHeight(7) > table()->rowHeight(1)); // two paragraphs

    // A later change of the slider fits the same way.
    slider()->setValue(12);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    standardRestyle(*expected, 12);
    compareSizes(*table(), *expected);
}

void ListTest::listWhileFillingShowsTheRowsSoFar()
{
    const Deck deck = variedDeck();
    showDeck(*mw, deck);
    QVERIFY(!TabList::fillingDone());
    studyTabs(*mw)->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    QCoreApplication::processEvents();

    // Rows with items come first, each holding its card's texts.
    int filled = 0;
    while (filled < table()->rowCount() && table()->item(filled, 0))
        ++filled;
    QVERIFY(filled >= 1000);
    for (int row = 0; row < table()->rowCount(); ++row) {
        for (int column = 0; column < 5; ++column) {
            const QTableWidgetItem* item = table()->item(row, column);
            if (row < filled)
                QCOMPARE(item->text(), deck[size_t(row)][size_t(column)]);
            else
                QVERIFY(!item);
        }
    }

    // A slider move while rows are still being fitted ends as after the
    // whole build.
    slider()->setValue(12);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    const auto expected = standardTableAfter(deck, {11, 14, 12});
    compareSizes(*table(), *expected);
}

// A large deck's columns are fitted after the build: a slider move before
// that ends as one after the whole build.
// Rows filled after the LIST is on show are announced to the view (so that
// it repaints them), every cell of them.
void ListTest::rowsFilledLaterReachTheView()
{
    showDeck(*mw, variedDeck());
    studyTabs(*mw)->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    std::vector<bool> announced(size_t(table()->rowCount()), false);
    connect(table()->model(), &QAbstractItemModel::dataChanged, this,
        [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            if (topLeft.column() == 0 && bottomRight.column() == 4) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    announced[size_t(row)] = true;
            }
        });
    int first = 0;
    while (table()->item(first, 0))
        ++first;
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    for (int row = first; row < table()->rowCount(); ++row)
        QVERIFY2(announced[size_t(row)], qPrintable(QString::number(row)));
}

void ListTest::sliderMovedRightAfterTheBuildFitsAsTheStandardFitDoes()
{
    const Deck deck = variedDeck();
    showDeck(*mw, deck);
    slider()->setValue(12);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    const auto expected = standardTableAfter(deck, {11, 14, 12});
    compareSizes(*table(), *expected);
}

// RIGHT and WRONG on a card whose row has no items yet count in the deck
// alone; the row then gets the count from the deck: once in each.
void ListTest::scoresWhileFillingLandOnce()
{
    mw->AdjustmentWidget->setText(QString());
    showDeck(*mw, deckOf(3000));
    QVERIFY(!table()->item(2500, CardField::RightCount));
    QSignalSpy checks(table(), &QTableWidget::itemChanged);

    nextButton(*mw)->click();
    mw->Button1->click(); // card 0, a row that has its items
    QCOMPARE(checks.count(), 1);
    TabDrill::Update(2500, CardField::RightCount);
    TabDrill::Update(2500, CardField::WrongCount);
    QCOMPARE(checks.count(), 1);
    QCOMPARE(count(*mw, 2500, CardField::RightCount), QStringLiteral("1"));

    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    QCOMPARE(checks.count(), 1); // filling is no edit
    for (const auto& [row, column] : {std::pair(0, CardField::RightCount), std::pair(2500, CardField::RightCount),
             std::pair(2500, CardField::WrongCount)}) {
        QCOMPARE(count(*mw, row, column), QStringLiteral("1"));
        QCOMPARE(table()->item(row, column)->text(), QStringLiteral("1"));
    }
    QCOMPARE(mw->Label2->text().section(QLatin1Char('|'), 1, 1), QStringLiteral(" unshown:2998/3000  "));
}

// A text beyond 4,096 characters is measured by its first 4,096: a deck of
// such texts shared by every field is made in seconds, with every text whole
// in the table, and fitted as its cut texts would be.
void ListTest::hugeTextsAreMeasuredByTheirStart()
{
    const QString huge = QStringLiteral("palabra ").repeated(8192);
    const QString cut = huge.left(4096);
    showDeck(*mw, Deck(1100, Card{huge, huge, huge, huge, huge}));
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    for (int column = 0; column < 5; ++column)
        QCOMPARE(table()->item(1099, column)->text(), huge);

    showDeck(*mw, Deck(3, Card{huge, QStringLiteral("a"), cut, huge, QString()}));
    const auto expected = standardTableAfter(Deck(3, Card{cut, QStringLiteral("a"), cut, cut, QString()}), {11, 14});
    compareSizes(*table(), *expected);
}

// Texts of several short lines, in Latin, Greek or Cyrillic letters, get the
// height of as many lines without a layout of their own; empty lines, wide
// lines, combining marks and other scripts take one.
void ListTest::linesOfPlainTextFitAsTheStandardFitDoes()
{
    const QStringList texts{QStringLiteral("one\ntwo"), QStringLiteral("a\nb\nc\nd\ne"),
        QStringLiteral("before\n\nafter"), QStringLiteral("last line\n"), QStringLiteral("\nfirst line"),
        QStringLiteral("short\n") + QStringLiteral("a line too long for its column ").repeated(8),
        QString::fromUtf8("stra\u00dfe\n\u00e9t\u00e9"), QString::fromUtf8("\u5b66\n\u4e60"),
        QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442\n\u03bb\u03cc\u03b3\u03bf\u03c2"),
        QString::fromUtf8("Stra\u00dfe \u0438 \u0434\u043e\u043c, \u03b8\u03ac\u03bb\u03b1\u03c3\u03c3\u03b1"),
        QString::fromUtf8("e\u0301te\u0301\nt\u0361s"), QStringLiteral("tab\tinside\nit")};
    Deck deck;
    for (const QString& text : texts)
        deck.push_back(Card{text, QStringLiteral("word"), QStringLiteral("0"), QStringLiteral("0"), QString()});
    // The widest question makes the column wide: the others fit well inside.
    deck.push_back(
        Card{QStringLiteral("x").repeated(120), QString(), QStringLiteral("0"), QStringLiteral("0"), QString()});
    showDeck(*mw, deck);
    const auto expected = standardTableAfter(deck, {11, 14});
    compareSizes(*table(), *expected);
    QVERIFY(table()->rowHeight(1) > table()->rowHeight(0));
}

// The cut counts characters: an emoji is one, as everywhere else.
void ListTest::cutCountsCharacters()
{
    const QString emoji = QString::fromUtf8("\U0001F600");
    showDeck(*mw, deckOf(1));
    const auto* delegate = qobject_cast<QStyledItemDelegate*>(table()->itemDelegate());
    QVERIFY(delegate);
    const auto shown = [delegate](const QString& text) { return delegate->displayText(text, QLocale()); };
    QCOMPARE(shown(emoji.repeated(3000)), emoji.repeated(3000));
    QCOMPARE(shown(emoji.repeated(4096)), emoji.repeated(4096));
    QCOMPARE(shown(emoji.repeated(5000)), emoji.repeated(4096) + QChar(0x2026));
    QCOMPARE(shown(QLatin1Char('a') + emoji.repeated(4096)), QLatin1Char('a') + emoji.repeated(4095) + QChar(0x2026));
}

// A cell of a row the table has not reached yet, opened by F2 and left
// without typing, holds and keeps its card's text.
void ListTest::cellsOpenedWhileFillingHoldTheirText()
{
    Deck deck = deckOf(3000);
    deck[2999] = Card{QStringLiteral("last question"), QStringLiteral("last answer"), QStringLiteral("3"),
        QStringLiteral("1"), QStringLiteral("C:\\pictures\\cat.jpeg")};
    showDeck(*mw, deck);
    QVERIFY(!table()->item(2999, 0));
    for (int column = 0; column < 5; ++column) {
        table()->setCurrentCell(2999, column);
        QTest::keyClick(table(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(table()->indexWidget(table()->model()->index(2999, column)));
        QVERIFY(editor);
        QCOMPARE(editor->text(), deck[2999][size_t(column)]);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(table()->item(2999, column)->text(), deck[2999][size_t(column)]);
    }
    QCOMPARE(*mw->flashcards, deck);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    QCOMPARE(*mw->flashcards, deck);
    for (int column = 0; column < 5; ++column)
        QCOMPARE(table()->item(2999, column)->text(), deck[2999][size_t(column)]);
}

// Wherever the view stands, a change of the font size leaves the columns as
// the standard fit leaves them, in a table of the same size standing there.
void ListTest::columnsFitWhereTheViewStands()
{
    const Deck deck = variedDeck();
    showDeck(*mw, deck);
    const auto expected = standardTableAfter(deck, {11, 14});
    studyTabs(*mw)->setCurrentIndex(1);
    mw->show();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    expected->resize(table()->size());
    expected->show();
    QVERIFY(QTest::qWaitForWindowExposed(expected.get()));
    QCOMPARE(expected->viewport()->size(), table()->viewport()->size());
    for (QTableWidget* view : {table(), expected.get()})
        view->verticalScrollBar()->setValue(2700);
    QCoreApplication::processEvents();

    slider()->setValue(12);
    standardRestyle(*expected, 12);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    QCOMPARE(table()->verticalScrollBar()->value(), expected->verticalScrollBar()->value());
    compareSizes(*table(), *expected);

    QCoreApplication::processEvents();
    slider()->setFocus();
    QTest::keyClick(slider(), Qt::Key_PageUp);
    QCOMPARE(slider()->value(), 22);
    standardRestyle(*expected, 22);
    QTRY_VERIFY_WITH_TIMEOUT(TabList::fillingDone(), 60000);
    QCOMPARE(table()->verticalScrollBar()->value(), expected->verticalScrollBar()->value());
    compareSizes(*table(), *expected);
}

void ListTest::refusedEditsArePutBackSilently_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::newRow("word in RIGHT") << int(CardField::RightCount) << "three";
    QTest::newRow("RIGHT emptied") << int(CardField::RightCount) << "";
    QTest::newRow("fraction in WRONG") << int(CardField::WrongCount) << "1.5";
    QTest::newRow("double underscore in WRONG") << int(CardField::WrongCount) << "1__2";
}

void ListTest::refusedEditsArePutBackSilently()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    Deck deck = deckOf(3);
    deck[1][size_t(column)] = QStringLiteral("4");
    showDeck(*mw, deck);
    QSignalSpy checks(table(), &QTableWidget::itemChanged);

    type(1, column, typed);
    QCOMPARE(checks.count(), 1); // the put-back ran no second check
    QCOMPARE(table()->item(1, column)->text(), QStringLiteral("4"));
    QCOMPARE(*mw->flashcards, deck);
    QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());
}

void ListTest::editsAreStoredAsTyped_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::newRow("blanks around a count") << int(CardField::WrongCount) << " 12 ";
    QTest::newRow("negative count") << int(CardField::RightCount) << "-2";
    QTest::newRow("plus and underscore") << int(CardField::RightCount) << "+1_000";
    QTest::newRow("question emptied") << int(CardField::Question) << "";
    QTest::newRow("answer with two lines") << int(CardField::Answer) << "one\ntwo";
    QTest::newRow("picture path") << int(CardField::PicturePath) << "C:\\pictures\\cat.jpeg";
    QTest::newRow("picture path emptied") << int(CardField::PicturePath) << "";
}

void ListTest::editsAreStoredAsTyped()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    Deck deck = deckOf(3);
    deck[2][CardField::PicturePath] = QStringLiteral("C:\\pictures\\dog.jpeg");
    showDeck(*mw, deck);

    type(2, column, typed);
    deck[2][size_t(column)] = typed;
    QCOMPARE(*mw->flashcards, deck);
    // Cells of equal texts start out sharing their data: only the edited one
    // changes.
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(table()->item(row, c)->text(), deck[size_t(row)][size_t(c)]);
    }
}

void ListTest::aTypedCountIsNormalisedByTheNextAnswer()
{
    mw->AdjustmentWidget->setText(QString());
    showDeck(*mw, deckOf(2));
    type(0, CardField::WrongCount, QStringLiteral(" 12 "));

    nextButton(*mw)->click();
    QCOMPARE(mw->Label2->text(), QStringLiteral("Card no:1 | unshown:1/2  | right:0 | wrong:12 | score: 0.0% "));
    mw->Button2->click();
    QCOMPARE(count(*mw, 0, CardField::WrongCount), QStringLiteral("13"));
    QCOMPARE(table()->item(0, CardField::WrongCount)->text(), QStringLiteral("13"));
}

void ListTest::emptyDeckGivesAnEmptyTable()
{
    mw->flashcards = Deck();
    std::unique_ptr<QFrame> panel(TabList::Main(*mw));
    QCOMPARE(mw->TabList_Panel->rowCount(), 0);
    QCOMPARE(mw->TabList_Panel->columnCount(), 5);
}

QTEST_MAIN(ListTest)
#include "ListTest.moc"
