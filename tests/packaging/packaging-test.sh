#!/usr/bin/env bash
# The installed tree and the Debian package: what lands where, that the
# desktop entry and AppStream metadata validate, that the icons have their
# sizes, and that the package depends on run-time libraries only.
# Usage: packaging-test.sh BUILD-DIR VERSION WITH-QUILLORY-DECK(0/1)
set -euo pipefail
build=$1
version=$2
with_deck=$3
for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps cpack python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/test.sh installs it"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
files=(
  bin/quillory bin/quillory-desktop
  share/applications/org.quillory.Quillory.desktop
  share/metainfo/org.quillory.Quillory.metainfo.xml
  share/doc/quillory/LICENSE share/doc/quillory/README.md
)
[ "$with_deck" = 1 ] && files+=(bin/quillory-deck)
for size in 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x${size}/apps/org.quillory.Quillory.png")
done
expected=$(printf 'usr/%s\n' "${files[@]}" | sort)
installed=$(cd "$work/root" && find . ! -type d | sed 's|^\./||' | sort)
diff <(echo "$expected") <(echo "$installed") || fail "the install holds other files than expected"
for program in "$root"/bin/*; do
  [ -x "$program" ] || fail "not executable: $program"
done
grep -qx 'Exec=quillory-desktop' "$root/share/applications/org.quillory.Quillory.desktop" \
  || fail "the desktop entry does not start the launcher"

desktop-file-validate "$root/share/applications/org.quillory.Quillory.desktop"
appstreamcli validate --no-net "$root/share/metainfo/org.quillory.Quillory.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/share/metainfo/org.quillory.Quillory.metainfo.xml" \
  || fail "the metadata has no release $version"

# PNG: width and height are the two big-endian words after the IHDR tag.
for size in 48 64 128 256; do
  python3 - "$root/share/icons/hicolor/${size}x${size}/apps/org.quillory.Quillory.png" "$size" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", sys.argv[1]
assert struct.unpack(">II", data[16:24]) == (size, size), (sys.argv[1], struct.unpack(">II", data[16:24]))
PY
done

# The package, built in a folder of its own so the build folder stays clean.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
debs=("$work"/package/quillory_"$version"_*.deb)
[ -f "${debs[0]}" ] || fail "no package quillory_${version}_*.deb"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = quillory ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section"
# Fields read whole before they are searched: grep -q at the end of a pipe
# would stop reading early and fail the pipe with dpkg-deb's broken pipe.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -q "Quillory" <<<"$maintainer" || fail "the maintainer does not name the project"
description=$(dpkg-deb -f "$deb" Description)
[ "$(wc -l <<<"$description")" -gt 1 ] || fail "no long description"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt5core5a libqt5gui5 libqt5widgets5 libquazip1-qt5-1; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done
! grep -q -- '-dev\b' <<<"$depends" || fail "Depends names a development package"

listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sort)
diff <(echo "$expected") <(echo "$listing") || fail "the package holds other files than expected"
echo "PASS"
