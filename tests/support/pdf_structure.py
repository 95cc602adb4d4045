#!/usr/bin/env python3
"""A PDF's outline and links as qpdf reads them, for tests.

  pdf_structure.py FILE.pdf

prints one line per bookmark, in reading order, and one per link:

  outline LEVEL PAGE TITLE
  link PAGE LEFT BOTTOM RIGHT TOP TARGET

PAGE and TARGET count from 1; the link's rectangle is in PDF units from the
bottom-left corner of its page; TARGET is the page the link opens (through a
named destination or a direct one), or "none". The same functions serve the
Python tests by import.
"""
import json
import subprocess
import sys


def qpdf_json(path, *keys):
    args = ["qpdf", "--json"] + [f"--json-key={k}" for k in keys] + [path]
    return json.loads(subprocess.run(args, capture_output=True, text=True, check=True).stdout)


def outline(path):
    """[(level, page, title)] for every bookmark, in reading order."""
    entries = []

    def walk(items, level):
        for item in items:
            entries.append((level, item["destpageposfrom1"], item["title"]))
            walk(item["kids"], level + 1)

    walk(qpdf_json(path, "outlines")["outlines"], 0)
    return entries


def _named_destinations(objects, catalog):
    """{name: destination array} from the catalog's name tree of destinations."""
    found = {}

    def value(ref):
        return objects[f"obj:{ref}"]["value"] if isinstance(ref, str) and ref.endswith(" R") else ref

    def walk(node):
        node = value(node)
        names = node.get("/Names", [])
        for name, dest in zip(names[0::2], names[1::2]):
            dest = value(dest)
            found[name.removeprefix("u:")] = dest.get("/D") if isinstance(dest, dict) else dest
        for kid in node.get("/Kids", []):
            walk(kid)

    tree = value(value(catalog.get("/Names", {})).get("/Dests")) if "/Names" in catalog else None
    if tree:
        walk(tree)
    return found


def links(path):
    """[(page, [left, bottom, right, top], target page or None)] for every link."""
    data = qpdf_json(path, "pages", "qpdf")
    objects = data["qpdf"][1]
    page_of = {p["object"]: p["pageposfrom1"] for p in data["pages"]}
    catalog = next(o["value"] for o in objects.values()
                   if isinstance(o.get("value"), dict) and o["value"].get("/Type") == "/Catalog")
    named = _named_destinations(objects, catalog)
    found = []
    for page in data["pages"]:
        for ref in objects[f"obj:{page['object']}"]["value"].get("/Annots", []):
            annot = objects[f"obj:{ref}"]["value"]
            if annot.get("/Subtype") != "/Link":
                continue
            dest = annot.get("/Dest") or annot.get("/A", {}).get("/D")
            if isinstance(dest, str):
                dest = named.get(dest.removeprefix("u:"))
            target = page_of.get(dest[0]) if dest else None
            found.append((page["pageposfrom1"], annot["/Rect"], target))
    return found


if __name__ == "__main__":
    pdf = sys.argv[1]
    for level, page, title in outline(pdf):
        print("outline", level, page, title)
    for page, rect, target in links(pdf):
        print("link", page, *(f"{v:g}" for v in rect), target or "none")
