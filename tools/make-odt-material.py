#!/usr/bin/python3
"""Writes the .odt/.docx twins in tests/data/odt/: each source document is
opened by LibreOffice Writer and saved once as OpenDocument text and once as
.docx, so both files hold the same document as one word processor sees it.
The tests read both and expect the same deck.

The sources: the real documents already in tests/data and examples/, the
flat OpenDocument sources of tools/make-test-documents.py, and one more
written here (merges across and down, tracked changes, lists, notes,
comments and spaces in cells).

Needs LibreOffice Writer (soffice); the tests only read the committed files.
Run from the project root:

    tools/make-odt-material.py
"""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

OUT = "tests/data/odt"

spec = importlib.util.spec_from_file_location("documents", "tools/make-test-documents.py")
documents = importlib.util.module_from_spec(spec)
spec.loader.exec_module(documents)
fodt_cell, fodt_text, fodt_picture = documents.fodt_cell, documents.fodt_text, documents.fodt_picture

# Documents already in the tree, each the source of one pair.
EXISTING = [
    "examples/Spanish verbs.docx",
    "tests/data/pandoc-sdt_elements.docx",
    "tests/data/pandoc-table_header_rowspan.docx",
    "tests/data/pandoc-table_variable_width.docx",
    "tests/data/pandoc-table_with_list_cell.docx",
    "tests/data/pandoc-tables.docx",
    "tests/data/pandoc-inline_images.docx",
    "tests/data/pydocx-blk-paras-and-tables.docx",
    "tests/data/pydocx-tbl-cell-access.docx",
    "tests/data/pydocx-tbl-having-tables.docx",
    "tests/data/python-docx-pictures.docx",
]

TRACKED = """<text:tracked-changes>
<text:changed-region text:id="del1"><text:deletion><office:change-info><dc:creator>A</dc:creator>
<dc:date>2024-01-01T10:00:00</dc:date></office:change-info><text:p>deleted words </text:p></text:deletion>
</text:changed-region>
<text:changed-region text:id="ins1"><text:insertion><office:change-info><dc:creator>A</dc:creator>
<dc:date>2024-01-01T10:00:00</dc:date></office:change-info></text:insertion></text:changed-region>
</text:tracked-changes>"""


def features_fodt():
    """Merges across and down, a block merged both ways, tracked changes,
    a list, a footnote, a comment, spaces and a link in cells."""
    head = documents.FODT_HEAD.replace(
        'xmlns:xlink="http://www.w3.org/1999/xlink"',
        'xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:dc="http://purl.org/dc/elements/1.1/"')
    cards = documents.fodt_table("Features", 3, [
        fodt_cell(fodt_text("merged across"), ' table:number-columns-spanned="2"') + "<table:covered-table-cell/>"
        + fodt_cell(fodt_text("beside")),
        fodt_cell(fodt_text("block"), ' table:number-columns-spanned="2" table:number-rows-spanned="2"')
        + "<table:covered-table-cell/>" + fodt_cell(fodt_text("right one")),
        "<table:covered-table-cell/><table:covered-table-cell/>" + fodt_cell(fodt_text("right two")),
        fodt_cell(fodt_text("tracked"))
        + fodt_cell('<text:p>kept <text:change text:change-id="del1"/>'
                    '<text:change-start text:change-id="ins1"/>inserted<text:change-end text:change-id="ins1"/>'
                    ' too</text:p>')
        + fodt_cell(fodt_text("")),
        fodt_cell(fodt_text("list"))
        + fodt_cell("<text:list><text:list-item><text:p>first</text:p></text:list-item>"
                    "<text:list-item><text:p>second</text:p></text:list-item></text:list>")
        + fodt_cell("<text:p>" + fodt_picture("red", documents.RED) + "</text:p>"),
        fodt_cell('<text:p>with a note<text:note text:id="n1" text:note-class="footnote">'
                  '<text:note-citation>1</text:note-citation><text:note-body><text:p>the note</text:p>'
                  '</text:note-body></text:note></text:p>')
        + fodt_cell('<text:p>with a comment<office:annotation><dc:creator>A</dc:creator>'
                    '<text:p>the comment</text:p></office:annotation></text:p>'),
        fodt_cell('<text:p><text:s/>two<text:s text:c="2"/>spaces<text:tab/>and a tab</text:p>')
        + fodt_cell('<text:p><text:a xlink:type="simple" xlink:href="https://example.org/">a link</text:a>'
                    ' and <text:span>a span</text:span></text:p>'),
    ])
    return head.replace("<office:text>", "<office:text>" + TRACKED) + fodt_text("Features") + cards \
        + documents.FODT_TAIL


def soffice(source, target, work):
    """Writes `source` as `target` (.odt or .docx) in OUT."""
    profile = "file://" + os.path.join(work, "profile")
    kind = "odt" if target.endswith(".odt") else 'docx:MS Word 2007 XML'
    outdir = os.path.join(work, "out")
    os.makedirs(outdir, exist_ok=True)
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", kind,
                    "--outdir", outdir, source], check=True, stdout=subprocess.DEVNULL)
    made = os.path.join(outdir, os.path.splitext(os.path.basename(source))[0] + os.path.splitext(target)[1])
    shutil.move(made, os.path.join(OUT, target))


def twins(source, name, work):
    # A source of the same extension as a target is copied aside first:
    # LibreOffice would write over its own input.
    copy = os.path.join(work, "source-" + os.path.basename(source))
    shutil.copy(source, copy)
    for extension in (".odt", ".docx"):
        soffice(copy, name + extension, work)


def main():
    if not os.path.isdir("tests/data"):
        sys.exit("run from the project root")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for path in EXISTING:
            twins(path, os.path.splitext(os.path.basename(path))[0].replace(" ", "-"), work)
        written = {
            "libreoffice-tables": documents.libreoffice_tables_fodt(),
            "libreoffice-frames": documents.libreoffice_frames_fodt(),
            "features": features_fodt(),
        }
        for name, text in written.items():
            source = os.path.join(OUT, name + ".fodt")
            with open(source, "w", encoding="utf-8") as file:
                file.write(text)
            twins(source, name, work)


if __name__ == "__main__":
    main()
