// Times the deck codec on a deck file, for the side-by-side comparison with
// CPython's pickle in objectstream_compare.py.
//
//   objectstream_bench time <deck file> <runs>
//       reads the file, then <runs> times: readDeck on it and writeDeck on
//       the deck it gave; prints wall-clock and processor seconds of each as
//       one JSON object; whether the write, read back, gives the same deck;
//       and whether it gives the file's own bytes, which it does only where
//       the file shares a text (writes it once and refers to it after) just
//       where our writer does: the empty text and texts of one or two
//       characters, each time they recur, and no other text. A file whose
//       writer shared other texts, or did not share these, holds the same
//       deck in other bytes.
//       The first run is what a freshly started program does on Open and
//       Save; later runs find memory the process has used before.
//   objectstream_bench read <deck file>
//       reads the file and the deck once and exits: its peak memory is the
//       peak while reading.
//   objectstream_bench open <deck file>
//       reads the deck file once as Open does (through a bounded buffer),
//       prints the cards and the wall-clock and processor seconds, and
//       exits: its peak memory is the peak of that reading.
//   objectstream_bench baseline
//       does nothing: its peak memory is what the program costs by itself.

#include "objectstream/ObjectStream.h"
#include "storage/DeckFile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

bool readFile(const char* path, QByteArray& bytes)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

// Wall-clock and processor time of one call, in seconds.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::string pair(const Timing& timing, int index)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s[%.4f, %.4f]", index == 0 ? "" : ", ", timing.wall, timing.cpu);
    return text;
}

template <typename Call> Timing timed(Call call)
{
    QElapsedTimer timer;
    const double cpu = processSeconds();
    timer.start();
    call();
    return {double(timer.nsecsElapsed()) / 1e9, processSeconds() - cpu};
}

int timeCodec(const char* path, int runs)
{
    QByteArray bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    std::string reads;
    std::string writes;
    bool sameBytes = true;
    bool sameDeck = true;
    Deck deck;
    for (int run = 0; run < runs; ++run) {
        Deck read;
        QString error;
        bool ok = false;
        const Timing readTime = timed([&] { ok = objectstream::readDeck(bytes, read, error); });
        if (!ok) {
            std::fprintf(stderr, "readDeck failed: %s\n", qPrintable(error));
            return 1;
        }
        deck = std::move(read); // the previous deck is freed outside the timing
        QByteArray written;
        const Timing writeTime = timed([&] { written = objectstream::writeDeck(deck); });
        sameBytes = sameBytes && written == bytes;
        if (run == 0) {
            Deck back;
            sameDeck = objectstream::readDeck(written, back, error) && back == deck;
        }
        reads += pair(readTime, run);
        writes += pair(writeTime, run);
    }
    std::printf("{\"cards\": %zu, \"read\": [%s], \"write\": [%s], \"write_reads_back_same_deck\": %s, "
                "\"write_gives_file_bytes\": %s}\n",
        deck.size(), reads.c_str(), writes.c_str(), sameDeck ? "true" : "false", sameBytes ? "true" : "false");
    return 0;
}

int readOnce(const char* path)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return 1;
    Deck deck;
    QString error;
    if (!objectstream::readDeck(bytes, deck, error)) {
        std::fprintf(stderr, "readDeck failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%zu\n", deck.size());
    return 0;
}

int openOnce(const char* path)
{
    Result<Deck> deck = Failure{};
    const Timing time = timed([&] { deck = DeckFile::read(QString::fromLocal8Bit(path)); });
    if (!deck) {
        std::fprintf(stderr, "DeckFile::read failed: %s\n", qPrintable(deck.reason()));
        return 1;
    }
    std::printf("{\"cards\": %zu, \"open\": %s}\n", deck.value().size(), pair(time, 0).c_str());
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "time") == 0)
        return timeCodec(argv[2], std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "read") == 0)
        return readOnce(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "open") == 0)
        return openOnce(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "baseline") == 0)
        return 0;
    std::fprintf(
        stderr, "usage: %s time <deck file> <runs> | read <deck file> | open <deck file> | baseline\n", argv[0]);
    return 2;
}
