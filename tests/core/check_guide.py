#!/usr/bin/env python3
"""Reads the user guide as a browser would (html5lib, strict) and checks it is whole.

Usage: check_guide.py <guide folder> [page#section ...]
Every page must parse without a single parse error; every link inside the guide must reach a
page and, with a "#", an element of that id on it; every picture must exist and say in words
what it shows (a non-empty alt); each page#section on the command line (the help contexts the
program asks for) must be there. Prints one line per fault and exits 1 when there is any."""
import os
import sys
from urllib.parse import unquote, urlsplit

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"


def read_pages(folder):
    pages = {}
    faults = []
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(".html"):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder).replace(os.sep, "/")
            parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=True)
            try:
                with open(path, "rb") as page:
                    pages[relative] = parser.parse(page, transport_encoding="utf-8")
            except html5lib.html5parser.ParseError as error:
                faults.append(f"{relative}: does not parse: {error}")
    return pages, faults


def ids_of(document):
    return {element.get("id") for element in document.iter() if element.get("id")}


def check(folder, wanted):
    pages, faults = read_pages(folder)
    ids = {name: ids_of(document) for name, document in pages.items()}

    def reaches(page, section):
        return page in ids and (not section or section in ids[page])

    for name, document in pages.items():
        base = os.path.dirname(name)
        if document.find(f".//{NS}title") is None or not document.find(f".//{NS}title").text:
            faults.append(f"{name}: no title")
        for link in document.iter(f"{NS}a"):
            href = link.get("href")
            if href is None:
                continue
            parts = urlsplit(href)
            if parts.scheme or parts.netloc:
                faults.append(f"{name}: a link leaves the guide: {href}")
                continue
            target = os.path.normpath(os.path.join(base, unquote(parts.path))) if parts.path else name
            if not reaches(target.replace(os.sep, "/"), parts.fragment):
                faults.append(f"{name}: broken link {href}")
        for picture in document.iter(f"{NS}img"):
            source = picture.get("src", "")
            if not (picture.get("alt") or "").strip():
                faults.append(f"{name}: picture {source} has no text alternative")
            if urlsplit(source).scheme or not os.path.isfile(os.path.join(folder, base, unquote(source))):
                faults.append(f"{name}: missing picture {source}")
        for sheet in document.iter(f"{NS}link"):
            if not os.path.isfile(os.path.join(folder, base, sheet.get("href", ""))):
                faults.append(f"{name}: missing style sheet {sheet.get('href')}")
    for entry in wanted:
        page, _, section = entry.partition("#")
        if not reaches(page, section):
            faults.append(f"the program asks for {entry}, which the guide does not have")
    return faults


def main():
    faults = check(sys.argv[1], sys.argv[2:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
