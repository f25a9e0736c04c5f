#pragma once

class MainWindow;

namespace Tab_DisplayTheTabs {

// Makes a new tab widget the window's centre and fills it with the panels
// DRILL, LIST and HELP over the deck just opened (at least one card); DRILL is
// the current tab.
void Main(MainWindow& mw);

}
