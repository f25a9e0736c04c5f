#!/usr/bin/env bash
# Builds Quillory and makes its Debian package, build/quillory_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dpkg-dev
bash scripts/build.sh
cd build
cpack -G DEB
