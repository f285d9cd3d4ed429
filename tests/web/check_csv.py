#!/usr/bin/env python3
"""Reads a club web-site service results file with Python's csv module (";") and prints, as
JSON, each data row with the number of fields of the column line it stands under."""
import csv
import json
import sys


def main(path):
    with open(path, newline="", encoding="cp1252") as f:
        rows = list(csv.reader(f, delimiter=";"))
    out = []
    columns = None
    for row in rows:
        if row and row[0].startswith("#"):
            continue
        if row and row[0] in ("Position", "NS"):
            columns = len(row)
            continue
        out.append({"fields": len(row), "columns": columns, "row": row})
    print(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
