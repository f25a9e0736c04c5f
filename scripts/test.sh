#!/usr/bin/env bash
# Builds Quillory with its tests and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beyond the build: the packaging test and the smoke test of the real window.
bash scripts/setup.sh desktop-file-utils appstream dpkg-dev xvfb xdotool xauth
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"
