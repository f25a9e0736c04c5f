#!/usr/bin/env bash
# Makes the desktop icons in packaging/icons/hicolor from
# src/shell/pictures/icon.jpg. Runs from any folder; needs qtbase5-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++17 -fPIC tools/make-icons.cpp -o "$out/make-icons" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$out/make-icons" src/shell/pictures/icon.jpg packaging/icons/hicolor
