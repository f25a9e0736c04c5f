#!/usr/bin/python3
"""Writes the real-world documents in tests/data/: each is made by a real
word processor from a small source written here, so the tests see what those
programs really write (their wrappers, merges, nested tables, drawings).

Needs LibreOffice Writer (soffice) and python-docx, as Debian packages
(libreoffice-writer, python3-docx); the tests themselves only read the
committed .docx files. Run from the project root:

    tools/make-test-documents.py

Every document is under 100 KB. Its line in tests/data/README.md says how it
was made; the expected rows are in tests/docx/TestDocxReading.cpp.
"""

import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

OUT = "tests/data"


def png(red, green, blue, size=16):
    """A plain square PNG of one colour: small, valid, and different per colour."""
    row = b"\x00" + bytes((red, green, blue)) * size
    raw = row * size

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


RED, GREEN, BLUE, YELLOW = png(200, 30, 30), png(30, 160, 60), png(30, 60, 200), png(230, 200, 20)


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# --- LibreOffice, from flat OpenDocument text -------------------------------

FODT_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
"""
FODT_TAIL = "</office:text></office:body></office:document>\n"


def fodt_picture(name, data, anchor="as-char"):
    return (f'<draw:frame draw:name="{name}" text:anchor-type="{anchor}" svg:width="0.6cm" svg:height="0.6cm">'
            f'<draw:image><office:binary-data>{base64.b64encode(data).decode()}</office:binary-data></draw:image>'
            '</draw:frame>')


def fodt_cell(content, attributes=""):
    return f"<table:table-cell{attributes}>{content}</table:table-cell>"


def fodt_text(text):
    return f"<text:p>{esc(text)}</text:p>"


def fodt_table(name, columns, rows):
    return (f'<table:table table:name="{name}"><table:table-column table:number-columns-repeated="{columns}"/>'
            + "".join(f"<table:table-row>{row}</table:table-row>" for row in rows) + "</table:table>")


def libreoffice_tables_fodt():
    """Two tables: three columns with pictures, a merge down, a nested table,
    tabs and line breaks; then two columns that go on counting rows."""
    nested = fodt_table("Inner", 2, [fodt_cell(fodt_text("one")) + fodt_cell(fodt_text("two")),
                                     fodt_cell(fodt_text("three")) + fodt_cell(fodt_text("four"))])
    cards = fodt_table("Cards", 3, [
        fodt_cell(fodt_text("Question")) + fodt_cell(fodt_text("Answer")) + fodt_cell(fodt_text("Picture")),
        fodt_cell(fodt_text("to go")) + fodt_cell(fodt_text("went, gone"))
        + fodt_cell("<text:p>" + fodt_picture("red", RED) + "</text:p>"),
        fodt_cell(fodt_text("to see")) + fodt_cell(fodt_text("saw, seen"), ' table:number-rows-spanned="2"')
        + fodt_cell("<text:p>" + fodt_picture("green", GREEN) + "</text:p>"),
        fodt_cell(fodt_text("to look")) + "<table:covered-table-cell/>" + fodt_cell(fodt_text("")),
        fodt_cell(fodt_text("numbers")) + fodt_cell(nested + fodt_text("after"))
        + fodt_cell("<text:p>" + fodt_picture("blue", BLUE) + "</text:p>"),
        fodt_cell("<text:p>tab<text:tab/>in it</text:p>")
        + fodt_cell("<text:p>line one<text:line-break/>line two</text:p>" + fodt_text("second paragraph"))
        + fodt_cell(fodt_text("")),
    ])
    animals = fodt_table("Animals", 2, [fodt_cell(fodt_text("cat")) + fodt_cell(fodt_text("Katze")),
                                        fodt_cell(fodt_text("dog")) + fodt_cell(fodt_text("Hund"))])
    return FODT_HEAD + fodt_text("Verbs") + cards + fodt_text("Animals") + animals + FODT_TAIL


def libreoffice_frames_fodt():
    """Pictures placed the other ways Writer offers: anchored to the
    paragraph, and inside a text frame with a caption of its own."""
    text_frame = ('<draw:frame draw:name="frame" text:anchor-type="paragraph" svg:width="3cm" svg:height="1.5cm">'
                  '<draw:text-box><text:p>caption in a frame</text:p>'
                  f'<text:p>{fodt_picture("in frame", GREEN)}</text:p></draw:text-box></draw:frame>')
    cards = fodt_table("Cards", 3, [
        fodt_cell(fodt_text("anchored")) + fodt_cell(fodt_text("to the paragraph"))
        + fodt_cell("<text:p>" + fodt_picture("anchored", YELLOW, "paragraph") + "</text:p>"),
        fodt_cell(fodt_text("framed")) + fodt_cell(fodt_text("in a text frame"))
        + fodt_cell(f"<text:p>{text_frame}beside</text:p>"),
        fodt_cell(fodt_text("plain")) + fodt_cell(fodt_text("no picture")) + fodt_cell(fodt_text("")),
    ])
    return FODT_HEAD + cards + FODT_TAIL


# --- LibreOffice, from HTML --------------------------------------------------

def libreoffice_html(picture_file):
    """Two columns, a row spanning down, line breaks, a picture the HTML
    names as a file beside it (Writer keeps it as a link) and one given
    inline as a data URL (Writer embeds it)."""
    return f"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Capitals</title></head><body>
<p>Capitals</p>
<table border="1">
<tr><td>France</td><td>Paris</td></tr>
<tr><td>Germany<br>(Deutschland)</td><td rowspan="2">Berlin<br>then Bonn</td></tr>
<tr><td>West Germany</td></tr>
<tr><td>Italy &amp; the Vatican</td><td>Rome <img src="{picture_file}" width="20" height="20" alt="flag"></td></tr>
<tr><td>Spain</td><td>Madrid <img src="data:image/png;base64,{base64.b64encode(BLUE).decode()}" width="20" height="20" alt="flag"></td></tr>
</table>
</body></html>
"""


def soffice(source, target_name, work):
    profile = "file://" + os.path.join(work, "profile")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to",
                    'docx:MS Word 2007 XML', "--outdir", work, source], check=True, stdout=subprocess.DEVNULL)
    made = os.path.join(work, os.path.splitext(os.path.basename(source))[0] + ".docx")
    shutil.move(made, os.path.join(OUT, target_name))


# --- python-docx -------------------------------------------------------------

def python_docx(path, work):
    """Three columns with add_picture in the third cells, tabs and line
    breaks through run text, and one merge down."""
    from docx import Document
    from docx.shared import Cm

    pictures = {}
    for name, data in (("red", RED), ("yellow", YELLOW)):
        pictures[name] = os.path.join(work, name + ".png")
        with open(pictures[name], "wb") as file:
            file.write(data)

    document = Document()
    document.add_paragraph("Colours")
    table = document.add_table(rows=0, cols=3)
    rows = [("red", "rot", "red"), ("yellow", "gelb", "yellow"), ("tab\there", "line\nbreak", None),
            ("merged", "both rows", None), ("below", "", None)]
    for question, answer, picture in rows:
        cells = table.add_row().cells
        cells[0].text = question
        cells[1].text = answer
        if picture:
            cells[2].paragraphs[0].add_run().add_picture(pictures[picture], width=Cm(0.6))
    table.cell(3, 1).merge(table.cell(4, 1))
    document.save(path)


def main():
    if not os.path.isdir(OUT):
        sys.exit("run from the project root")
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "libreoffice-tables.fodt")
        with open(source, "w", encoding="utf-8") as file:
            file.write(libreoffice_tables_fodt())
        soffice(source, "libreoffice-tables.docx", work)

        source = os.path.join(work, "libreoffice-frames.fodt")
        with open(source, "w", encoding="utf-8") as file:
            file.write(libreoffice_frames_fodt())
        soffice(source, "libreoffice-frames.docx", work)

        with open(os.path.join(work, "flag.png"), "wb") as file:
            file.write(RED)
        source = os.path.join(work, "libreoffice-html.html")
        with open(source, "w", encoding="utf-8") as file:
            file.write(libreoffice_html("flag.png"))
        soffice(source, "libreoffice-html.docx", work)

        python_docx(os.path.join(OUT, "python-docx-pictures.docx"), work)


if __name__ == "__main__":
    main()
