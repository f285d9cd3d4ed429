#!/usr/bin/env python3
"""Reads a results page as a browser does (html5lib) and prints what the tests check, as JSON:
the parse errors that html5lib's strict mode stops at (line:column code), in-page links without
an anchor, the text of every score-card link, the score-card anchors, the traveller anchors, the
makeable-contracts grid shown under each board heading, the boards drawn with hands and each
board's North hand in PBN form and par line."""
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


def text_with_breaks(element):
    """The element's text with "|" where a line break stands."""
    out = element.text or ""
    for child in element:
        tag = child.tag.replace(NS, "") if isinstance(child.tag, str) else ""
        out += "|" if tag == "br" else text_with_breaks(child)
        out += child.tail or ""
    return out


def pbn_hand(cell):
    """A drawn hand back in PBN form: suits spades first, cards unspaced, the ten as T."""
    suits = text_with_breaks(cell).split("|")[:4]
    return ".".join(re.sub(r"[\s\u2660\u2665\u2666\u2663]", "", s).replace("10", "T")
                    for s in suits)


def main(path):
    with open(path, "rb") as f:
        raw = f.read()
    parser = html5lib.HTMLParser()
    doc = parser.parse(raw, transport_encoding="windows-1252")
    errors = ["%d:%d %s" % (pos[0], pos[1], code) for pos, code, _ in parser.errors]
    anchors = set()
    links = []
    grids = {}
    hands = []
    north = {}
    par = {}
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
        if tag == "td" and board is not None and text_of(el).startswith("\u2660 "):
            if not hands or hands[-1][0] != board:
                hands.append([board, 0])
                north[board] = pbn_hand(el)
            hands[-1][1] += 1
        if tag == "span" and el.get("class") == "par" and board is not None:
            par[board] = text_of(el)
        if tag == "table" and el.get("class") == "mc" and board is not None:
            rows = [[text_of(td) for td in tr.iter(NS + "td")] for tr in el.iter(NS + "tr")]
            grids[board] = {row[0]: row[1:] for row in rows[1:]}
    print(json.dumps({
        "errors": errors,
        "handsDrawn": {b: n for b, n in hands},
        "northHands": north,
        "par": par,
        "missing": sorted({href for href, _ in links if href not in anchors}),
        "cardLinks": first_texts(links),
        "anchors": sorted(anchors),
        "grids": grids,
        "title": text_of(doc.find(".//" + NS + "title")),
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
