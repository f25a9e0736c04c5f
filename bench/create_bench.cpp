// Create's work on one document without the dialogs: the picture folder and
// map, the table reading, the cards and the deck file. Prints the wall time
// and the peak memory above what the process held before.
//
// usage: create_bench DOCUMENT.docx WORKDIR

#include "core/Card.h"
#include "create/core/GetImages.h"
#include "docx/DocxDocument.h"
#include "docx/DocxTables.h"
#include "objectstream/ObjectStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Lets VmHWM start again from the present size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: create_bench DOCUMENT.docx WORKDIR\n");
        return 2;
    }
    const QString documentPath = QString::fromLocal8Bit(argv[1]);
    const QString workdir = QString::fromLocal8Bit(argv[2]);

    resetPeak();
    const qint64 before = statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();

    docx::Document document(documentPath);
    const My::PictureMap pictures = My::GetImages(document, workdir + QStringLiteral("/Quillory_images/bench.flashcards_images"));
    Deck deck;
    int rowIndex = 0;
    for (const docx::Table& table : docx::readTables(document.body())) {
        for (const docx::Row& row : table) {
            if (row.size() == 2 || row.size() == 3) {
                deck.push_back(Card{row.at(0), row.at(1), QStringLiteral("0"), QStringLiteral("0"),
                    row.size() == 3 ? pictures.value(rowIndex) : QString()});
            }
            ++rowIndex;
        }
    }
    QSaveFile deckFile(workdir + QStringLiteral("/bench.flashcards"));
    if (!deckFile.open(QIODevice::WriteOnly) || deckFile.write(objectstream::writeDeck(deck)) < 0 || !deckFile.commit()) {
        std::fprintf(stderr, "cannot write the deck file\n");
        return 1;
    }

    const qint64 elapsed = timer.elapsed();
    std::printf("%s: %zu cards, %d pictures, %lld ms, peak %lld MiB above start\n", argv[1], deck.size(), int(pictures.size()),
        elapsed, (statusKiB("VmHWM:") - before) / 1024);
    return 0;
}
