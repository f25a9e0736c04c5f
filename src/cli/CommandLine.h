#pragma once

#include <QStringList>

namespace cli {

// Runs the command the arguments name (the program's own name first) and
// returns the exit status: 0 success, 1 failure, reported in one line on
// standard error, 2 a command line that cannot be used.
int run(const QStringList& arguments);

// A line on standard error about `file` that does not stop the command (a
// picture printed without); kept to one line whatever the note holds.
void note(const QString& file, const QString& text);

// Whether the command the arguments name draws with Qt Gui, and so needs a
// Qt Gui application object rather than a core one.
bool needsGui(int argc, char** argv);

}
