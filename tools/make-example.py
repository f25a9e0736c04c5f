#!/usr/bin/env python3
"""Writes examples/Spanish verbs.docx: a small document of the kind Quillory
turns into a deck, a table of question, answer and (in some rows) a picture;
and beside it the deck Create makes from it, with its picture folder. The deck
stores its picture paths relative to its own folder, so it works from any
clone. Standard library only; runs from any folder."""

import os
import pathlib
import pickle
import shutil
import zipfile

os.chdir(pathlib.Path(__file__).resolve().parent.parent)

PICTURE = "src/shell/pictures/icon.jpg"
ROWS = [
    ("to speak", "hablar", False),
    ("to eat", "comer", False),
    ("to live", "vivir", False),
    ("to burn", "quemar", True),
    ("to write", "escribir\n(escribo, escribes, escribe)", False),
    ("?", "el fuego (the fire)", True),
]

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def paragraphs(text):
    return "".join(f'<w:p><w:r><w:t xml:space="preserve">{esc(line)}</w:t></w:r></w:p>'
                   for line in text.split("\n"))


def picture(number):
    emu_w, emu_h = 194 * 9525, 259 * 9525
    return f"""<w:p><w:r><w:drawing><wp:inline><wp:extent cx="{emu_w}" cy="{emu_h}"/>
<wp:docPr id="{number}" name="Picture {number}"/>
<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">
<pic:pic><pic:nvPicPr><pic:cNvPr id="{number}" name="flames.jpg"/><pic:cNvPicPr/></pic:nvPicPr>
<pic:blipFill><a:blip r:embed="rIdPicture"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>
<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="{emu_w}" cy="{emu_h}"/></a:xfrm><a:prstGeom prst="rect"/></pic:spPr>
</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>"""


def document():
    rows = []
    for number, (question, answer, has_picture) in enumerate(ROWS, start=1):
        third = picture(number) if has_picture else "<w:p/>"
        rows.append(f"<w:tr><w:tc>{paragraphs(question)}</w:tc><w:tc>{paragraphs(answer)}</w:tc>"
                    f"<w:tc>{third}</w:tc></w:tr>")
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:document xmlns:w="{W}" xmlns:r="{R}" '
            'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
            'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
            'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">'
            f'<w:body><w:tbl><w:tblGrid><w:gridCol/><w:gridCol/><w:gridCol/></w:tblGrid>{"".join(rows)}</w:tbl>'
            '<w:p/><w:sectPr/></w:body></w:document>')


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="jpeg" ContentType="image/jpeg"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>"""

PACKAGE_RELS = f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="{R}/officeDocument" Target="word/document.xml"/>
</Relationships>"""

DOCUMENT_RELS = f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdPicture" Type="{R}/image" Target="media/flames.jpeg"/>
</Relationships>"""

DOCUMENT = "examples/Spanish verbs.docx"
DECK = "examples/Spanish verbs.flashcards"
PICTURES = "Quillory_images/Spanish verbs.flashcards_images"


def deck():
    """The cards as Create writes them: counts start at "0", and the pictures
    are numbered in row order."""
    cards, pictures = [], 0
    for question, answer, has_picture in ROWS:
        path = ""
        if has_picture:
            pictures += 1
            path = f"{PICTURES}/image{pictures}.jpeg"
        cards.append([question, answer, "0", "0", path])
    return cards


def add(docx, name, data):
    # A fixed time stamp, so that making the example again changes nothing.
    docx.writestr(zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED)


with zipfile.ZipFile(DOCUMENT, "w") as docx:
    add(docx, "[Content_Types].xml", CONTENT_TYPES)
    add(docx, "_rels/.rels", PACKAGE_RELS)
    add(docx, "word/document.xml", document())
    add(docx, "word/_rels/document.xml.rels", DOCUMENT_RELS)
    add(docx, "word/media/flames.jpeg", pathlib.Path(PICTURE).read_bytes())

cards = deck()
folder = pathlib.Path("examples") / PICTURES
shutil.rmtree(folder, ignore_errors=True)
folder.mkdir(parents=True)
for card in cards:
    if card[4]:
        shutil.copyfile(PICTURE, pathlib.Path("examples") / card[4])
# Protocol 4 of distinct texts is byte for byte what Quillory writes.
pathlib.Path(DECK).write_bytes(pickle.dumps(cards, protocol=4))
