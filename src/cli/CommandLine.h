#pragma once

#include <QStringList>

namespace cli {

// Runs the command the arguments name (the program's own name first) and
// returns the exit status: 0 success, 1 failure, reported in one line on
// standard error, 2 a command line that cannot be used.
int run(const QStringList& arguments);

}
