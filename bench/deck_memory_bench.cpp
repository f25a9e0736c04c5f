// Where the memory of a deck goes, for a deck file read as Open reads it:
//
//   deck_memory_bench <deck file>
//
// Prints, per card and as a multiple of the file's size:
// - measured: the resident size the read added (VmRSS after, less before),
//   and the heap it left in use (glibc's own count) beside the Card array;
// - accounted, for the Card array and for each field: the text buffers it
//   holds that no earlier field shares (their count per card), and in them
//   the QArrayData headers, the UTF-16 units with their terminating null,
//   capacity left unused, and what malloc adds to each block (its size
//   word and the rounding of blocks to 16 bytes);
// - the floor of that design: every buffer at its text's exact size; and
//   below it, the headers and the UTF-16 units alone, what any allocator
//   would need for these texts as QStrings.
//
// Linux with glibc only: it asks malloc how large each block is.

#include "storage/DeckFile.h"

#include "support/ProcessMemory.h"

#include <QFile>

#include <cstdio>
#include <malloc.h>
#include <unordered_set>

namespace {

// Bytes of the field's buffers, by where they go.
struct FieldBytes {
    double buffers = 0;
    double headers = 0;
    double units = 0;
    double unused = 0;
    double malloc = 0;
    double exactBlocks = 0; // the blocks at the texts' exact sizes
    double total() const { return headers + units + unused + malloc; }
};

// The block malloc would give for a request of `bytes` (64-bit glibc).
double blockFor(std::size_t bytes)
{
    return double(std::max<std::size_t>(32, (bytes + 8 + 15) & ~std::size_t(15)));
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <deck file>\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const double fileBytes = double(QFile(path).size());
    const qint64 rssBefore = statusKiB("VmRSS:");
    const std::size_t heapBefore = mallinfo2().uordblks;
    const Result<Deck> read = DeckFile::read(path);
    if (!read) {
        std::fprintf(stderr, "DeckFile::read failed: %s\n", qPrintable(read.reason()));
        return 1;
    }
    const qint64 rssAfter = statusKiB("VmRSS:");
    const std::size_t heapAfter = mallinfo2().uordblks;
    const Deck& deck = read.value();
    const double cards = double(std::max<std::size_t>(deck.size(), 1));

    const char* names[] = {"question", "answer", "right count", "wrong count", "picture"};
    FieldBytes fields[5];
    std::unordered_set<const void*> seen;
    seen.reserve(deck.size() * 3);
    for (const Card& card : deck) {
        for (int f = 0; f < 5; ++f) {
            const QStringData* d = const_cast<QString&>(card[f]).data_ptr();
            if (d->ref.isStatic() || !seen.insert(d).second)
                continue;
            FieldBytes& b = fields[f];
            const std::size_t header = sizeof(QStringData);
            const std::size_t block = malloc_usable_size(const_cast<QStringData*>(d)) + 8;
            b.buffers += 1;
            b.headers += double(header);
            b.units += double(d->size + 1) * 2;
            b.unused += double(d->alloc - 1 - d->size) * 2;
            b.malloc += double(block) - double(header) - double(d->alloc) * 2;
            b.exactBlocks += blockFor(header + std::size_t(d->size + 1) * 2);
        }
    }

    const double array = double(sizeof(Card)) * cards;
    std::printf("%zu cards, file %.1f bytes per card\n", deck.size(), fileBytes / cards);
    std::printf("measured: resident size added %.1f bytes per card (%.2f x the file); heap in use %.1f + Card "
                "array %.1f = %.1f bytes per card (%.2f x)\n",
        double(rssAfter - rssBefore) * 1024 / cards, double(rssAfter - rssBefore) * 1024 / fileBytes,
        double(heapAfter - heapBefore) / cards, array / cards, (double(heapAfter - heapBefore) + array) / cards,
        (double(heapAfter - heapBefore) + array) / fileBytes);
    std::printf("%-12s %8s %8s %8s %8s %8s %8s %8s\n", "per card", "buffers", "headers", "UTF-16", "unused", "malloc",
        "total", "exact");
    std::printf(
        "%-12s %8s %8s %8s %8s %8s %8.1f %8.1f\n", "Card array", "", "", "", "", "", array / cards, array / cards);
    double total = array;
    double exact = array;
    for (int f = 0; f < 5; ++f) {
        const FieldBytes& b = fields[f];
        std::printf("%-12s %8.3f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f\n", names[f], b.buffers / cards, b.headers / cards,
            b.units / cards, b.unused / cards, b.malloc / cards, b.total() / cards, b.exactBlocks / cards);
        total += b.total();
        exact += b.exactBlocks;
    }
    std::printf("%-12s %8s %8s %8s %8s %8s %8.1f %8.1f  (%.2f x and %.2f x the file)\n", "deck", "", "", "", "", "",
        total / cards, exact / cards, total / fileBytes, exact / fileBytes);
    double bare = array;
    for (const FieldBytes& b : fields)
        bare += b.headers + b.units;
    std::printf("headers and UTF-16 alone, with no allocator's overhead: %.1f bytes per card (%.2f x the file)\n",
        bare / cards, bare / fileBytes);
    return 0;
}
