#!/usr/bin/python3
"""Writes the spreadsheets in tests/data/exchange/ that the .xlsx and .ods
readers are tested on, each made by a real program:

- sheets.ods, sheets.xlsx: LibreOffice Calc (headless) from the flat
  OpenDocument source sheets.fods;
- openpyxl.xlsx: python3-openpyxl, numbers written as Python writes them;
- odfpy.ods: python3-odf, cells that carry their value but no paragraph;

and beside them Calc's own CSV export of every sheet of each
(<file>-<sheet>.csv, e.g. sheets.xlsx-Cards.csv, cells as shown): what the
readers must give. The four files, whole and as lists of their XML parts,
are also the seeds of the fuzz target's corpus, fuzz/corpus/sheet/.

Needs the Debian packages libreoffice-calc, python3-openpyxl and python3-odf;
the tests only read the committed files. Run from the project root:

    tools/make-sheets-material.py
"""

import glob
import os
import shutil
import subprocess
import tempfile
import zipfile

OUT = "tests/data/exchange"
CORPUS = "fuzz/corpus/sheet"
# The parts the readers read, besides the worksheets.
READ_PARTS = ["_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "content.xml"]
SOURCE = os.path.join(OUT, "sheets.fods")
# Comma, double quote, UTF-8, from line 1, cells as shown, every sheet to a
# file of its own.
CSV_FILTER = 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1'


def soffice(profile, target, source, outdir):
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                    "--convert-to", target, "--outdir", outdir, source],
                   check=True, stdout=subprocess.DEVNULL)


def calc_files():
    profile = tempfile.mkdtemp(prefix="lo-sheets-")
    work = tempfile.mkdtemp(prefix="sheets-")
    try:
        soffice(profile, "ods", SOURCE, OUT)
        soffice(profile, "xlsx:Calc MS Excel 2007 XML", SOURCE, OUT)
        openpyxl_file()
        odfpy_file()
        # Each file as Calc itself reads it: Calc's own .xlsx keeps 15
        # digits of a number, so its sheets may differ from the source's.
        for name in ["sheets.ods", "sheets.xlsx", "openpyxl.xlsx", "odfpy.ods"]:
            folder = os.path.join(work, name)
            os.mkdir(folder)
            soffice(profile, CSV_FILTER, os.path.join(OUT, name), folder)
            for csv in glob.glob(os.path.join(folder, "*.csv")):
                sheet = os.path.basename(csv)[len(name.split(".")[0]) + 1:]
                shutil.copy(csv, os.path.join(OUT, name + "-" + sheet))
    finally:
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


def openpyxl_file():
    import openpyxl
    book = openpyxl.Workbook()
    words = book.active
    words.title = "Words"
    for row in [["question", "answer"], ["big", 1e20], ["tenth", 0.1], ["third", 1 / 3],
                ["lines", "one\ntwo"], ["yes", True], ["skip a column", None, "third column"]]:
        words.append(row)
    words["A9"] = "row 9, after an empty row"
    words["B9"] = 12345678901234567890
    book.save(os.path.join(OUT, "openpyxl.xlsx"))


def odfpy_file():
    from odf.opendocument import OpenDocumentSpreadsheet
    from odf.table import Table, TableCell, TableRow
    from odf.text import P
    document = OpenDocumentSpreadsheet()
    table = Table(name="Values")

    def row(*cells):
        tr = TableRow()
        for cell in cells:
            tr.addElement(cell)
        table.addElement(tr)

    def text(value):
        cell = TableCell(valuetype="string")
        cell.addElement(P(text=value))
        return cell

    row(text("half"), TableCell(valuetype="float", value="0.5"))
    row(text("true"), TableCell(valuetype="boolean", booleanvalue="true"))
    row(text("percent"), TableCell(valuetype="percentage", value="0.25"))
    row(text("string"), TableCell(valuetype="string", stringvalue="only a value"))
    row(text("spaces"), text("  two  blanks  "))
    document.spreadsheet.addElement(table)
    document.save(os.path.join(OUT, "odfpy.ods"))


def fuzz_seeds():
    """Each spreadsheet as the fuzz target takes it: the package itself, and
    its XML parts as a list ("=== name" before each), which the target zips."""
    os.makedirs(CORPUS, exist_ok=True)
    for name in ["sheets.ods", "sheets.xlsx", "openpyxl.xlsx", "odfpy.ods"]:
        path = os.path.join(OUT, name)
        shutil.copy(path, CORPUS)
        with zipfile.ZipFile(path) as package, open(os.path.join(CORPUS, name + ".parts"), "wb") as parts:
            for entry in package.namelist():
                if entry in READ_PARTS or entry.startswith("xl/worksheets/sheet"):
                    parts.write(b"=== " + entry.encode() + b"\n" + package.read(entry) + b"\n")


if __name__ == "__main__":
    calc_files()
    fuzz_seeds()
