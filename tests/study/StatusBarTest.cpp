#include "StudyFixture.h"

#include "shell/ElidingLabel.h"
#include "shell/Seam.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include <memory>

// The status bar at the start sizes a screen gives: its texts are whole,
// or visibly shortened and whole in a tool tip; never cut without a sign.
class StatusBarTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    std::unique_ptr<MainWindow> mw;

    // The study view with the deck and score lines of a deck of `cards`
    // (only their texts matter here, so the deck itself stays small).
    void study(QSize screen, int cards)
    {
        mw = std::make_unique<MainWindow>(screen.width(), screen.height());
        mw->statusbar->clearMessage(); // "Ready" is gone by the time a deck is open
        mw->Label1->setText(QStringLiteral("LOADED %1 cards from: Spanish verbs |").arg(cards));
        showDeck(*mw, deckOf(3));
        mw->Label2->setText(
            QStringLiteral("Card no:1 | unshown:%1/%1  | right:0 | wrong:0 | score: N/A % ").arg(cards));
        settle();
    }

    void settle()
    {
        QApplication::processEvents();
        mw->statusbar->layout()->activate();
    }

    static QString toolTipOf(QWidget* widget)
    {
        // The tip of a label asked before is put away at once, not after
        // its fading delay, so that it is not taken for this one's.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel"))
                top->hide();
        }
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    static void addSizes()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("whole");
        QTest::newRow("960x540, 6 cards") << QSize(1920, 1080) << 6 << true;
        QTest::newRow("960x540, 100,000 cards") << QSize(1920, 1080) << 100000 << false;
        QTest::newRow("682x368, 6 cards") << QSize(1365, 737) << 6 << false;
        QTest::newRow("682x368, 100,000 cards") << QSize(1365, 737) << 100000 << false;
    }

private slots:
    void initTestCase() { Seam::Testing::intercept(); }

    void cleanup() { mw.reset(); }

    void linesFitOrShowAnEllipsis_data() { addSizes(); }

    void linesFitOrShowAnEllipsis()
    {
        QFETCH(QSize, screen);
        QFETCH(int, cards);
        QFETCH(bool, whole);
        study(screen, cards);
        QVERIFY(controlsPlaced(*mw));

        bool shortened = false;
        for (QLabel* line : {mw->Label1, mw->Label2}) {
            auto* label = qobject_cast<ElidingLabel*>(line);
            QVERIFY(label);
            const QString shown = label->shownText();
            // What is drawn fits the label.
            QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(), qPrintable(shown));
            if (shown == label->text()) {
                QCOMPARE(toolTipOf(label), QString());
                continue;
            }
            shortened = true;
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            QCOMPARE(toolTipOf(label), label->text());
        }
        QCOMPARE(!shortened, whole);

        // The buttons and the tolerance field stay whole, inside the bar.
        for (QWidget* control : {static_cast<QWidget*>(mw->Button1), static_cast<QWidget*>(mw->Button2),
                 static_cast<QWidget*>(mw->AdjustmentWidgetLabel)})
            QVERIFY2(control->width() >= control->sizeHint().width(), control->metaObject()->className());
        QCOMPARE(mw->AdjustmentWidget->width(), 30);
        QVERIFY(mw->AdjustmentWidget->geometry().right() < mw->statusbar->width());
    }

    // Short of room, the deck line gives way first, and the score line's
    // counts stay whole down to the smallest start size.
    void deckLineGivesWayFirst_data() { addSizes(); }

    void deckLineGivesWayFirst()
    {
        QFETCH(QSize, screen);
        QFETCH(int, cards);
        study(screen, cards);
        const QString counts = QStringLiteral("| right:1 | wrong:2 | score: 33.33333333333333% ");
        const QString line = QStringLiteral("Card no:%1 | unshown:%1/%1  ").arg(cards) + counts;
        mw->Label2->setText(line);
        settle();

        auto* deckLine = qobject_cast<ElidingLabel*>(mw->Label1);
        auto* scoreLine = qobject_cast<ElidingLabel*>(mw->Label2);
        QCOMPARE(scoreLine->text(), line);
        QVERIFY2(scoreLine->shownText().endsWith(counts), qPrintable(scoreLine->shownText()));
        QVERIFY(
            scoreLine->fontMetrics().horizontalAdvance(scoreLine->shownText()) <= scoreLine->contentsRect().width());
        if (scoreLine->shownText() != line)
            QCOMPARE(deckLine->shownText(), QString(QChar(0x2026)));
        // With the room it needs, the score line is whole.
        if (mw->statusbar->width() >= 900 && cards < 1000)
            QCOMPARE(scoreLine->shownText(), line);
    }

    void messageShowsWholeAtTheLeft_data() { addSizes(); }

    void messageShowsWholeAtTheLeft()
    {
        QFETCH(QSize, screen);
        QFETCH(int, cards);
        QFETCH(bool, whole);
        study(screen, cards);

        mw->createFlashcardsAction->trigger(); // cancelled
        const QString message = mw->statusbar->currentMessage();
        QCOMPARE(message, QStringLiteral("No file selected"));
        // The message is drawn from the bar's left edge up to the first
        // permanent control, at once: a long command may keep the event
        // loop away.
        QVERIFY2(mw->Label1->geometry().left() - 8 >= mw->statusbar->fontMetrics().horizontalAdvance(message),
            qPrintable(QString::number(mw->Label1->geometry().left())));
        QVERIFY(controlsPlaced(*mw));

        // Once the message goes, the lines take their room back.
        mw->statusbar->clearMessage();
        settle();
        const auto isWhole
            = [](QLabel* label) { return qobject_cast<ElidingLabel*>(label)->shownText() == label->text(); };
        QCOMPARE(isWhole(mw->Label1) && isWhole(mw->Label2), whole);
    }
};

QTEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
