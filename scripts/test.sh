#!/usr/bin/env bash
# Builds Quillory with its tests and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beyond the build: the packaging test (with lintian, the manual pages, the
# MIME database and the desktop's file type query) and the smoke test of the
# real window; poppler's tools read printed PDFs back.
bash scripts/setup.sh desktop-file-utils appstream dpkg-dev lintian man-db shared-mime-info xdg-utils \
  libfile-mimeinfo-perl xvfb xdotool xauth poppler-utils
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"
