/*
 * Dispatches the quillory-deck command line. run handles tool-wide help and version, finds the
 * command named by the first argument and passes the rest to runCommand. runCommand builds a
 * QCommandLineParser from the command's declare, parses, and either prints that command's help or
 * calls its run. Exceptions from run become exit statuses: UsageError gives 2 with a hint to
 * --help. CommandFailure, memory exhaustion and other standard exceptions give 1, with one line on
 * standard error.
 */
#include "cli/CommandLine.h"

#include "cli/Command.h"
#include "cli/CommandFailure.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <new>

namespace cli {

namespace {

const QString tool = QStringLiteral("quillory-deck");

// Text goes out in the local 8-bit encoding and is flushed at once, so lines on stdout and stderr
// appear in the order they were written.
void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

int usageError(const QString& message, const QString& helpFor)
{
    print(stderr, QStringLiteral("%1: %2 (see: %3 --help)\n").arg(tool, message, helpFor));
    return 2;
}

// One line, whatever the text holds.
void printLine(const QString& file, const QString& text)
{
    // An empty file name leaves just the text. Line breaks in either part become spaces, so
    // "bad\nthing" prints as "bad thing" and the failure stays on one line.
    QString line = file.isEmpty() ? text : file + QStringLiteral(": ") + text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    print(stderr, line + QLatin1Char('\n'));
}

int failure(const QString& file, const QString& reason)
{
    printLine(file, reason);
    return 1;
}

QString toolHelp()
{
    QString text = QStringLiteral("Usage: %1 COMMAND [options] ARGUMENTS\n"
                                  "Flashcard decks from the command line.\n\nCommands:\n")
                       .arg(tool);
    for (const Command& command : commands()) {
        const QString usage = QStringLiteral("%1 %2").arg(QLatin1String(command.name), QLatin1String(command.synopsis));
        text += QStringLiteral("  %1\n      %2\n").arg(usage, QLatin1String(command.summary));
    }
    text += QStringLiteral("\nOptions:\n"
                           "  -h, --help     Displays this help, or a command's with COMMAND --help.\n"
                           "  -v, --version  Displays version information.\n\n"
                           "Exit status: 0 success; 1 failure, told in one line on standard error;\n"
                           "2 a command line that cannot be used.\n");
    return text;
}

// The parser's own help, with the command in its usage line, and the
// arguments after the options. The parser's list of arguments would break a
// name longer than the longest option's ("DOCUMENT.do", "cx"), so the
// arguments are listed here, names whole.
QString commandHelp(const QCommandLineParser& parser, const Command& command)
{
    const QString text = parser.helpText();
    const int lineEnd = text.indexOf(QLatin1Char('\n'));
    QString help
        = QStringLiteral("Usage: %1 %2 %3").arg(tool, QLatin1String(command.name), QLatin1String(command.synopsis))
        + text.mid(lineEnd);
    const QString more = command.moreHelp ? command.moreHelp() : QString();
    if (command.arguments.empty())
        return help + more;
    // Names are padded to the longest one, so with DECK and OUT each description starts in the
    // same column.
    int width = 0;
    for (const Argument& argument : command.arguments)
        width = qMax(width, int(qstrlen(argument.name)));
    help += QStringLiteral("\nArguments:\n");
    for (const Argument& argument : command.arguments)
        help
            += QStringLiteral("  %1  %2\n")
                   .arg(QString::fromUtf8(argument.name).leftJustified(width), QString::fromUtf8(argument.description));
    return help + more;
}

const Command* commandNamed(const QString& name)
{
    for (const Command& command : commands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

int runCommand(const Command& command, QStringList arguments)
{
    const QString helpFor = tool + QLatin1Char(' ') + QLatin1String(command.name);
    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(command.summary));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    parser.addOption(help);
    if (command.declare)
        command.declare(parser);
    // The first entry, the command's name, sits where QCommandLineParser expects the program's
    // name. It becomes "quillory-deck NAME", the same text the usage hint and failure lines use.
    arguments.first() = helpFor;
    // Unknown options and options missing their value fail here, before the command runs, with
    // status 2.
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), helpFor);
    if (parser.isSet(help)) {
        print(stdout, commandHelp(parser, command));
        return 0;
    }
    // bad_alloc derives from std::exception, so it must be caught first to get its own fixed
    // message.
    try {
        command.run(parser);
        return 0;
    } catch (const UsageError& error) {
        return usageError(error.message, helpFor);
    } catch (const CommandFailure& error) {
        return failure(error.file, error.reason);
    } catch (const std::bad_alloc&) {
        return failure(helpFor, QStringLiteral("not enough memory"));
    } catch (const std::exception& error) {
        return failure(helpFor, QString::fromLocal8Bit(error.what()));
    }
}

}

int run(const QStringList& arguments)
{
    // value(1) gives an empty string when only the program's name is given, and the empty check
    // below turns that into "no command given". The word help counts only in this first place.
    const QString first = arguments.value(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help") || first == QLatin1String("help")) {
        print(stdout, toolHelp());
        return 0;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        print(stdout, QStringLiteral("%1 %2\n").arg(tool, QCoreApplication::applicationVersion()));
        return 0;
    }
    if (first.isEmpty())
        return usageError(QStringLiteral("no command given"), tool);
    const Command* command = commandNamed(first);
    if (!command)
        return usageError(QStringLiteral("unknown command \"%1\"").arg(first), tool);
    // mid(1) drops the program's own name, so the command's name comes first.
    return runCommand(*command, arguments.mid(1));
}

void note(const QString& file, const QString& text)
{
    printLine(file, text);
}

bool needsGui(int argc, char** argv)
{
    // argv[1] is read only after argc shows it exists, and only the print command gives true.
    return argc > 1 && qstrcmp(argv[1], printCommand.name) == 0;
}

QStringList positionals(const QCommandLineParser& parser, int count)
{
    const QStringList given = parser.positionalArguments();
    // Exactly count arguments are accepted. With two wanted and three given, the message names the
    // third, as in unexpected argument "x".
    if (given.size() < count)
        throw UsageError{QStringLiteral("too few arguments")};
    if (given.size() > count)
        throw UsageError{QStringLiteral("unexpected argument \"%1\"").arg(given.at(count))};
    return given;
}

const std::vector<Command>& commands()
{
    // Built on the first call and kept for the rest of the run, so commandNamed can hand out
    // pointers into it.
    static const std::vector<Command> all{createCommand, updateCommand, showCommand, importCommand, exportCommand,
        checkCommand, statsCommand, printCommand};
    return all;
}

}
