#!/usr/bin/python3
"""Side-by-side comparison of the deck codec with CPython's C pickle.

Generates a deck of realistic cards (questions and answers of a few dozen
characters, some non-ASCII, counts "0" to "99", some picture paths), writes
it with pickle.dumps(protocol=4), then in one run times, on that same file,
our readDeck/writeDeck (objectstream_bench) and CPython's pickle.loads/dumps.
Several processes of each, alternating, read the file and then decode it and
encode the result a few times over. The first round of each process is what
a freshly started program does on Open and Save, where filling fresh memory
(page faults) weighs most; later rounds find memory the process used before.
Medians of wall-clock and processor time are compared for both (processor
time is the steadier figure on a shared machine). Peak memory of
reading is the maximum resident size of a process that reads the file and
the deck once, less that of the same program doing nothing.

Usage: objectstream_compare.py [--bench PATH] [--cards N] [--processes N] [--runs N]
                               [--keep FILE] [--hugepages]
--hugepages runs both programs with glibc's malloc on transparent huge pages
(GLIBC_TUNABLES=glibc.malloc.hugetlb=1), where the system offers them.
Standard library only.
"""

import argparse
import json
import os
import pickle
import random
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

WORDS = ("house tree river mountain window garden letter station morning evening table chair kitchen "
         "bridge island forest summer winter teacher student market village ocean travel question answer "
         "yellow purple quickly slowly always never between without because although").split()
FOREIGN = ("maison Straße cœur année mañana über garçon fenêtre Brücke niño façade déjà "
           "дом река 家 学生 λόγος θάλασσα jardín über Mädchen").split()


def make_deck(cards, seed=20240601):
    rng = random.Random(seed)
    counts = [str(i) for i in range(100)]  # shared, as a deck read back holds them
    deck = []
    for i in range(cards):
        words = rng.sample(WORDS, 4)
        if rng.random() < 0.15:
            words[rng.randrange(4)] = rng.choice(FOREIGN)
        question = "Lesson %d, card %d: what is '%s %s' in the other language?" % (i // 50 + 1, i, words[0], words[1])
        answer = "%s %s, %s" % (words[2], words[3], rng.choice(FOREIGN if rng.random() < 0.3 else WORDS))
        if rng.random() < 0.1:
            answer += "\nsee also: " + rng.choice(WORDS)
        right = counts[min(int(rng.expovariate(0.2)), 99)]
        wrong = counts[min(int(rng.expovariate(0.3)), 99)]
        picture = ""
        if rng.random() < 0.2:
            picture = "C:\\Users\\ann\\Decks\\Quillory_images\\vocabulary.flashcards_images\\image%d.jpeg" % (i + 1)
        deck.append([question, answer, right, wrong, picture])
    return deck


# CPython doing what objectstream_bench time does: <runs> times, load the
# file and dump what it loaded; wall-clock and processor seconds of each.
CPYTHON_TIMING = r"""
import json, pickle, sys, time
data = open(sys.argv[1], 'rb').read()
def timed(call):
    wall, cpu = time.perf_counter(), time.process_time()
    result = call()
    return result, [time.perf_counter() - wall, time.process_time() - cpu]
obj, reads, writes = None, [], []
for _ in range(int(sys.argv[2])):
    new, t = timed(lambda: pickle.loads(data)); reads.append(t)
    obj = new  # the previous object is freed outside the timing
    out, t = timed(lambda: pickle.dumps(obj, protocol=4)); writes.append(t)
    del out
print(json.dumps({"cards": len(obj), "read": reads, "write": writes}))
"""

CPYTHON_READ = "import pickle, sys\nobj = pickle.loads(open(sys.argv[1], 'rb').read())\nprint(len(obj))\n"
CPYTHON_BASELINE = "import pickle, sys\n"


def peak_kib(command):
    """Maximum resident set size of a child process, in KiB."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, env=ENV)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit("failed: %s" % " ".join(command))
    return usage.ru_maxrss


ENV = dict(os.environ)


def run_json(command):
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True, env=ENV).stdout)


def find_bench():
    for build in ("build-codec", "build"):
        path = os.path.join(HERE, "..", build, "bench", "objectstream_bench")
        if os.access(path, os.X_OK):
            return os.path.normpath(path)
    return None


def generate(path, cards):
    with open(path, "wb") as file:
        file.write(pickle.dumps(make_deck(cards), protocol=4))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default=find_bench(), help="path of the objectstream_bench program")
    parser.add_argument("--cards", type=int, default=1_000_000)
    parser.add_argument("--processes", type=int, default=3)
    parser.add_argument("--runs", type=int, default=3, help="rounds within each process")
    parser.add_argument("--hugepages", action="store_true")
    parser.add_argument("--keep", help="write the deck file here and keep it")
    parser.add_argument("--generate", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.generate:
        generate(args.generate, args.cards)
        return
    if not args.bench:
        sys.exit("objectstream_bench not found: build it (-DQUILLORY_BENCHMARKS=ON) or pass --bench")

    handle, path = (None, args.keep) if args.keep else tempfile.mkstemp(suffix=".flashcards")
    if handle is not None:
        os.close(handle)
    python = sys.executable or "/usr/bin/python3"
    # A child writes the file, so that this process stays small: a child's
    # peak memory counts what it shares with its parent at the start.
    subprocess.run([python, __file__, "--generate", path, "--cards", str(args.cards)], check=True)
    size = os.path.getsize(path)

    if args.hugepages:
        ENV["GLIBC_TUNABLES"] = "glibc.malloc.hugetlb=1"
    try:
        ours, theirs = [], []
        for _ in range(args.processes):
            ours.append(run_json([args.bench, "time", path, str(args.runs)]))
            theirs.append(run_json([python, "-c", CPYTHON_TIMING, path, str(args.runs)]))
        memory = {
            "ours": peak_kib([args.bench, "read", path]) - peak_kib([args.bench, "baseline"]),
            "cpython": peak_kib([python, "-c", CPYTHON_READ, path]) - peak_kib([python, "-c", CPYTHON_BASELINE]),
        }
    finally:
        if not args.keep:
            os.unlink(path)

    def median(processes, what, rounds, clock):
        return statistics.median(run[clock] for process in processes for run in process[what][rounds])

    print("deck: %d cards, file of %.1f MiB (pickle protocol 4)%s"
          % (ours[0]["cards"], size / 2**20, ", malloc on huge pages" if args.hugepages else ""))
    print("%d processes of each, %d rounds each        ours       CPython    CPython/ours" % (args.processes, args.runs))
    rounds = [("first round ", slice(0, 1))]
    if args.runs > 1:
        rounds.append(("later rounds", slice(1, None)))
    for what, label in (("read", "read "), ("write", "write")):
        for name, selection in rounds:
            for clock, clock_name in ((0, "wall"), (1, "cpu ")):
                a, b = median(ours, what, selection, clock), median(theirs, what, selection, clock)
                print("%s %s %s %8.3f s  %8.3f s  %8.1fx" % (label, name, clock_name, a, b, b / a))
    print("peak memory of reading: ours %.0f MiB, CPython %.0f MiB "
          "(file bytes included, the program's own baseline subtracted)" % (memory["ours"] / 1024, memory["cpython"] / 1024))
    same_deck = all(process["write_reads_back_same_deck"] for process in ours)
    print("our write, read back, gives the same deck: %s" % ("yes" if same_deck else "NO"))
    # Byte for byte only where the file shares just the texts our writer
    # shares (the empty text and texts of one or two characters, whenever
    # they recur): this deck is made so, a deck built otherwise in CPython
    # is not.
    same = all(process["write_gives_file_bytes"] for process in ours)
    print("our write gives CPython's file bytes back: %s" % ("yes" if same else "NO"))


if __name__ == "__main__":
    main()
