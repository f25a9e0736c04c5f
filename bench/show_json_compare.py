#!/usr/bin/python3
"""quillory-deck show --format json side by side with CPython on one deck.

Generates the deck of objectstream_compare.py (1,000,000 cards unless told
otherwise), then runs, in turn and on that same file with standard output to
/dev/null:
  ours:    quillory-deck show --format json DECK
  CPython: python3 -c "import json, pickle, sys;
           json.dump(pickle.load(open(sys.argv[1], 'rb')), sys.stdout)" DECK
Each run is a whole process, so start-up, reading and writing all count.
Prints the median wall-clock and processor time of each and their ratio;
the target is ours at most half of CPython's time.

Usage: show_json_compare.py [--tool PATH] [--cards N] [--runs N] [--keep FILE]
Standard library only.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CPYTHON = "import json, pickle, sys; json.dump(pickle.load(open(sys.argv[1], 'rb')), sys.stdout)"


def find_tool():
    path = os.path.join(HERE, "..", "build", "src", "cli", "quillory-deck")
    return os.path.normpath(path) if os.access(path, os.X_OK) else None


def timed(command):
    """Wall-clock and processor seconds of one process."""
    with open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=sink)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit("failed: %s" % " ".join(command))
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=find_tool(), help="path of quillory-deck")
    parser.add_argument("--cards", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", help="write the deck file here and keep it")
    args = parser.parse_args()
    if not args.tool:
        sys.exit("quillory-deck not found: build it or pass --tool")

    scratch = None if args.keep else tempfile.mkdtemp()
    path = args.keep or os.path.join(scratch, "deck.flashcards")
    python = sys.executable or "/usr/bin/python3"
    try:
        if not os.path.exists(path):
            subprocess.run([python, os.path.join(HERE, "objectstream_compare.py"), "--generate", path,
                            "--cards", str(args.cards)], check=True)
        ours, theirs = [], []
        timed([args.tool, "show", "--format", "json", path])  # warm the file cache
        for _ in range(args.runs):
            ours.append(timed([args.tool, "show", "--format", "json", path]))
            theirs.append(timed([python, "-c", CPYTHON, path]))
    finally:
        if scratch:
            shutil.rmtree(scratch)

    print("deck: %d cards; %d runs of each, in turn" % (args.cards, args.runs))
    print("            ours        CPython     ours/CPython")
    for index, name in ((0, "wall"), (1, "cpu ")):
        a = statistics.median(run[index] for run in ours)
        b = statistics.median(run[index] for run in theirs)
        print("%s  %8.3f s  %8.3f s  %8.2f" % (name, a, b, a / b))


if __name__ == "__main__":
    main()
