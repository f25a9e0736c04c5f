#pragma once

// One command of quillory-deck: its name, the line the tool's help gives it,
// the arguments and options it takes, and its work. A command that fails
// throws CommandFailure or UsageError; returning means success.

#include <QCommandLineParser>
#include <QString>

#include <vector>

namespace cli {

// A positional argument, as the command's help lists it.
struct Argument {
    const char* name;
    const char* description;
};

struct Command {
    const char* name;
    const char* synopsis; // the arguments, as the usage line shows them
    const char* summary;
    std::vector<Argument> arguments;
    void (*declare)(QCommandLineParser& parser); // the options; may be null
    void (*run)(const QCommandLineParser& parser);
    QString (*moreHelp)() = nullptr; // what the help says after the arguments; may be null
};

// Every command, in the order the tool's help lists them.
const std::vector<Command>& commands();

// The positional arguments, when there are exactly `count` of them; throws
// UsageError otherwise.
QStringList positionals(const QCommandLineParser& parser, int count);

// The command of each file.
extern const Command createCommand;
extern const Command updateCommand;
extern const Command showCommand;
extern const Command importCommand;
extern const Command exportCommand;
extern const Command checkCommand;
extern const Command statsCommand;
extern const Command printCommand;

}
