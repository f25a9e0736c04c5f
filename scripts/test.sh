#!/usr/bin/env bash
# Builds Quillory with its tests and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beyond the build: the packaging test, the smoke test of the real window,
# and poppler's tools to read printed PDFs back.
bash scripts/setup.sh desktop-file-utils appstream dpkg-dev xvfb xdotool xauth poppler-utils
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"
