#include "exchange/Formats.h"

#include <QFile>
#include <QFileInfo>

namespace Formats {

// Each format's entry, defined in its own file.
extern const Format docxFormat;
extern const Format odtFormat;

const std::vector<const Format*>& all()
{
    static const std::vector<const Format*> formats{
        &docxFormat,
        &odtFormat,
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

namespace {

bool has(const Format& format, Need what)
{
    switch (what) {
    case Need::Document:
        return format.readDocument != nullptr;
    case Need::Cards:
        return format.readCards != nullptr;
    case Need::Write:
        return format.write != nullptr;
    }
    return false;
}

QByteArray headOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

}

const Format* forFile(const QString& path, Need what)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    std::vector<const Format*> claiming;
    for (const Format* format : all()) {
        if (has(*format, what) && format->extensions.contains(extension))
            claiming.push_back(format);
    }
    if (claiming.size() == 1)
        return claiming.front();
    if (claiming.empty())
        return nullptr;
    const QByteArray head = headOf(path);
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

QString patterns(Need what)
{
    QStringList found;
    for (const Format* format : all()) {
        if (!has(*format, what))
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
