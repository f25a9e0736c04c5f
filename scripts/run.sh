#!/usr/bin/env bash
# Builds Quillory and starts it. The settings go to data/ below the directory
# it is started from: the project root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh xvfb xauth
bash scripts/build.sh --target quillory
exec build/src/quillory
