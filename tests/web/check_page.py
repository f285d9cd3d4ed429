#!/usr/bin/env python3
"""Reads a results page as a browser does (html5lib) and prints what the tests check, as JSON:
in-page links without an anchor, the text of every score-card link, the score-card anchors, the
traveller anchors, and the makeable-contracts grid shown under each board heading."""
import json
import re
import sys

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"


def text_of(element):
    return "".join(element.itertext())


def first_texts(links):
    """The text of the first link to each score card: the ranking's name cell."""
    texts = {}
    for href, text in links:
        if not href.startswith("T") and href != "t" and href != "Handicap":
            texts.setdefault(href, text)
    return texts


def main(path):
    with open(path, "rb") as f:
        raw = f.read()
    doc = html5lib.parse(raw, transport_encoding="windows-1252")
    anchors = set()
    links = []
    grids = {}
    board = None
    for el in doc.iter():
        tag = el.tag.replace(NS, "") if isinstance(el.tag, str) else ""
        if tag == "a":
            if el.get("name"):
                anchors.add(el.get("name"))
            if el.get("href", "").startswith("#"):
                links.append((el.get("href")[1:], text_of(el)))
        if tag == "th":
            m = re.match(r"Board\s+(\d+)", text_of(el).replace("\xa0", " "))
            if m:
                board = m.group(1)
        if tag == "table" and el.get("class") == "mc" and board is not None:
            rows = [[text_of(td) for td in tr.iter(NS + "td")] for tr in el.iter(NS + "tr")]
            grids[board] = {row[0]: row[1:] for row in rows[1:]}
    print(json.dumps({
        "missing": sorted({href for href, _ in links if href not in anchors}),
        "cardLinks": first_texts(links),
        "anchors": sorted(anchors),
        "grids": grids,
        "title": text_of(doc.find(".//" + NS + "title")),
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
