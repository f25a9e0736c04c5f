#pragma once

class MainWindow;

namespace OpenFlashcards {

// Asks for a deck file and loads it as the window's deck. True when a deck
// was loaded; the study tabs are built by the caller.
bool Open(MainWindow& mw);

}
