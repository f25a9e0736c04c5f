#!/bin/sh
# Makes again the files of other flashcard programs that the exchange tests
# read, each with that program's own writer:
#   tests/data/exchange/mnemosyne-export.txt   Mnemosyne's tab-separated export
#                                              (Debian package mnemosyne)
#   tests/data/exchange/keduvoc-written.kvtml  libkeduvocdocument's KVTML writer
#                                              (Debian package libkeduvocdocument-dev),
#                                              through the test helper KeduvocPeer
# Usage: tools/make-peers-material.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/tests/data/exchange
python=${PYTHON:-/usr/bin/python3}
mkdir -p "$out"

"$python" "$root/tests/exchange/mnemosyne_peer.py" export "$out/mnemosyne-export.txt" > /dev/null

cmake --build "$build" --target KeduvocPeer
"$build/tests/exchange/KeduvocPeer" write "$out/keduvoc-written.kvtml"
