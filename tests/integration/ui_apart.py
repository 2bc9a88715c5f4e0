#!/usr/bin/env python3
"""ui_apart.py DUMP NAME OTHER...: whether the box of the widget NAME in a --dump-ui record
overlaps none of the boxes of the widgets OTHER (every widget of each name). Prints what
overlaps and exits 1; exits 2 when NAME or an OTHER is not on screen."""
import json
import sys


def boxes(widgets, name):
    return [(w["x"] - w["w"] / 2, w["y"] - w["h"] / 2, w["x"] + w["w"] / 2, w["y"] + w["h"] / 2)
            for w in widgets if w["name"] == name]


def main():
    path, name, others = sys.argv[1], sys.argv[2], sys.argv[3:]
    text = open(path, encoding="utf-8").read()
    record, _ = json.JSONDecoder().raw_decode(text[text.index("{"):])
    mine = boxes(record["widgets"], name)
    if not mine:
        print("%s: not on screen" % name)
        return 2
    a = mine[0]
    status = 0
    for other in others:
        theirs = boxes(record["widgets"], other)
        if not theirs:
            print("%s: not on screen" % other)
            status = max(status, 2)
        for b in theirs:
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                print("%s %s overlaps %s %s" % (name, [round(v) for v in a], other, [round(v) for v in b]))
                status = max(status, 1)
    return status


if __name__ == "__main__":
    sys.exit(main())
