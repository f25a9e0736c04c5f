// The readers of other flashcard programs' files on any input: the first
// byte picks the format ('a' the spaced-repetition program's text export,
// 'm' Mnemosyne's text, 'k' KVTML; any other byte by its value), the rest is
// the file, read from a temporary folder that is also the folder of
// pictures. Besides not crashing, a card read must name as its picture
// nothing or a file that is there, and a picture of the text export, which
// names pictures by bare file name, must be in the folder of pictures.

#include "exchange/Formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

const char* formatOf(std::uint8_t byte)
{
    static const char* const formats[] = {"anki", "mnemosyne", "kvtml"};
    switch (byte) {
    case 'a': return formats[0];
    case 'm': return formats[1];
    case 'k': return formats[2];
    default: return formats[byte % 3];
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir folder;
    static const bool madePicture = [] {
        QFile picture(folder.filePath(QStringLiteral("p.png")));
        return picture.open(QIODevice::WriteOnly) && picture.write("picture") == 7;
    }();
    check(madePicture, "the picture of the fixture could be written");

    const char* format = formatOf(data[0]);
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    file.close();

    Formats::ReadOptions options;
    options.mediaFolder = folder.path();
    const Result<Deck> deck = Formats::byName(QLatin1String(format))->readCards(path, options);
    if (!deck)
        return 0;
    for (const Card& card : deck.value()) {
        const QString& picture = card[CardField::PicturePath];
        check(picture.isEmpty() || QFileInfo(picture).isFile(), "a card's picture is a file that is there");
        if (format == QLatin1String("anki") && !picture.isEmpty())
            check(QFileInfo(picture).absolutePath() == QDir(folder.path()).absolutePath(),
                "a picture of the text export is in the folder of pictures");
    }
    return 0;
}
