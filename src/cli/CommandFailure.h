#pragma once

#include <QString>

namespace cli {

// A command that cannot do its work: the file it concerns and why, in words
// for the user. main() turns it into one line on standard error and exit
// status 1.
struct CommandFailure {
    QString file;
    QString reason;
};

// The command line itself is wrong: main() prints the message with a hint to
// --help and exits with status 2.
struct UsageError {
    QString message;
};

}
