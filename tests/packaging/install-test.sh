#!/usr/bin/env bash
# Installs the package as a user would (apt-get install ./PACKAGE), asks the
# desktop what a deck file is and what opens it, then removes the package and
# checks that it left nothing behind. Needs root; on a system where quillory
# is installed already, that installation is left alone and nothing is
# checked.
# Usage: install-test.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
deck_type=application/x-quillory-flashcards
fail() { echo "FAIL: $*"; exit 1; }

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "not root: the package is not installed and removed here"
  exit 0
fi
for tool in xdg-mime mimetype flock; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/test.sh installs it"; exit 1; }
done

# One installation at a time: other checkouts on this machine run this too.
exec 9>/tmp/quillory-install-test.lock
flock -w 900 9 || fail "another installation test held the lock for 15 minutes"
installed() { dpkg-query -W -f='${db:Status-Abbrev}' quillory 2>/dev/null | grep -q '^.i'; }
if installed; then
  echo "quillory is installed on this system: left alone, installation not tested"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
apt() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=900 "$@" >"$work/apt.log" 2>&1 \
    || { cat "$work/apt.log"; fail "apt-get $*"; }
}
# The desktop's view of one user, not of whoever runs the test.
export HOME="$work/home"
unset XDG_DATA_HOME XDG_DATA_DIRS XDG_CONFIG_HOME XDG_CONFIG_DIRS XDG_CURRENT_DESKTOP
mkdir -p "$HOME"

apt install --no-install-recommends "$deb"
# Removed again whatever fails below.
trap 'DEBIAN_FRONTEND=noninteractive apt-get -y -q remove quillory >/dev/null 2>&1; rm -rf "$work"' EXIT
installed || fail "not installed"
dpkg -L quillory >"$work/files"

printf '\x80\x04\x5d\x94\x2e' >"$work/verbs.flashcards"
[ "$(xdg-mime query filetype "$work/verbs.flashcards")" = "$deck_type" ] \
  || fail "xdg-mime says a deck is $(xdg-mime query filetype "$work/verbs.flashcards")"
[ "$(xdg-mime query default "$deck_type")" = org.quillory.Quillory.desktop ] \
  || fail "xdg-mime opens a deck with '$(xdg-mime query default "$deck_type")'"
[ "$(man -w quillory-desktop)" = /usr/share/man/man1/quillory-desktop.1.gz ] || fail "man finds no quillory-desktop page"

apt remove quillory
! installed || fail "still installed after apt-get remove"
# Every file is gone, and every folder that no other package holds.
while read -r path; do
  [ -e "$path" ] || continue
  if [ -d "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 || fail "apt-get remove left the folder $path"
  else
    fail "apt-get remove left $path"
  fi
done <"$work/files"
[ "$(xdg-mime query filetype "$work/verbs.flashcards")" != "$deck_type" ] \
  || fail "the deck type is still known after apt-get remove"
trap 'rm -rf "$work"' EXIT
echo "installed, asked and removed: PASS"
