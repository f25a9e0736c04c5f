/*
 * Tests the main window through its public members and through the Seam message-box layer: its
 * size, title, style sheets, menus, icons, study controls, status message, about box, tolerance
 * field, resizing and exit. Seam::Testing::intercept() runs once in initTestCase; after that, a
 * triggered about action shows up as one spec from Seam::Testing::takeMessageBoxes().
 * Seam::buildMessageBox turns a spec into the real box when a test needs to check its widgets.
 * Images come from paths beginning with ":", which main registers before any test runs.
 */
#include "shell/MainWindow.h"
#include "shell/EmbeddedImages.h"
#include "shell/Seam.h"
#include "support/TestWorkspace.h"
#include "tabs/Tab_DisplayTheTabs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {
// QIcon has no equality, so two icons are compared by rendering each at 194x259, the size
// embeddedPictures expects of the icon pictures, and comparing the images.
QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(QSize(194, 259)).toImage();
}
}

class MainWindowTest : public QObject {
    Q_OBJECT

    TestWorkspace workspace;

private slots:
    void initTestCase() { Seam::Testing::intercept(); }

    // Every icon picture is 194x259; only the splash picture, 300x206, differs.
    void embeddedPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const char* icon : {":file-create.icon", ":icon.icon", ":file-exit.icon", ":file-open.icon"})
            QTest::newRow(icon) << QString::fromLatin1(icon) << QSize(194, 259);
        QTest::newRow(":splashpage.icon") << QStringLiteral(":splashpage.icon") << QSize(300, 206);
    }

    void embeddedPictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QImage picture(path);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), size);
    }

    // Each window is half the available screen, rounded down: 1365x737 halves to 682.5x368.5,
    // which gives 682x368.
    void windowSizeFromAvailableScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::newRow("1920x1040") << QSize(1920, 1040) << QSize(960, 520);
        QTest::newRow("1365x737") << QSize(1365, 737) << QSize(682, 368);
    }

    void windowSizeFromAvailableScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        MainWindow mw(screen.width(), screen.height());
        QCOMPARE(mw.size(), window);
    }

    // The study controls are checked for having no parent: they are built but not yet placed in
    // the status bar or anywhere else.
    void constructionState()
    {
        MainWindow mw(1920, 1040);
        QCOMPARE(mw.windowTitle(), QStringLiteral("Quillory"));
        QCOMPARE(pictureOf(mw.windowIcon()), pictureOf(QIcon(QStringLiteral(":icon.icon"))));
        QCOMPARE(mw.styleSheet(), QStringLiteral("font: 14px; color: blue; background-color: AliceBlue;"));
        QCOMPARE(mw.statusbar->styleSheet(), QStringLiteral("font: 12px; color: black; background-color: Wheat; "));
        QCOMPARE(mw.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(mw.r, 0);
        QVERIFY(!mw.flashcards);
        QVERIFY(!mw.flashcardsfile);

        // The splash picture at its own size in the centre.
        auto* splash = qobject_cast<QLabel*>(mw.centralWidget());
        QVERIFY(splash);
        QCOMPARE(splash->pixmap(Qt::ReturnByValue).size(), QSize(300, 206));
        QCOMPARE(splash->alignment(), Qt::AlignCenter);

        // The study controls exist, hidden and outside the status bar.
        const QList<QWidget*> controls{
            mw.Label1, mw.Label2, mw.Button1, mw.Button2, mw.AdjustmentWidgetLabel, mw.AdjustmentWidget};
        for (QWidget* control : controls) {
            QVERIFY(control->parent() == nullptr);
            QVERIFY(!control->isVisible());
        }
        QCOMPARE(mw.Button1->text(), QStringLiteral("RIGHT"));
        QCOMPARE(mw.Button2->text(), QStringLiteral("WRONG"));
        QCOMPARE(mw.AdjustmentWidgetLabel->text(), QStringLiteral("%TOLERANCE:"));
        // The tolerance field starts at 25 and admits at most three characters through the mask
        // "999", in a field 30 pixels wide.
        QCOMPARE(mw.AdjustmentWidget->text(), QStringLiteral("25"));
        QCOMPARE(mw.AdjustmentWidget->maxLength(), 3);
        QCOMPARE(mw.AdjustmentWidget->inputMask(), QStringLiteral("999"));
        QCOMPARE(mw.AdjustmentWidget->width(), 30);
    }

    // Each menu entry is checked for having no shortcut and no status tip, for a tooltip that is
    // either empty or the same as its text, and for the window as its parent.
    void menusAndToolBar()
    {
        MainWindow mw(1920, 1040);
        const QString menuStyle = QStringLiteral(
            "font: 14px; color: green; background-color: white; selection-background-color: LightBlue;");
        QCOMPARE(mw.menuBar()->styleSheet(), menuStyle);

        QStringList layout;
        for (QAction* menuAction : mw.menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            QCOMPARE(menu->styleSheet(), menuStyle);
            QCOMPARE(menu->parent(), &mw);
            QStringList entries;
            for (QAction* entry : menu->actions()) {
                entries << entry->text();
                QVERIFY(entry->shortcut().isEmpty());
                QVERIFY(entry->toolTip() == entry->text() || entry->toolTip().isEmpty());
                QVERIFY(entry->statusTip().isEmpty());
                QCOMPARE(entry->parent(), &mw);
            }
            layout << menu->title() + QLatin1Char(':') + entries.join(QLatin1Char(','));
        }
        QCOMPARE(layout,
            QStringList({QStringLiteral("Flashcards:Create,Open,Save,Exit"),
                QStringLiteral("Help:How to use this program"), QStringLiteral("About:Show information")}));

        const QImage open = pictureOf(QIcon(QStringLiteral(":file-open.icon")));
        QCOMPARE(pictureOf(mw.createFlashcardsAction->icon()), pictureOf(QIcon(QStringLiteral(":file-create.icon"))));
        QCOMPARE(pictureOf(mw.openFlashcardsAction->icon()), open);
        // Save is expected to show the same picture as Open.
        QCOMPARE(pictureOf(mw.saveFlashcardsAction->icon()), open);
        QCOMPARE(pictureOf(mw.exitAction->icon()), pictureOf(QIcon(QStringLiteral(":file-exit.icon"))));
        QVERIFY(mw.helpAction->icon().isNull());
        QVERIFY(mw.aboutAction->icon().isNull());

        // The toolbar is fixed at the top and holds no actions.
        QVERIFY(!mw.ToolBar1->isMovable());
        QVERIFY(mw.ToolBar1->actions().isEmpty());
        QCOMPARE(mw.toolBarArea(mw.ToolBar1), Qt::TopToolBarArea);
        QCOMPARE(mw.ToolBar1->styleSheet(), QStringLiteral("font:14px; color: green; background-color: Wheat; "));
    }

    void readyMessageGoesAfterThreeSeconds()
    {
        MainWindow mw(1920, 1040);
        QCOMPARE(mw.statusbar->currentMessage(), QStringLiteral("Ready"));
        // The timeout of 4000 ms gives the three-second "Ready" message a second of margin before
        // the check fails.
        QTRY_VERIFY_WITH_TIMEOUT(mw.statusbar->currentMessage().isEmpty(), 4000);
    }

    void aboutBox()
    {
        MainWindow mw(1920, 1040);
        // With messages intercepted, triggering About records one spec and shows nothing.
        mw.aboutAction->trigger();
        const QList<Seam::MessageBoxSpec> boxes = Seam::Testing::takeMessageBoxes();
        QCOMPARE(boxes.size(), 1);
        const Seam::MessageBoxSpec& box = boxes.first();
        QCOMPARE(box.windowIcon, QStringLiteral(":icon.icon"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.windowTitle, QStringLiteral("Quillory version 1.0"));
        QCOMPARE(box.text, QStringLiteral("This program is downloadable from ") + mw.Quillorywebsite);
        QVERIFY(mw.Quillorywebsite.startsWith(QStringLiteral("https://")));
        QVERIFY(box.informativeText.isEmpty());
        QVERIFY(box.detailedText.isEmpty());

        // The real box, once shown: the toolkit's single OK button and no
        // details button.
        const auto real = Seam::buildMessageBox(box);
        QVERIFY(real->parent() == nullptr);
        real->show();
        QCOMPARE(real->buttons().size(), 1);
        QCOMPARE(real->findChildren<QAbstractButton*>().size(), 1);
        QCOMPARE(real->buttonRole(real->buttons().first()), QMessageBox::AcceptRole);
        real->close();
        QCOMPARE(pictureOf(real->windowIcon()), pictureOf(QIcon(QStringLiteral(":icon.icon"))));
    }

    void toleranceAdmitsOnlyAsciiDigits_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed 7") << "7" << false << "7";
        QTest::newRow("typed Arabic-Indic three") << QString::fromUtf8("٣") << false << "";
        QTest::newRow("typed fullwidth five") << QString::fromUtf8("５") << false << "";
        QTest::newRow("pasted 50") << "50" << true << "50";
        QTest::newRow("pasted fullwidth 50") << QString::fromUtf8("５０") << true << "";
        QTest::newRow("pasted 1 and Arabic-Indic three") << QString::fromUtf8("1٣") << true << "";
    }

    // Each row starts from an empty field, since it holds 25 at construction. A typed character
    // arrives as a key press that carries only its text. Pasting uses the clipboard and Ctrl+V.
    // Non-ASCII digits such as Arabic-Indic or fullwidth ones leave the field empty. A paste that
    // mixes an ASCII 1 with an Arabic-Indic digit is refused as a whole.
    void toleranceAdmitsOnlyAsciiDigits()
    {
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        MainWindow mw(1920, 1040);
        QLineEdit* field = mw.AdjustmentWidget;
        field->clear();
        if (pasted) {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (const QChar c : input) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field, &press);
            }
        }
        QCOMPARE(field->text(), text);
    }

    void boxesKeepPathsWhole()
    {
        // The refusal of Open: without room, Qt breaks the path at its
        // hyphens ("bad-" above "utf-8.flashcards").
        const QString path = QStringLiteral("/home/ann/decks/verbs/bad-utf-8.flashcards");
        const Seam::MessageBoxSpec spec{QStringLiteral(":icon.icon"), QMessageBox::Critical, QStringLiteral("Open"),
            QStringLiteral("Nothing opened"),
            QStringLiteral("This file cannot be read:\n") + path + QStringLiteral("\n\nit is not valid UTF-8"),
            QString()};
        const auto real = Seam::buildMessageBox(spec);
        QCOMPARE(real->informativeText(), spec.informativeText);
        // Showing the box and then processing events lets it lay out its labels before their
        // widths are read.
        real->show();
        QApplication::processEvents();
        QLabel* informative = nullptr;
        // The informative label is found by its text, because the box does not expose it directly.
        for (QLabel* label : real->findChildren<QLabel*>()) {
            if (label->text() == spec.informativeText)
                informative = label;
        }
        QVERIFY(informative);
        // The path stays on one line when the label's contents are at least as wide as the path's
        // advance in the label's font. On failure, the label's width is printed.
        QVERIFY2(informative->contentsRect().width() >= informative->fontMetrics().horizontalAdvance(path),
            qPrintable(QString::number(informative->width())));
        real->close();
    }

    // Both style sheets fit a minimum height of a twentieth of the window's height and a minimum
    // width of a third of its width. A 960x520 window gives 26 and 320; a 600x400 window gives 20
    // and 200.
    void resizeRestylesTheScrollArea()
    {
        MainWindow mw(1920, 1040);
        QCOMPARE(mw.TabDrill_ScrollArea->styleSheet(),
            QStringLiteral("border-style: solid; border-color: blue; border-width: 1px; "
                           "min-height:26px; min-width:320px;"));
        mw.resize(600, 400);
        QCOMPARE(mw.TabDrill_ScrollArea->styleSheet(),
            QStringLiteral("border-style: solid; border-color: blue; border-width: 1px; "
                           "min-height:20px; min-width:200px;"));
    }

    // A 60x90 JPEG is saved in the workspace and becomes the one card's picture. The tabs are then
    // built so that label1 exists.
    void resizeRescalesTheCardPicture()
    {
        const QString picture = workspace.file(QStringLiteral("card.jpeg"));
        QImage(60, 90, QImage::Format_RGB32).save(picture, "JPEG");
        MainWindow mw(1920, 1040);
        mw.flashcards
            = Deck{{QStringLiteral("q"), QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("0"), picture}};
        mw.flashcardsfile = workspace.file(QStringLiteral("deck.flashcards"));
        Tab_DisplayTheTabs::Main(mw);
        QVERIFY(mw.label1);

        mw.resize(900, 630);
        // At a height of 630, the picture is scaled to 210 pixels high, a third of the window's
        // height.
        QCOMPARE(mw.label1->pixmap(Qt::ReturnByValue).height(), 210);

        // A picture gone from disk empties the label, without a message.
        QVERIFY(QFile::remove(picture));
        mw.resize(900, 600);
        QVERIFY(mw.label1->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(Seam::Testing::takeMessageBoxes().isEmpty());

        // With the help panel in the centre only the scroll area changes.
        mw.helpAction->trigger();
        // The help action replaces the centre widget. Running the deferred deletions destroys the
        // old centre, and label1 with it, before the check that label1 is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!mw.label1);
        mw.resize(960, 520);
        QVERIFY(mw.TabDrill_ScrollArea->styleSheet().contains(QStringLiteral("min-height:26px; min-width:320px;")));
    }

    void exitEndsTheRunWithStatusZero()
    {
        MainWindow mw(1920, 1040);
        // Both timers fire only once exec runs the event loop. Exit is triggered at once. The 99
        // is a fallback that makes a hang fail the comparison with 0.
        QTimer::singleShot(0, mw.exitAction, &QAction::trigger);
        QTimer::singleShot(20000, qApp, [] { qApp->exit(99); }); // a hang fails instead of blocking
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!mw.isVisible());
    }
};

int main(int argc, char** argv)
{
    // The embedded images are registered before the application and the tests, so every ":" path
    // in the tests can load.
    registerEmbeddedImages();
    QApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MainWindowTest.moc"
