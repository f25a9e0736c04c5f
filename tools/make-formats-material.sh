#!/usr/bin/env bash
# Makes the CSV and text exports under tests/data/exchange/ again with
# LibreOffice Calc (Debian's libreoffice-calc-nogui), from the spreadsheet
# written below as flat OpenDocument: the same three columns (question,
# answer, a tag) saved the ways people save them, comma and UTF-8, semicolon
# and Windows-1252 as a German or French Calc does, and tab-separated. The
# tests only read the committed files.
# Usage: tools/make-formats-material.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/data/exchange
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

cat >"$out/calc-words.fods" <<'FODS'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body>
  <office:spreadsheet>
   <table:table table:name="Words">
    <table:table-row>
     <table:table-cell><text:p>Haus</text:p></table:table-cell>
     <table:table-cell><text:p>house, home</text:p></table:table-cell>
     <table:table-cell><text:p>german::unit1</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell><text:p>café</text:p></table:table-cell>
     <table:table-cell><text:p>coffee; a "café"</text:p></table:table-cell>
     <table:table-cell><text:p>french</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell><text:p>Preis</text:p></table:table-cell>
     <table:table-cell><text:p>price: 3 €</text:p><text:p>second line</text:p></table:table-cell>
     <table:table-cell><text:p>irregular</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell><text:p>C:\temp</text:p></table:table-cell>
     <table:table-cell><text:p>über \n</text:p></table:table-cell>
     <table:table-cell><text:p>spanish::unit2</text:p></table:table-cell>
    </table:table-row>
   </table:table>
  </office:spreadsheet>
 </office:body>
</office:document>
FODS

# Calc's CSV filter options: separator, text delimiter, character set (76 is
# UTF-8, 1 Windows-1252), first line.
convert() {
  local name=$1 options=$2
  mkdir -p "$work/$name"
  soffice -env:UserInstallation=file:///tmp/lo-formats --headless \
    --convert-to "csv:Text - txt - csv (StarCalc):$options" --outdir "$work/$name" "$out/calc-words.fods" >/dev/null
  mv "$work/$name/calc-words.csv" "$out/$name"
}
convert calc-comma-utf8.csv 44,34,76,1
convert calc-semicolon-1252.csv 59,34,1,1
convert calc-tab-utf8.txt 9,34,76,1
