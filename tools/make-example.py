#!/usr/bin/env python3
"""Writes examples/Spanish verbs.docx: a small document of the kind Quillory
turns into a deck, a table of question, answer and (in some rows) a picture.
Standard library only; run from the project root."""

import zipfile

PICTURE = "src/app/pictures/icon.jpg"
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

with zipfile.ZipFile("examples/Spanish verbs.docx", "w", zipfile.ZIP_DEFLATED) as docx:
    docx.writestr("[Content_Types].xml", CONTENT_TYPES)
    docx.writestr("_rels/.rels", PACKAGE_RELS)
    docx.writestr("word/document.xml", document())
    docx.writestr("word/_rels/document.xml.rels", DOCUMENT_RELS)
    docx.write(PICTURE, "word/media/flames.jpeg")
