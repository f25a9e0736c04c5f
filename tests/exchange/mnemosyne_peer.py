"""Mnemosyne's own tab-separated importer and exporter, run without a window.

    mnemosyne_peer.py import FILE   prints the imported cards as JSON: per
                                    fact its fields as a person sees them
                                    (<br> a line break, tags dropped,
                                    references decoded) and its pictures
    mnemosyne_peer.py export OUT    makes a few cards and exports them

Exits with status 3 when Mnemosyne is not installed.
"""

import html
import json
import os
import re
import sys
import tempfile
import warnings

try:
    from mnemosyne.script import Mnemosyne
except ImportError:
    sys.exit(3)


def tsv_format(mnemosyne):
    for component in mnemosyne.component_manager.all("file_format"):
        if type(component).__name__ == "Tsv":
            return component
    raise SystemExit("Mnemosyne has no tab-separated format")


def shown(field):
    text = re.sub(r"<br\s*/?>", "\n", field, flags=re.IGNORECASE)
    text = re.sub(r"<[^>]*>", "", text)
    return html.unescape(text)


def do_import(mnemosyne, path):
    tsv_format(mnemosyne).do_import(os.path.abspath(path))
    db = mnemosyne.database()
    facts, seen = [], set()
    for card_id, fact_id in db.active_cards():
        if fact_id in seen:
            continue
        seen.add(fact_id)
        data = db.card(card_id, is_id_internal=True).fact.data
        pictures = re.findall(r'src="([^"]*)"', " ".join(data.values()))
        facts.append({key: shown(value) for key, value in data.items()} | {"pictures": pictures})
    print(json.dumps(facts, ensure_ascii=False))


def do_export(mnemosyne, path):
    front_to_back = mnemosyne.card_type_with_id("1")
    vocabulary = mnemosyne.card_type_with_id("3")
    controller = mnemosyne.controller()
    for question, answer in [("dog", "Hund"), ("two\nlines", "a < b & c"), ("中文", "Chinese"),
                             ("tab\there", "")]:
        controller.create_new_cards({"f": question, "b": answer}, front_to_back, grade=-1, tag_names=[])
    controller.create_new_cards({"f": "hablar", "p_1": "a-BLAR", "m_1": "to speak"}, vocabulary, grade=-1,
                                tag_names=[])
    tsv_format(mnemosyne).do_export(os.path.abspath(path))


def main():
    warnings.simplefilter("ignore")
    command, path = sys.argv[1], sys.argv[2]
    mnemosyne = Mnemosyne(tempfile.mkdtemp(prefix="mnemosyne-peer-"))
    try:
        {"import": do_import, "export": do_export}[command](mnemosyne, path)
    finally:
        mnemosyne.finalise()


main()
