/*
 * Checks the HELP panel that TabHelp::Main builds: a horizontal font slider above a scroll area
 * whose word-wrapped label holds TabHelp::contents(). The tests check its defaults, that slider
 * moves restyle the label at once within 10 to 30, and that every new panel starts at 14 and
 * governs its own label. They also check that a panel built behind another tab fits its text like
 * a hand-built standard scroll area once it is shown.
 */
#include "shell/MainWindow.h"
#include "support/TestWorkspace.h"
#include "tabs/FontSizeSlider.h"
#include "tabs/TabHelp.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The exact stylesheet the label should carry at a given size; the tests compare it text for text.
QString labelStyle(int pixels)
{
    return QStringLiteral("font:%1px; color: black; background-color: White; border-style: solid; border-color: blue; "
                          "border-width: 1px; text-align: left;padding: 5px 10px 5px 10px;")
        .arg(pixels);
}

}

class HelpTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;
    std::unique_ptr<MainWindow> mw;

private slots:
    void init() { mw = std::make_unique<MainWindow>(1920, 1040); }
    void cleanup() { mw.reset(); }

    void panelShowsTheTextAt14Pixels();
    void sliderRestylesAtOnceBetween10And30();
    void everyPanelStartsAfresh();
    void panelBehindAnotherTabFitsItsTextOnceShown();
};

void HelpTest::panelShowsTheTextAt14Pixels()
{
    mw->SetCentralWidget(TabHelp::Main(*mw));
    QWidget* panel = mw->centralWidget();
    auto* slider = panel->findChild<QSlider*>();
    auto* scrollArea = panel->findChild<QScrollArea*>();
    auto* label = qobject_cast<QLabel*>(scrollArea->widget());

    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->value(), 14);
    QCOMPARE(slider->minimum(), 10);
    QCOMPARE(slider->maximum(), 30);
    // The vertical bar is always on and the horizontal one never, and the label is resized to the
    // viewport, so wrapped text scrolls only up and down.
    QCOMPARE(scrollArea->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(scrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(scrollArea->widgetResizable());
    QVERIFY(label->wordWrap());
    QCOMPARE(label->text(), TabHelp::contents());
    QCOMPARE(label->styleSheet(), labelStyle(14));
    QCOMPARE(label->font().pixelSize(), 14);
    // contents() is left to AutoText and reads as rich text, unlike the drill texts.
    QCOMPARE(label->textFormat(), Qt::AutoText);
    QVERIFY(Qt::mightBeRichText(label->text()));
}

void HelpTest::sliderRestylesAtOnceBetween10And30()
{
    // The panel is never put into the window, so the unique_ptr owns and deletes it.
    std::unique_ptr<QFrame> panel(TabHelp::Main(*mw));
    auto* slider = panel->findChild<QSlider*>();
    auto* label = qobject_cast<QLabel*>(panel->findChild<QScrollArea*>()->widget());

    slider->setFocus();
    // The Right arrow steps the value by one, from 14 to 15.
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(label->styleSheet(), labelStyle(15));
    QCOMPARE(label->font().pixelSize(), 15);
    // QSlider clamps values to its range, so 40 gives 30 and 3 gives 10.
    slider->setValue(40);
    QCOMPARE(label->styleSheet(), labelStyle(30));
    slider->setValue(3);
    QCOMPARE(label->styleSheet(), labelStyle(10));
}

void HelpTest::everyPanelStartsAfresh()
{
    mw->SetCentralWidget(TabHelp::Main(*mw));
    mw->centralWidget()->findChild<QSlider*>()->setValue(25);
    mw->SetCentralWidget(TabHelp::Main(*mw));
    // Runs the deferred deletion of the first panel, so only the second one's widgets remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* slider = mw->centralWidget()->findChild<QSlider*>();
    QCOMPARE(slider->value(), 14);
    QCOMPARE(mw->centralWidget()->findChild<QScrollArea*>()->widget()->styleSheet(), labelStyle(14));
    slider->setValue(20); // the new panel's slider governs the new label
    QCOMPARE(mw->centralWidget()->findChild<QScrollArea*>()->widget()->styleSheet(), labelStyle(20));
}

// Built behind another tab, the panel fits its text only once it is shown,
// and then exactly as a standard scroll area does.
void HelpTest::panelBehindAnotherTabFitsItsTextOnceShown()
{
    auto* tabs = new QTabWidget();
    mw->SetCentralWidget(tabs);
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    tabs->addTab(new QFrame(), QStringLiteral("DRILL"));
    tabs->addTab(TabHelp::Main(*mw), QStringLiteral("HELP"));

    // The standard panel is built by hand with the same scroll policies, label style and slider
    // range, and a slider callback that does nothing.
    auto* standard = new QScrollArea();
    standard->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    standard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    standard->setWidgetResizable(true);
    auto* label = new QLabel(TabHelp::contents());
    label->setWordWrap(true);
    label->setStyleSheet(labelStyle(14));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    standard->setWidget(label);
    auto* frame = new QFrame();
    frame->setLayout(new QVBoxLayout());
    frame->layout()->addWidget(makeFontSizeSlider(14, 10, 30, [] {}));
    frame->layout()->addWidget(standard);
    tabs->addTab(frame, QStringLiteral("STANDARD"));
    QCoreApplication::processEvents();

    // Shown first, then after a restyle of the scroll areas while both were
    // hidden.
    for (const QString& style : {QString(), QStringLiteral("QScrollArea { border: 7px solid red; }")}) {
        tabs->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // The style is set while tab 0 is current, so both scroll areas are hidden when it
        // changes.
        tabs->setStyleSheet(style);
        QList<QPair<QSize, int>> shown;
        for (int tab : {1, 2}) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            auto* area = tabs->widget(tab)->findChild<QScrollArea*>();
            // Once shown, the label must be exactly as wide as the viewport.
            QCOMPARE(area->widget()->width(), area->viewport()->width());
            shown.append({area->widget()->size(), area->verticalScrollBar()->maximum()});
        }
        // Both panels must end with the same label size and the same scrollbar range.
        QCOMPARE(shown[0], shown[1]);
        QVERIFY(shown[0].second > 0); // the text is longer than the window
    }
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
