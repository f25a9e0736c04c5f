// Create's work on one document without the dialogs, against the floors of
// create_floor.h on the same document, in one process. Create is the
// rows-to-cards rule (picture folder, tables, cards) and the deck file, both
// written into WORKDIR. The runs alternate, and each figure is the median
// of the process CPU time they took: on a shared machine that moves far less
// than the wall time, which is printed beside it.
//
// usage: create_bench DOCUMENT.docx WORKDIR [RUNS]
//        create_bench --once create|libxml2|expat DOCUMENT.docx WORKDIR
// The second form does the one piece of work once, for a profiler such as
// valgrind --tool=callgrind, and prints the peak memory above the start.

#include "create_floor.h"
#include "exchange/DocumentCards.h"
#include "storage/DeckFile.h"

#include "support/ProcessMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Lets VmHWM start again from the present size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double cpuMs()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

size_t create(const QString& documentPath, const QString& workdir)
{
    const QString fileName = QFileInfo(documentPath).fileName();
    const Result<Deck> deck
        = DocumentCards::read(documentPath, DocumentCards::pictureFolder(workdir, fileName), Platform::current());
    if (!deck)
        throw std::runtime_error(qPrintable(deck.reason()));
    const Result<void> written = DeckFile::write(DocumentCards::deckFile(workdir, fileName), deck.value());
    if (!written)
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write the deck file: ") + written.reason()));
    return deck.value().size();
}

// A floor writes into a folder of its own, emptied first as Create's is.
QString freshFolder(const QString& workdir)
{
    const QString folder = workdir + QStringLiteral("/floor_pictures");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

struct Timing {
    double cpu;
    double wall;
};

Timing timed(const std::function<void()>& work)
{
    QElapsedTimer wall;
    wall.start();
    const double start = cpuMs();
    work();
    return {cpuMs() - start, double(wall.nsecsElapsed()) / 1e6};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int once(const QString& what, const QString& documentPath, const QString& workdir)
{
    resetPeak();
    const qint64 before = statusKiB("VmRSS:");
    const Timing timing = timed([&] {
        if (what == QLatin1String("create"))
            std::printf("%zu cards\n", create(documentPath, workdir));
        else if (what == QLatin1String("libxml2"))
            std::printf("%d pictures\n", bench::libxml2Floor(documentPath, freshFolder(workdir)).pictures);
        else if (what == QLatin1String("expat"))
            std::printf("%d pictures\n", bench::expatFloor(documentPath, freshFolder(workdir)).pictures);
        else
            throw std::runtime_error("say create, libxml2 or expat");
    });
    std::printf("%.0f ms CPU, %.0f ms wall, peak %lld MiB above start\n", timing.cpu, timing.wall,
        (statusKiB("VmHWM:") - before) / 1024);
    return 0;
}

int compare(const QString& documentPath, const QString& workdir, int runs)
{
    std::vector<double> createCpu, libxml2Cpu, expatCpu, createWall, libxml2Wall;
    size_t cards = 0;
    // One unmeasured round first, so each starts with the file in the cache.
    for (int run = -1; run < runs; ++run) {
        const Timing c = timed([&] { cards = create(documentPath, workdir); });
        const Timing l = timed([&] { bench::libxml2Floor(documentPath, freshFolder(workdir)); });
        const Timing e = timed([&] { bench::expatFloor(documentPath, freshFolder(workdir)); });
        if (run < 0)
            continue;
        createCpu.push_back(c.cpu);
        libxml2Cpu.push_back(l.cpu);
        expatCpu.push_back(e.cpu);
        createWall.push_back(c.wall);
        libxml2Wall.push_back(l.wall);
    }
    const double floor = median(libxml2Cpu);
    std::printf("%s: %zu cards; median CPU ms of %d: Create %.0f, libxml2 floor %.0f, expat floor %.0f; "
                "Create / libxml2 floor %.2fx (wall %.2fx)\n",
        qPrintable(QFileInfo(documentPath).fileName()), cards, runs, median(createCpu), floor, median(expatCpu),
        median(createCpu) / floor, median(createWall) / median(libxml2Wall));
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 4 && args[0] == QLatin1String("--once"))
            return once(args[1], args[2], args[3]);
        if (args.size() == 2 || args.size() == 3)
            return compare(args[0], args[1], args.size() == 3 ? std::max(1, args[2].toInt()) : 5);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
        "usage: create_bench DOCUMENT.docx WORKDIR [RUNS]\n"
        "       create_bench --once create|libxml2|expat DOCUMENT.docx WORKDIR\n");
    return 2;
}
