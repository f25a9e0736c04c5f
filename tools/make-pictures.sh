#!/usr/bin/env bash
# Redraws the icon and splash pictures into src/shell/pictures. Run from the
# project root; needs qtbase5-dev.
set -euo pipefail
out=$(mktemp -d)
g++ -std=c++17 -fPIC tools/make-pictures.cpp -o "$out/make-pictures" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$out/make-pictures" src/shell/pictures
rm -rf "$out"
