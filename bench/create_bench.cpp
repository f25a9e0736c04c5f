// Create's work on one document without the dialogs: the rows-to-cards rule
// (picture folder, tables, cards) and the deck file, both written into WORKDIR. Prints the wall time
// and the peak memory above what the process held before.
//
// usage: create_bench DOCUMENT.docx WORKDIR

#include "exchange/DocumentCards.h"
#include "storage/DeckFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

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

    const QString fileName = QFileInfo(documentPath).fileName();
    const Result<Deck> deck = DocumentCards::read(documentPath, DocumentCards::pictureFolder(workdir, fileName),
        Platform::current());
    if (!deck) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(deck.reason()));
        return 1;
    }
    const Result<void> written = DeckFile::write(DocumentCards::deckFile(workdir, fileName), deck.value());
    if (!written) {
        std::fprintf(stderr, "cannot write the deck file: %s\n", qPrintable(written.reason()));
        return 1;
    }

    const qint64 elapsed = timer.elapsed();
    std::printf("%s: %zu cards, %lld ms, peak %lld MiB above start\n", argv[1], deck.value().size(), elapsed,
        (statusKiB("VmHWM:") - before) / 1024);
    return 0;
}
