#include "shell/MainWindow.h"

#include "shell/CardPicture.h"
#include "shell/ElidingLabel.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

MainWindow::MainWindow(int screenwidth, int screenheight)
{
    Quillorywebsite = QStringLiteral("https://quillory.org/download");
    initGUI(screenwidth, screenheight);
    show();
    r = 0;
}

MainWindow::~MainWindow()
{
    // The study controls and the drill scroll area are created without a
    // parent; the ones never placed (or taken out again) are ours to delete.
    const QList<QWidget*> parentless{
        TabDrill_ScrollArea, Label1, Label2, Button1, Button2, AdjustmentWidgetLabel, AdjustmentWidget};
    for (QWidget* widget : parentless) {
        if (widget->parent() == nullptr)
            delete widget;
    }
}

void MainWindow::initGUI(int screenwidth, int screenheight)
{
    StyleSheet_Mainwindow = QStringLiteral("font: 14px; color: blue; background-color: AliceBlue;");
    StyleSheet_menubar
        = QStringLiteral("font: 14px; color: green; background-color: white; selection-background-color: LightBlue;");
    StyleSheet_ToolBar1 = QStringLiteral("font:14px; color: green; background-color: Wheat; ");
    StyleSheet_statusbar = QStringLiteral("font: 12px; color: black; background-color: Wheat; ");

    TabDrill_ScrollArea = new QScrollArea();
    TabDrill_ScrollArea->setWidgetResizable(true);

    // The deck and score lines can be longer than the window is wide. The
    // deck line gives way first; the score line keeps its counts whole.
    auto* deckLine = new ElidingLabel();
    deckLine->giveWayFirst();
    auto* scoreLine = new ElidingLabel();
    scoreLine->keepWholeFrom(QStringLiteral("| right:"));
    Label1 = deckLine;
    Label2 = scoreLine;
    Button1 = new QPushButton(QStringLiteral("RIGHT"));
    Button2 = new QPushButton(QStringLiteral("WRONG"));
    AdjustmentWidgetLabel = new QLabel(QStringLiteral("%TOLERANCE:"));
    AdjustmentWidget = new QLineEdit(QStringLiteral("25"));
    AdjustmentWidget->setMaxLength(3);
    AdjustmentWidget->setFixedWidth(30);
    AdjustmentWidget->setInputMask(QStringLiteral("999"));
    // The mask's "9" admits any decimal digit, "٣" and "５" too; the
    // tolerance is read as ASCII digits, so only those may enter. The mask
    // fills free places with blanks, which the check sees.
    AdjustmentWidget->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), AdjustmentWidget));

    setStyleSheet(StyleSheet_Mainwindow);
    iconid = QStringLiteral(":icon.icon");
    setWindowIcon(QIcon(iconid));
    title = QStringLiteral("Quillory");
    setWindowTitle(title);
    resize(screenwidth / 2, screenheight / 2);
    SetCentralWidgetToSplashScreen();
    setUpSettings();
    setFocusPolicy(Qt::StrongFocus);
    CreateActions();
    CreateMenu();
    CreateToolBars();

    statusbar = statusBar();
    statusbar->setStyleSheet(StyleSheet_statusbar);
    keepRoomForMessages();
    statusbar->showMessage(QStringLiteral("Ready"), readyMessageMs);
}

void MainWindow::keepRoomForMessages()
{
    // A temporary message is drawn only in the room the permanent controls
    // leave at the left, which a long deck or score line can take whole.
    // While a message is on show, this otherwise empty widget claims the
    // message's width (up to half the bar) and the lines shorten instead.
    // Like any ordinary status-bar widget it hides under the message, so it
    // must keep its room when hidden.
    auto* room = new QWidget();
    QSizePolicy policy = room->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    room->setSizePolicy(policy);
    statusbar->addWidget(room);
    connect(statusbar, &QStatusBar::messageChanged, room, [this, room](const QString& message) {
        const int wanted = message.isEmpty() ? 0 : statusbar->fontMetrics().horizontalAdvance(message) + 12;
        room->setMinimumWidth(qMin(wanted, statusbar->width() / 2));
        // At once: the status bar paints the message right after this
        // signal, and a long command may keep the event loop away for a while.
        statusbar->layout()->activate();
    });
}

void MainWindow::CreateActions()
{
    const auto action = [this](const QString& icon, const QString& text, void (MainWindow::*handler)()) {
        auto* made = icon.isEmpty() ? new QAction(text, this) : new QAction(QIcon(icon), text, this);
        connect(made, &QAction::triggered, this, handler);
        return made;
    };
    createFlashcardsAction
        = action(QStringLiteral(":file-create.icon"), QStringLiteral("Create"), &MainWindow::ActionCreateFlashcards);
    openFlashcardsAction
        = action(QStringLiteral(":file-open.icon"), QStringLiteral("Open"), &MainWindow::ActionOpenFlashcards);
    // There is no picture of its own for Save; it shares Open's.
    saveFlashcardsAction
        = action(QStringLiteral(":file-open.icon"), QStringLiteral("Save"), &MainWindow::ActionSaveFlashcards);
    exitAction = action(QStringLiteral(":file-exit.icon"), QStringLiteral("Exit"), &MainWindow::ActionExit);
    helpAction = action(QString(), QStringLiteral("How to use this program"), &MainWindow::ActionHelp);
    aboutAction = action(QString(), QStringLiteral("Show information"), &MainWindow::ActionAbout);
}

void MainWindow::CreateMenu()
{
    QMenuBar* bar = menuBar();
    bar->setStyleSheet(StyleSheet_menubar);
    const auto menu = [this, bar](const QString& name, const QList<QAction*>& entries) {
        auto* made = new QMenu(name, this);
        made->setStyleSheet(bar->styleSheet());
        bar->addMenu(made);
        made->addActions(entries);
    };
    menu(
        QStringLiteral("Flashcards"), {createFlashcardsAction, openFlashcardsAction, saveFlashcardsAction, exitAction});
    menu(QStringLiteral("Help"), {helpAction});
    menu(QStringLiteral("About"), {aboutAction});
}

void MainWindow::CreateToolBars()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setMovable(false);
    ToolBar1->setStyleSheet(StyleSheet_ToolBar1);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
}

void MainWindow::SetCentralWidgetToSplashScreen()
{
    auto* splash = new QLabel(this);
    splash->setWindowFlags(Qt::Widget);
    splash->setPixmap(QPixmap(QStringLiteral(":splashpage.icon")));
    splash->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splash->setAlignment(Qt::AlignCenter);
    SetCentralWidget(splash);
}

void MainWindow::SetCentralWidget(QWidget* widget)
{
    // The scroll area outlives every drill panel that shows it.
    TabDrill_ScrollArea->setParent(nullptr);
    setCentralWidget(widget);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const int w = width() / 3;
    const int h = height() / 20;
    TabDrill_ScrollArea->setStyleSheet(
        QStringLiteral("border-style: solid; border-color: blue; border-width: 1px; min-height:%1px; min-width:%2px;")
            .arg(h)
            .arg(w));

    if (!flashcards || label1.isNull() || r < 0 || r >= int(flashcards->size()))
        return;
    const QString& stored = (*flashcards)[size_t(r)][CardField::PicturePath];
    if (!stored.isEmpty())
        label1->setPixmap(CardPicture::load(stored, flashcardsfile.value_or(QString()), height() / 3));
}
