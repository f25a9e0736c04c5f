/*
 * Picks a Formats::Format for the commands that read or write other formats, and builds the help
 * text listing formats and documents. A wrong choice throws UsageError, and every message lists
 * the formats that offer the needed direction. The user therefore gets status 2 together with the
 * names that would work.
 */
#include "cli/FormatChoice.h"

#include "cli/CommandFailure.h"

#include <QStringList>

namespace cli {

namespace {

QString names(Formats::Need what)
{
    QStringList found;
    for (const Formats::Format* format : Formats::all()) {
        if (Formats::offers(*format, what))
            found.push_back(QLatin1String(format->name));
    }
    return found.join(QStringLiteral(", "));
}

// How the example of a format calls its file.
QString exampleFile(const Formats::Format& format)
{
    // A format without extensions gets cards.txt; otherwise its first extension is used, as in
    // cards.csv.
    return QStringLiteral("cards.") + (format.extensions.isEmpty() ? QStringLiteral("txt") : format.extensions.first());
}

}

const Formats::Format& chooseFormat(const QString& name, const QString& file, Formats::Need what)
{
    // With auto the file decides. When forFile finds no match, the user has to name the format.
    if (name == QLatin1String("auto")) {
        if (const Formats::Format* format = Formats::forFile(file, what))
            return *format;
        throw UsageError{QStringLiteral("\"%1\" is of no format known by its name or content; give --format: %2")
                             .arg(file, names(what))};
    }
    const Formats::Format* format = Formats::byName(name);
    if (!format)
        throw UsageError{QStringLiteral("unknown format \"%1\"; the formats are %2").arg(name, names(what))};
    // A known format that cannot serve this direction is refused, with the direction named in
    // words.
    if (!Formats::offers(*format, what))
        throw UsageError{
            QStringLiteral("%1 is not %2 here; the formats that are: %3")
                .arg(name, what == Formats::Need::Write ? QStringLiteral("written") : QStringLiteral("read"),
                    names(what))};
    return *format;
}

QString formatsHelp(Formats::Need what)
{
    QString text = QStringLiteral("\nFormats:\n");
    for (const Formats::Format* format : Formats::all()) {
        if (!Formats::offers(*format, what))
            continue;
        // Export examples put the sample file last and import examples put it first, following
        // each command's argument order.
        const QString example = what == Formats::Need::Write
            ? QStringLiteral("quillory-deck export --format %1 cards.flashcards %2")
            : QStringLiteral("quillory-deck import --format %1 %2 cards.flashcards");
        // Names are padded to 8 characters so the descriptions line up; a longer name pushes its
        // description further out.
        text += QStringLiteral("  %1  %2\n      e.g. %3\n")
                    .arg(QString::fromLatin1(format->name).leftJustified(8), QLatin1String(format->description),
                        example.arg(QLatin1String(format->name), exampleFile(*format)));
    }
    return text;
}

QString documentsHelp()
{
    return QStringLiteral("\nDocuments read: %1\n").arg(Formats::patterns(Formats::Need::Document));
}

}
