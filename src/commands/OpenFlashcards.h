#pragma once

class MainWindow;
class QString;

namespace OpenFlashcards {

// Asks for a deck file and loads it as the window's deck. True when a deck
// was loaded; the study tabs are built by the caller.
bool Open(MainWindow& mw);

// What Open does once its dialog has returned `path` (absolute, with "/"):
// the same checks, settings change, boxes and result.
bool OpenPath(MainWindow& mw, const QString& path);

}
