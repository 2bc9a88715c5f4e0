#!/usr/bin/env python3
"""check_layout.py OUTPUT [--width W --height H] [--allow NAME ...]: what a player cannot read or tap on the screen
that a game_app run's --dump-ui record shows (OUTPUT: the run's standard output; with
--dump-board as well, the board's pieces are checked against the widgets over them).

Flags, one a line:
  text-cut      a text running past the screen's edge (not in a scroll view, not on a map)
  text-wide     a label running across past the button it stands in
  widget-off    a touchable widget reaching past the screen's edge (not in a scroll view, not on a map)
  covered       a widget whose centre another widget above it takes, so a tap there misses it
  board-covered a widget over pieces of the board during play (no dialog open)
Widgets beneath the newest dialog and beneath the topmost full-screen widget (the map's panel)
are left out of the last three: a dialog means to keep them from the finger. Exits 1 when anything is flagged."""
import argparse
import json
import sys

SLACK = 0.5


def records(text):
    decoder = json.JSONDecoder()
    out, i = [], 0
    while True:
        i = text.find("{", i)
        if i < 0:
            return out
        try:
            value, end = decoder.raw_decode(text, i)
        except ValueError:
            i += 1
            continue
        out.append(value)
        i = end


def box(item):
    return (item["x"] - item["w"] / 2, item["y"] - item["h"] / 2, item["x"] + item["w"] / 2, item["y"] + item["h"] / 2)


def inside(a, b):
    return a[0] >= b[0] - SLACK and a[1] >= b[1] - SLACK and a[2] <= b[2] + SLACK and a[3] <= b[3] + SLACK


def overlaps(a, b):
    return a[0] < b[2] - SLACK and b[0] < a[2] - SLACK and a[1] < b[3] - SLACK and b[1] < a[3] - SLACK


def holds(a, x, y):
    return a[0] < x < a[2] and a[1] < y < a[3]


def shown(b):
    return "[%g, %g .. %g, %g]" % tuple(round(v) for v in b)


def check(ui, pieces, width, height, allowed=()):
    screen = (0, 0, width, height)
    flags = []
    widgets = [dict(w, **place) for w, place in zip(ui.get("widgets", []), ui.get("widget_places", []))]  # topmost first

    def on_map(holder_box):
        hb = box(holder_box) if holder_box is not None else None
        return hb is not None and hb[2] - hb[0] >= width and hb[3] - hb[1] >= height

    # A map scrolls its level buttons and their labels past the edges.
    map_buttons = {box(w) for w in widgets if on_map(w.get("holder_box"))}
    for t in ui.get("texts", []):
        b = box(t)
        if t["clip"] is not None and not overlaps(b, box(t["clip"])):
            continue  # scrolled out of view
        hb = box(t["holder_box"]) if t["holder_box"] is not None and t["holder"] else None
        mapped = on_map(t["holder_box"]) or hb in map_buttons
        if t["clip"] is None and not mapped and overlaps(b, screen) and not inside(b, screen):
            flags.append("text-cut %r %s past the screen" % (t["text"], shown(b)))
        # A label inside its button, across only: a badge on a button's corner and a caption
        # above or below it stand out of its box by design.
        if hb and hb[1] < (b[1] + b[3]) / 2 < hb[3] and (b[0] < hb[0] - SLACK or b[2] > hb[2] + SLACK):
            if not mapped:
                flags.append("text-wide %r %s past %s %s" % (t["text"], shown(b), t["holder"], shown(hb)))
    # The newest dialog's mask takes every touch beneath its lowest widget.
    top = len(ui.get("layers", [])) - 1
    if top >= 0:
        mine = [i for i, w in enumerate(widgets) if w.get("layer") == top]
        widgets = widgets[:mine[-1] + 1] if mine else widgets
    active = []
    for w in widgets:
        if w["w"] >= width and w["h"] >= height:
            break
        # What a scroll view cuts from view takes no touch.
        b = box(w)
        if w.get("clip") is not None:
            c = box(w["clip"])
            b = (max(b[0], c[0]), max(b[1], c[1]), min(b[2], c[2]), min(b[3], c[3]))
            if b[0] >= b[2] or b[1] >= b[3]:
                continue
        active.append((w, b))
    for i, (w, b) in enumerate(active):
        if w.get("clip") is None and not on_map(w.get("holder_box")) and w["name"] not in allowed and \
                overlaps(b, screen) and not inside(b, screen):
            flags.append("widget-off %s %s past the screen" % (w["name"] or "(unnamed)", shown(b)))
        for above, ab in active[:i]:
            # A row over its list, a button over its panel: the rest of the box still takes touches.
            if inside(ab, b) and ab != b:
                continue
            if above["name"] and w["name"] and holds(ab, (b[0] + b[2]) / 2, (b[1] + b[3]) / 2):
                flags.append("covered %s %s under %s %s" % (w["name"], shown(b), above["name"], shown(ab)))
                break
    if ui.get("scene") == "GameScene" and not ui.get("layers"):
        for w, b in active:
            under = [p for p in pieces if holds(b, p["sx"], p["sy"])]
            if under:
                flags.append("board-covered %s %s over %d pieces" % (w["name"] or "(unnamed)", shown(box(w)), len(under)))
    return flags


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--width", type=float, default=1080)
    parser.add_argument("--height", type=float, default=1920)
    parser.add_argument("--allow", action="append", default=[], metavar="NAME",
                        help="a widget that stands past the edge by design (a sheet a drag pulls up)")
    args = parser.parse_args()
    found = records(open(args.output, encoding="utf-8", errors="replace").read())
    uis = [r for r in found if isinstance(r, dict) and "widgets" in r and "layers" in r]
    if not uis:
        print("%s: no --dump-ui record" % args.output)
        return 2
    pieces = []
    for r in found:
        board = r.get("board") if isinstance(r, dict) else None
        pieces += [p for p in board if "sx" in p] if isinstance(board, list) else []
    # --dump-board alone prints a bare list of pieces.
    text = open(args.output, encoding="utf-8", errors="replace").read()
    if text.lstrip().startswith("["):
        value, _ = json.JSONDecoder().raw_decode(text.lstrip())
        pieces += [p for p in value if isinstance(p, dict) and "sx" in p]
    flags = check(uis[-1], pieces, args.width, args.height, args.allow)
    for f in flags:
        print(f)
    return 1 if flags else 0


if __name__ == "__main__":
    sys.exit(main())
