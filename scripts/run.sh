#!/usr/bin/env bash
# Builds Quillory and starts it. The settings go to data/ below the directory
# it is started from: the project root.
set -euo pipefail
invoked=$0
cd "$(dirname "$0")/.."
bash scripts/setup.sh xvfb xauth
# The program itself would name its own path, which holds only from here,
# the project root; the user stands where this script was called from.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "quillory: no display found; run it on a desktop, or without one as: xvfb-run -a bash $(printf '%q' "$invoked")" >&2
  exit 1
fi
bash scripts/build.sh --target quillory
exec build/src/quillory
