/*
 * Holds the ordered list of every format and picks one by name, by what it offers, by file
 * extension, or by the file's first 4096 bytes when an extension is shared or unclaimed. forFile
 * filters all() through offers and opens the file only when the extension does not settle the
 * choice. readDocument builds on forFile, and when nothing claims the file it falls back to the
 * first document format in the list. patterns builds its filter from the same list, so the order
 * of all() decides both precedence and listing order.
 */
#include "exchange/Formats.h"

#include <QFile>
#include <QFileInfo>

namespace Formats {

// Each format's entry, defined in its own file.
extern const Format docxFormat;
extern const Format odtFormat;
extern const Format csvFormat;
extern const Format tsvFormat;
extern const Format textFormat;
extern const Format quizletFormat;
extern const Format jsonFormat;
extern const Format listingFormat;
extern const Format ankiFormat;
extern const Format mnemosyneFormat;
extern const Format kvtmlFormat;
extern const Format xlsxFormat;
extern const Format odsFormat;

const std::vector<const Format*>& all()
{
    // Built once on first call; the order matters, because forFile tries formats in this order and
    // readDocument's fallback takes the first document format.
    static const std::vector<const Format*> formats{
        &docxFormat,
        &odtFormat,
        &csvFormat,
        &tsvFormat,
        &textFormat,
        &quizletFormat,
        &jsonFormat,
        &listingFormat,
        &ankiFormat,
        &mnemosyneFormat,
        &kvtmlFormat,
        &xlsxFormat,
        &odsFormat,
    };
    return formats;
}

const Format* byName(const QString& name)
{
    for (const Format* format : all()) {
        if (name == QLatin1String(format->name))
            return format;
    }
    return nullptr;
}

bool offers(const Format& format, Need what)
{
    switch (what) {
    case Need::Document: return format.readDocument != nullptr;
    case Need::Cards: return format.readCards != nullptr;
    case Need::Write: return format.write != nullptr;
    }
    // Reached only for a Need value outside its three enumerators.
    return false;
}

namespace {

QByteArray headOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty head, which the recognisers still judge.
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

}

const Format* forFile(const QString& path, Need what)
{
    // The suffix is lowered because extension lists are lower case, so "Verbs.DOCX" gives "docx".
    const QString extension = QFileInfo(path).suffix().toLower();
    std::vector<const Format*> claiming;
    for (const Format* format : all()) {
        if (offers(*format, what) && format->extensions.contains(extension))
            claiming.push_back(format);
    }
    // A single claimant wins without the file being opened.
    if (claiming.size() == 1)
        return claiming.front();
    const QByteArray head = headOf(path);
    // When no format claims the name, any format with the wanted need and a recogniser may take
    // it; the first one to accept the head wins.
    if (claiming.empty()) {
        // A name no format claims: the formats that know their content by
        // sight may still recognise it.
        for (const Format* format : all()) {
            if (offers(*format, what) && format->recognises && format->recognises(head))
                return format;
        }
        return nullptr;
    }
    // Among the claimants, list order decides: the first whose recogniser accepts the head wins
    // over any format without a recogniser.
    for (const Format* format : claiming) {
        if (format->recognises && format->recognises(head))
            return format;
    }
    // The first of them that recognises nothing in particular takes the rest.
    for (const Format* format : claiming) {
        if (!format->recognises)
            return format;
    }
    return nullptr;
}

Result<Deck> readDocument(const QString& path, const DocumentTarget& target)
{
    const Format* format = forFile(path, Need::Document);
    if (format)
        return format->readDocument(path, target);
    // Create has always read whatever file was chosen as .docx, whatever its
    // name: so it still does, and a failure names the documents known.
    for (const Format* first : all()) {
        if (!offers(*first, Need::Document))
            continue;
        Result<Deck> read = first->readDocument(path, target);
        // A success is returned as it is, and so is a failure that names a file in unwritable();
        // any other failure gets the known document extensions appended.
        if (read || !read.unwritable().isEmpty())
            return read;
        return Failure(read.reason() + QStringLiteral(" (the documents read are %1)").arg(patterns(Need::Document)));
    }
    return Failure(QStringLiteral("no document format is known"));
}

// Extensions appear in the order of all(), and an extension shared by two formats is listed once:
// "*.docx *.odt" and not "*.docx *.docx *.odt".
QString patterns(Need what)
{
    QStringList found;
    for (const Format* format : all()) {
        if (!offers(*format, what))
            continue;
        for (const QString& extension : format->extensions) {
            const QString pattern = QStringLiteral("*.") + extension;
            if (!found.contains(pattern))
                found.push_back(pattern);
        }
    }
    return found.join(QLatin1Char(' '));
}

}
