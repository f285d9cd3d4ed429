#!/usr/bin/env python3
"""The guide's pictures against today's windows: every picture a page shows is one that the
window pictures (vs_shots, from which scripts/help-pictures copies them) draw, at the size the
window has today, and the guide keeps no picture that no page shows. The table server's pages
(phone-*.png at a phone's size, room-*.png at the room's screen size) are drawn by
scripts/phone-pictures in headless chromium: each is kept, at its size.
Usage: check_guide_pictures.py <guide folder> <folder vs_shots drew into>"""
import pathlib
import re
import struct
import sys

# The browser pictures: their names' prefix and the size they are drawn at.
BROWSER_SIZES = {"phone-": (390, 844), "room-": (1920, 1080)}


def size_of(png):
    head = png.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    guide, drawn = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    faults = []
    shown = set()
    for page in sorted(guide.glob("*.html")):
        for name in re.findall(r'<img[^>]*\ssrc="pictures/([^"]+)"', page.read_text(encoding="utf-8")):
            shown.add(name)
            browser = [size for prefix, size in BROWSER_SIZES.items() if name.startswith(prefix)]
            if browser:
                kept = guide / "pictures" / name
                if not kept.is_file() or size_of(kept) != browser[0]:
                    faults.append(f"{page.name}: pictures/{name} is no page picture of "
                                  f"{browser[0]}: run scripts/phone-pictures")
                continue
            fresh = drawn / name
            if not fresh.is_file():
                faults.append(f"{page.name}: pictures/{name} is no window picture that vs_shots draws")
                continue
            kept = guide / "pictures" / name
            if kept.is_file() and size_of(kept) != size_of(fresh):
                faults.append(f"{page.name}: pictures/{name} is {size_of(kept)}, the window today "
                              f"{size_of(fresh)}: run scripts/help-pictures")
    for kept in sorted((guide / "pictures").glob("*.png")):
        if kept.name not in shown:
            faults.append(f"pictures/{kept.name} is shown by no page")
    if not shown:
        faults.append("no page shows a picture: the guide was not found")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
