#!/usr/bin/env bash
# The installed tree and the Debian package: what lands where, that the
# desktop entry, AppStream metadata, MIME type and manual pages validate, that
# the icons have their sizes, that the programs are hardened and stripped,
# that the package depends on run-time libraries only and that lintian finds
# nothing. Run as root, it also installs the package, asks the desktop what
# a deck is, and removes the package again.
# Usage: packaging-test.sh BUILD-DIR VERSION WITH-QUILLORY-DECK(0/1)
set -euo pipefail
build=$1
version=$2
with_deck=$3
for tool in desktop-file-validate appstreamcli update-mime-database man dpkg-deb dpkg-shlibdeps dpkg-parsechangelog \
  readelf file cpack python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/test.sh installs it"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Stripped, as the package installs it.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr --strip >/dev/null
root="$work/root/usr"
files=(
  bin/quillory bin/quillory-desktop
  share/applications/org.quillory.Quillory.desktop
  share/metainfo/org.quillory.Quillory.metainfo.xml
  share/mime/packages/org.quillory.Quillory.xml
  share/doc/quillory/README.md share/doc/quillory/changelog.gz share/doc/quillory/copyright
  share/man/man1/quillory.1.gz share/man/man1/quillory-desktop.1.gz
)
[ "$with_deck" = 1 ] && files+=(bin/quillory-deck share/man/man1/quillory-deck.1.gz
                               share/bash-completion/completions/quillory-deck)
for size in 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x${size}/apps/org.quillory.Quillory.png")
done
expected=$(printf 'usr/%s\n' "${files[@]}" | sort)
installed=$(cd "$work/root" && find . ! -type d | sed 's|^\./||' | sort)
diff <(echo "$expected") <(echo "$installed") || fail "the install holds other files than expected"
for program in "$root"/bin/*; do
  [ -x "$program" ] || fail "not executable: $program"
done
entry="$root/share/applications/org.quillory.Quillory.desktop"
grep -qx 'Exec=quillory-desktop %f' "$entry" || fail "the desktop entry does not pass a file to the launcher"
deck_type=application/x-quillory-flashcards
grep -qx "MimeType=$deck_type;" "$entry" || fail "the desktop entry does not take decks"

desktop-file-validate "$entry"
metainfo="$root/share/metainfo/org.quillory.Quillory.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo"
python3 - "$metainfo" "$version" "$deck_type" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
version, deck_type = sys.argv[2], sys.argv[3]
assert [r.get("version") for r in root.iter("release")][:1] == [version], "the newest release is not " + version
assert root.find("releases/release/description") is not None, "the release has no description"
shots = root.findall("screenshots/screenshot")
assert len(shots) >= 2 and all(s.find("image") is not None and s.find("caption") is not None for s in shots), \
    "screenshots with an image and a caption each"
assert deck_type in [m.text for m in root.iter("mediatype")], "the metadata does not name the deck type"
PY

# The MIME type: the deck glob and an icon of the theme, as the desktop's own
# tool reads them from the installed file.
mime="$work/mime"
mkdir -p "$mime/packages"
cp "$root/share/mime/packages/org.quillory.Quillory.xml" "$mime/packages/"
XDG_DATA_DIRS="$work" update-mime-database "$mime" >"$work/mime.log" 2>&1
[ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qx "$deck_type:\*\.flashcards" "$mime/globs" || fail "no glob *.flashcards for $deck_type"
icon=$(sed -n "s|^$deck_type:||p" "$mime/icons")
[ -n "$icon" ] && compgen -G "$root/share/icons/hicolor/*/apps/$icon.png" >/dev/null \
  || fail "the deck type's icon '$icon' is not installed"

# Manual pages: whole, and rendered without a warning.
for page in "$root"/share/man/man1/*.1.gz; do
  [ "$(file --brief --mime-type "$page")" = application/gzip ] || fail "not compressed: $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    zgrep -qx "\.SH \"\?$section\"\?" "$page" || fail "$page has no section $section"
  done
done
if [ "$with_deck" = 1 ]; then
  # Every command and option of quillory-deck's help is in its page.
  page=$(zcat "$root/share/man/man1/quillory-deck.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=200 man -l - 2>/dev/null)
  for command in create update show import check stats; do
    grep -q "^       $command " <<<"$page" || fail "quillory-deck.1 does not explain $command"
  done
  for option in --help --version --dry-run --format; do
    grep -q -- "$option" <<<"$page" || fail "quillory-deck.1 does not explain $option"
  done
fi

# The Debian changelog names this version first.
zcat "$root/share/doc/quillory/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "the changelog's newest entry is not $version"

# Hardened and stripped as Debian builds programs: PIE, full RELRO, fortified
# calls, a stack protector, no symbols and no compiler stamp.
for program in "$root"/bin/quillory "$root"/bin/quillory-deck; do
  [ -e "$program" ] || continue
  headers=$(readelf --wide --file-header --program-headers --dynamic --section-headers --dyn-syms "$program")
  grep -q 'Type: *DYN' <<<"$headers" || fail "$program is not position-independent"
  grep -q 'GNU_RELRO' <<<"$headers" || fail "$program has no RELRO"
  grep -q 'FLAGS.*BIND_NOW' <<<"$headers" || fail "$program does not bind at start-up"
  grep -qE '__[a-z_]+_chk@' <<<"$headers" || fail "$program calls no fortified function"
  grep -q '__stack_chk_fail' <<<"$headers" || fail "$program has no stack protector"
  ! grep -qE '\] \.(symtab|comment) ' <<<"$headers" || fail "$program is not stripped"
done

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

# lintian, where it is installed: no error, no warning, no hardening tag.
if command -v lintian >/dev/null; then
  lintian --pedantic -I "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log" || true
  ! grep -qE '^(E|W): |hardening-' "$work/lintian.log" || fail "lintian found errors or warnings"
else
  echo "lintian is not installed: not run"
fi

bash "$(dirname "$0")/install-test.sh" "$deb"
echo "PASS"
