#pragma once

#include "core/Card.h"
#include "objectstream/SettingsMap.h"
#include "storage/DeckStamp.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTableWidget;
class QToolBar;

// The one window of the run. It owns the state every command works on; the
// feature modules are free functions that take the window and use these
// members by their names.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // screenwidth and screenheight: the primary screen's available geometry.
    MainWindow(int screenwidth, int screenheight);
    ~MainWindow() override;

    // How long status-bar messages stay: "Ready" at start-up, and the
    // messages of the Open and Create commands.
    static constexpr int readyMessageMs = 3000;
    static constexpr int commandMessageMs = 9000;

    QString Quillorywebsite;

    QString StyleSheet_Mainwindow;
    QString StyleSheet_menubar;
    QString StyleSheet_ToolBar1;
    QString StyleSheet_statusbar;

    // Lives for the whole run; each drill panel borrows it for its layout.
    QScrollArea* TabDrill_ScrollArea = nullptr;

    // The six study controls. Created without a parent; the status bar owns
    // them once the study view has placed them.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* AdjustmentWidgetLabel = nullptr;
    QLineEdit* AdjustmentWidget = nullptr;

    QString iconid;
    QString title;

    QString datadir;
    QString flashcardsdir;
    QString configfile;
    SettingsMap config;
    // The last trouble with the settings file: why it was set aside
    // (unreadable or malformed) or could not be written; empty if none.
    // Nothing about the settings file is shown to the user, so the reason is
    // kept here rather than dropped.
    QString configfileProblem;

    QAction* createFlashcardsAction = nullptr;
    QAction* openFlashcardsAction = nullptr;
    QAction* saveFlashcardsAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QStatusBar* statusbar = nullptr;

    // Index of the card on show.
    int r = 0;

    std::optional<Deck> flashcards;
    std::optional<QString> flashcardsfile;
    // The deck file and its picture folder as Open read them or Save wrote
    // them: Save asks before it writes over what another program wrote since.
    DeckStamp flashcardsfileStamp;

    // Owned by the drill and list panels built last; null once they are gone.
    QPointer<QLabel> label1;
    QString label1_StyleSheet;
    QPointer<QTableWidget> TabList_Panel;

    // Settings file operations.
    void SaveConfig();
    void LoadConfig();
    void CreateInitialConfigFile();
    void SetflashcardsdirToDefault();
    void SetdocxfilesdirToDefault();

    // Replaces the centre of the window, destroying the widget that was there.
    // The drill scroll area is taken out first, so it survives.
    void SetCentralWidget(QWidget* widget);

    // Opens the deck named on the command line as the menu's Open opens the
    // file chosen in its dialog, study tabs and all; a relative path is taken
    // from the working directory.
    void OpenFlashcardsFromCommandLine(const QString& argument);

public slots:
    void ActionCreateFlashcards();
    void ActionOpenFlashcards();
    void ActionSaveFlashcards();
    void ActionExit();
    void ActionHelp();
    void ActionAbout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initGUI(int screenwidth, int screenheight);
    void CreateActions();
    void CreateMenu();
    void CreateToolBars();
    void SetCentralWidgetToSplashScreen();
    void setUpSettings();
    void keepRoomForMessages();
    void resetConfigToInitial();
};
