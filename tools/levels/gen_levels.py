#!/usr/bin/env python3
"""Writes the level maps of tools/levels/plan.txt as the tile-map editor's JSON export.

    tools/levels/gen_levels.py [--root DIR] [--all] [--check]

Each map is written to src/GameEx/Resources/Levels/level_<N>.json (with span_<N>.json for the
levels fed by nozzles) only when every class it needs is registered in the game's sources,
or with --all. Boss levels also need their boss script boss_<N>.json beside the maps.
--check writes nothing and fails when a written map differs from what the plan gives.
The output depends only on the plan: a second run changes no file.
"""
import argparse
import json
import os
import re
import sys

W, H, T = 8, 20, 124
COLORS = ["red", "green", "blue", "yellow", "pink", "white"]

# ---- tilesets -----------------------------------------------------------------------------

def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


def tileset(firstgid, name, count, properties=None, tiles=None):
    ts = {"firstgid": firstgid, "name": name, "tilecount": count, "columns": count,
          "tilewidth": T, "tileheight": T, "spacing": 0, "margin": 0,
          "image": "tiles/" + name + ".png", "imagewidth": T * count, "imageheight": T,
          "tileoffset": {"x": 0, "y": 0}}
    if properties:
        ts["properties"] = [prop(k, v) for k, v in properties]
    if tiles:
        ts["tiles"] = [{"id": i, "properties": [prop(k, v) for k, v in p]} for i, p in tiles]
    return ts


def weights_props(weights, as_text=False):
    return [("prob_" + c, (fmt(w) if as_text else num(w))) for c, w in zip(COLORS, weights)]


def num(w):
    return int(w) if float(w) == int(float(w)) else float(w)


def fmt(w):
    return str(num(w))


def refs(*entries):
    out = [("ref_number", len(entries))]
    for i, (cls, tile, p) in enumerate(entries, 1):
        out += [("ref_type_%d" % i, cls), ("ref_tile_index_%d" % i, tile), ("ref_prob_%d" % i, p)]
    return out


def roster(row, last):
    """The map's tileset list. last: "key" (KeySugar ends it), "nozzle371" (nozzles from 371,
    with `nozzles` tiles), "nozzle455" (transform pieces from 371, nozzles from 455), "coco"."""
    level = row["level"]
    w = row["weights"]
    interval = 0.1 if level in NUMBER_INTERVAL else "0.1"
    top_weights = weights_props(w, as_text=(level == 10))
    sets = [
        tileset(1, "TopEmitter", 16, [("emit_interval", interval)], [(0, top_weights)]),
        tileset(17, "KeyEmitter", 15),
        tileset(32, "FanSugar", 15, [("radius", "65"), ("select_radius", 90)],
                [(0, [("volume", 4)]), (1, [("volume", 5)]), (2, [("volume", "6")])]),
        # 47: a piece of a colour drawn by the level's weights; 48 to 53 one colour each.
        tileset(47, "NormalSugar", 15, None,
                [(0, [("color", "random")] + weights_props(w))] +
                [(i + 1, [("color", c)]) for i, c in enumerate(COLORS)]),
        tileset(62, "IceSugar", 20, None,
                [(i, [("layers", n)]) for i, n in enumerate(ICE_LAYERS.get(level, (1, 2, 3)))]),
        tileset(82, "ChocolateSugar", 20),
        tileset(102, "BombSugar", 10),
        tileset(112, "CrossSugar", 10),
        tileset(122, "LineSugar", 10, None, [(0, [("line_angle", 0)]), (1, [("line_angle", 90)]),
                                             (2, [("line_angle", 45)]), (3, [("line_angle", 135)])]),
        tileset(132, "LightningSugar", 5),
        tileset(137, "ColorfulSugar", 5),
        tileset(142, "TimingBombSugar", 28, None, [(5, [("count_down", 10)])]),
        # Fences: tiles 0 and 1 hold a piece of a drawn colour, tile 3 a panda.
        tileset(170, "FenceSugar", 72, None, [(0, refs(("NormalSugar", 0, 1))), (1, refs(("NormalSugar", 0, 1))),
                                              (2, refs(("TransformSugar", 1, 1))),
                                              (3, refs(("PandaSugar", 0, 1)))]),
        tileset(242, "MoveableIceSugar", 35, None, [(0, [("layers", 1)])]),
        tileset(277, "PandaSugar", 48),
        # Mystery sugars: tile 0 turns into a bomb, a cross or a line piece.
        tileset(325, "RandomSugar", 15, None, [(0, refs(("BombSugar", 0, 1), ("CrossSugar", 0, 1),
                                                        ("LineSugar", 0, 1)))]),
        tileset(340, "SoilSugar", 23, None, SOIL_TILES.get(level)),
    ]
    if last == "key":
        sets.append(tileset(363, "KeySugar", 8, KEY_PROPS.get(level)))
    else:
        sets.append(tileset(363, "KeySugar", 8))
        if last == "nozzle371":
            sets.append(tileset(371, "AdvancedEmitterNozzle", NOZZLE_TILES.get(level, 48)))
        elif last == "coco":
            sets.append(tileset(371, "TransformSugar", 20, None, transform_tiles(w, 20)))
            sets.append(tileset(391, "CocoSugar", 64))
        else:
            sets.append(tileset(371, "TransformSugar", 84, None, transform_tiles(w, 17)))
            sets.append(tileset(455, "AdvancedEmitterNozzle", 30))
    for ts in sets:
        for name, value in LEVEL_CLASSES.get(level, {}).get(ts["name"], []):
            ts["properties"] = [p for p in ts.get("properties", []) if p["name"] != name] + [prop(name, value)]
        for index, props in LEVEL_TILES.get(level, {}).get(ts["name"], {}).items():
            ts["tiles"] = [t for t in ts.get("tiles", []) if t["id"] != index]
            ts["tiles"].append({"id": index, "properties": [prop(k, v) for k, v in props]})
            ts["tiles"].sort(key=lambda t: t["id"])
    return sets


def transform_tiles(w, count):
    # Tile 0 takes a colour drawn by the level's weights; tiles 1 to 16 start red, green, blue,
    # yellow in turn; every one changes colour each round, drawn by the same weights.
    tiles = [(0, [("color", "random"), ("type", "random")] + weights_props(w))]
    for i in range(1, min(count, 17)):
        tiles.append((i, [("color", COLORS[(i - 1) % 4]), ("type", "random")] + weights_props(w)))
    return tiles


# Tiles a level holds apart from the common roster: {level: {tileset: {tile: properties}}}.
LEVEL_TILES = {
    # The pieces the tutorial points at (GUIDE_PIECES places them): the first link's three reds,
    # the hammer's and the changeable candy's lesson pieces.
    1: {"NormalSugar": {7 + i: [("color", "red"), ("id", "guide_%d" % (i + 1))] for i in range(3)}},
    8: {"NormalSugar": {7: [("color", "blue"), ("id", "guide_hammer")]}},
    18: {"NormalSugar": {7: [("color", "green"), ("id", "guide_candy")]}},
    # One fence tile holds mystery sugars, of which one in three opens into a cross.
    101: {"FenceSugar": {1: refs(("RandomSugar", 0, 1))},
          "RandomSugar": {0: refs(("CrossSugar", 0, 1), ("NormalSugar", 0, 2))}},
    # Mystery sugars that open into bombs, whose blasts open the chocolate round the heap, and
    # the heap's ice of two layers.
    102: {"RandomSugar": {0: refs(("BombSugar", 0, 1))}, "IceSugar": {2: [("layers", 2)]}},
    # The fences round the flowers hold red pieces: one link of six frees them all.
    104: {"FenceSugar": {3: refs(("NormalSugar", 1, 1))}},
    # Mystery sugars that open into crosses, whose rows and columns reach the fenced pandas.
    113: {"RandomSugar": {0: refs(("CrossSugar", 0, 1))}},
    # A mystery sugar of any colour but white that leaves a chocolate where it is taken (its span
    # drops them).
    105: {"RandomSugar": {1: [("color", "random")] + weights_props([1, 1, 1, 1, 1, 0]) +
                             refs(("ChocolateSugar", 0, 1))}},
    # The filler over the ice lid comes in three colours, so that the first links open the lid.
    103: {"NormalSugar": {0: [("color", "random")] + weights_props([1, 1, 1, 0, 0, 0])}},
    # Both fences hold a red transform piece, the goal's two, that turns red every other move.
    118: {"FenceSugar": {1: refs(("TransformSugar", 17, 1)), 3: refs(("TransformSugar", 17, 1))},
          "TransformSugar": {17: [("color", "red"), ("type", "sequence"),
                                  ("color_seq", "green,red,blue,red,yellow,red")]}},
}

# Blast pieces that reach wide: a bomb two rings and more, line and cross pieces three lanes.
WIDE_BLASTS = {"BombSugar": [("normal_radius", 300), ("ignite_radius", 400)],
               "LineSugar": [("select_width", 240)], "CrossSugar": [("select_width", 240)]}

# A bomb that blasts two rings of pieces instead of one, and wider still when set off by a blast.
BROAD_BOMBS = {"BombSugar": [("normal_radius", 200), ("ignite_radius", 300)]}

# Class settings a level gives its pieces apart from their defaults: {level: {class: [(name, value)]}}.
# Where the tutorial's pieces of LEVEL_TILES stand on the bottom line: (line, column, tile).
GUIDE_PIECES = {1: [(20, 3, 7), (20, 4, 8), (20, 5, 9)], 8: [(20, 4, 7)], 18: [(20, 5, 7)]}

LEVEL_CLASSES = {
    # The rings keep so few pieces on the board (45 counted, 32 of them obstacles) that a spread
    # would eat the last links, so this chocolate never spreads; and once the rings are open the
    # few pieces lie low beneath the upper ring, which only wide blasts reach.
    103: {"ChocolateSugar": [("affect_radius", 0)], **WIDE_BLASTS},
    # Pandas go only by blasts, and the fenced ones stand at the sides.
    110: BROAD_BOMBS,
    # Only green hurts the boss, and green is the rarest colour.
    115: BROAD_BOMBS,
    # A hundred pieces of each of two colours in 26 moves: more than links take, so wide blasts.
    117: WIDE_BLASTS,
}

NUMBER_INTERVAL = {11, -1}
# Tiles of the nozzle tileset from 371 where a map was drawn with a shorter picture.
NOZZLE_TILES = {101: 8}
# Layers of the ice tiles 62, 63 and 64 where a level wants other than 1, 2 and 3.
ICE_LAYERS = {103: (1, 1, 3), 116: (1, 1, 2)}
# Tile properties of the soil tileset (from 340) where a level gives them: the six blocks
# inside the ice of 116 give way at one hit.
SOIL_TILES = {116: [(0, [("layers", 1)])]}
KEY_PROPS = {11: [("width", T), ("height", T), ("select_radius", 70)],
             -1: [("width", T), ("height", T), ("select_radius", 70)]}

# ids of the roster
TOP, FAN4, FAN5, FILL = 1, 32, 33, 47
ICE1, ICE2, ICE3, CHOC = 62, 63, 64, 82
FENCE_A, FENCE_B, FENCE_T, FENCE_PANDA = 170, 171, 172, 173
MICE, PANDA, MYST, KEY = 242, 277, 325, 363
TRANS = 371  # with nozzles from 455
NOZ371, NOZ455 = 371, 455

# ---- boards -------------------------------------------------------------------------------

class Board:
    def __init__(self):
        self.cells = [[0] * W for _ in range(H)]  # [line-1][column-1]
        self.barriers = []
        self.emitters_layer = False

    def put(self, line, column, gid):
        assert 1 <= line <= H and 1 <= column <= W, (line, column)
        self.cells[line - 1][column - 1] = gid

    def fill(self, lines, columns, gid):
        for l in lines:
            for c in columns:
                self.put(l, c, gid)

    def count(self, gid):
        return sum(row.count(gid) for row in self.cells)

    def data(self):
        return [g for row in self.cells for g in row]

    def barrier(self, x, y, w=240, h=120, rotation=0):
        self.barriers.append((x, y, w, h, rotation))

    def close_bottom(self, n):
        """n barriers of 240 x 120 closing line 20: 3 over columns 2 to 7, 4 across."""
        if n == 3:
            for i in range(3):
                self.barrier(128 + 248 * i, 2356)
        else:
            for i in range(4):
                self.barrier(4 + 248 * i, 2356)


def r(a, b):
    return range(a, b + 1)


def emitters(b, cells):
    for line, column in cells:
        b.put(line, column, TOP)


SIX_78 = [(7, 2), (7, 4), (7, 6), (8, 3), (8, 5), (8, 7)]
SIX_56 = [(5, 2), (5, 4), (5, 6), (6, 3), (6, 5), (6, 7)]
FOUR_78 = [(7, 2), (7, 5), (8, 3), (8, 6)]
TWO_78 = [(7, 3), (8, 6)]


def mirror(b, line, column, gid):
    b.put(line, column, gid)
    b.put(line, W + 1 - column, gid)


def layout_dev1(b):
    emitters(b, [(2, 5), (3, 4)])
    b.fill(r(15, 19), r(1, 8), FILL)
    for c, g in zip((4, 5, 6), (48, 49, 50)):
        b.put(15, c, g)


def layout_dev2(b):
    for line, c in [(19, 1), (19, 8), (15, 1), (15, 2), (15, 7), (15, 8)]:
        b.put(line, c, FAN4)
    # 40 pieces from the bottom up, 14 of them transform pieces spread among 26 fillers
    k = 0
    for line in reversed(r(13, 19)):
        for c in r(1, 8):
            if b.cells[line - 1][c - 1] == 0 and k < 40:
                b.put(line, c, TRANS if k * 14 % 40 < 14 else FILL)
                k += 1
    b.put(8, 4, NOZ455); b.put(8, 6, NOZ455); b.put(9, 3, NOZ455); b.put(9, 5, NOZ455)


def layout_dev3(b):
    b.fill((15, 16), (4, 5), FENCE_PANDA)
    for line in (15, 16):
        b.put(line, 1, CHOC); b.put(line, 8, CHOC)
    b.put(19, 4, CHOC); b.put(19, 5, CHOC)
    diamond = [(18, [3, 4, 5, 6]), (17, [2, 3, 4, 5, 6, 7]), (16, [2, 3, 6, 7]), (15, [2, 3, 6, 7]),
               (14, [2, 3, 4, 5, 6, 7]), (13, [3, 4, 5, 6]), (12, [4, 5])]
    for line, cols in diamond:
        for c in cols:
            b.put(line, c, FILL)
    emitters(b, [(8, 4), (9, 5)])


def layout_dev4(b):
    b.fill((18, 19), r(3, 6), MICE)
    b.fill((15, 16), r(3, 6), FILL)
    b.put(14, 4, FILL); b.put(14, 5, FILL)
    b.put(13, 2, ICE2); b.put(13, 7, ICE2)
    emitters(b, [(8, 4), (9, 5)])


def layout_dev5(b):
    b.fill(r(16, 18), r(6, 8), ICE3)
    b.fill((16, 17), (1, 2), CHOC)
    emitters(b, [(5, 4), (5, 6), (6, 5), (6, 7)])


def layout_dev6(b):
    for line in (19, 16):
        b.put(line, 2, ICE3); b.put(line, 7, ICE3)
    emitters(b, [(6, 2), (6, 4), (6, 6), (7, 3), (7, 5), (7, 7)])


def layout_dev7(b):
    b.put(15, 4, FAN4); b.put(15, 5, FAN4); b.put(16, 3, FAN5); b.put(16, 6, FAN5)
    emitters(b, [(6, 2), (6, 4), (6, 6), (7, 3), (7, 5), (7, 7)])


def layout_dev8(b):
    for line in (19, 17):
        b.put(line, 1, ICE2); b.put(line, 8, ICE2); b.put(line, 2, 345); b.put(line, 7, 345)
    b.put(18, 4, 147)


def layout_dev9(b):
    b.fill(r(14, 19), (3, 6), ICE1)
    b.fill(r(14, 19), (4, 5), ICE3)
    b.fill(r(12, 18), (1, 2, 7, 8), FILL)
    emitters(b, [(8, 4), (9, 5)])


def layout_dev10(b):
    # fans alternate between the outer and the inner columns; the outer columns between them hold ice
    for i, line in enumerate(r(13, 19)):
        outer = (2, 7) if i % 2 == 0 else (1, 8)
        for c in outer:
            b.put(line, c, FAN4)
    for line in (19, 17, 15, 13):
        b.put(line, 1, ICE3); b.put(line, 8, ICE3)
    # 14 fans, 8 ice on the outer columns, filler in the middle up to line 11
    k = 0
    for line in r(11, 19):
        for c in r(2, 7):
            if b.cells[line - 1][c - 1] == 0 and k < 42:
                b.put(line, c, FILL)
                k += 1
    emitters(b, [(8, 4), (9, 5)])


def layout_dev11(b):
    b.put(15, 2, FAN4); b.put(15, 7, FAN4); b.put(18, 4, FAN5); b.put(18, 5, FAN5)
    ring = [(line, c) for line in r(11, 19) for c in r(1, 8)]
    ice = 0
    for line, c in ring:
        if b.cells[line - 1][c - 1]:
            continue
        edge = c in (1, 8) or line in (19,) or (line in (14, 16, 17) and c in (2, 3, 6, 7)) or \
            (line == 17 and c in (4, 5))
        if edge and ice < 26:
            b.put(line, c, ICE2)
            ice += 1
    for line, c in ring:
        if b.cells[line - 1][c - 1] == 0:
            b.put(line, c, FILL)
    emitters(b, [(7, 2), (7, 4), (7, 6), (8, 3), (8, 5), (8, 7)])


def layout_dev12(b):
    b.fill(r(14, 19), (1, 8), ICE2)
    b.fill((12, 13), (1, 8), PANDA)
    emitters(b, [(7, 4), (8, 5)])


def layout_dev13(b):
    b.fill(r(16, 19), (4, 5), ICE3)           # stem: 8 of id 64
    b.fill(r(11, 15), (1, 8), ICE2)           # arms: 10 of id 63
    b.fill(r(11, 14), (2, 7), ICE3)           # inner arms: 8 of id 64
    emitters(b, [(7, 4), (8, 5)])


def layout_dev14(b):
    for c in (1, 2, 3, 6, 7, 8):
        b.put(14, c, FENCE_PANDA)
    b.fill(r(17, 19), r(1, 8), FILL)
    b.fill(r(11, 16), (4, 5), FILL)


def layout_l0(b):
    emitters(b, [(6, 2), (6, 5), (7, 3), (7, 7)])
    b.fill([13], r(4, 6), FAN4)
    b.fill([15], r(2, 6), FAN4)
    b.fill([18], r(3, 6), FAN4)
    b.close_bottom(3)


def layout_l10(b):
    emitters(b, [(2, 5), (3, 4)])
    b.fill(r(14, 19), (1, 2, 7, 8), MICE)
    b.fill(r(14, 19), r(3, 6), FILL)
    b.close_bottom(4)


def layout_l11(b):
    emitters(b, [(3, 2), (3, 7)])
    # U-shaped bed of 20 moveable ice in lines 17 to 20, open under the wall
    b.fill([20], r(1, 8), MICE)
    b.fill([19], (1, 2, 3, 6, 7, 8), MICE)
    b.fill([18], (1, 2, 7, 8), MICE)
    b.fill([17], (1, 8), MICE)
    for i, y in enumerate((1278.91, 1515.09, 1751.45, 1987.82)):
        b.barrier(557.727 if i == 3 else 558.212, y, rotation=90)


def layout_l100(b):
    b.put(2, 6, NOZ371); b.put(3, 2, NOZ371); b.put(3, 4, NOZ371)
    for c in (1, 2, 4, 5, 7, 8):
        b.put(14, c, ICE2)
    # the pyramid: 2 ice over 2 ice flanking the 2 mystery sugars
    b.put(19, 4, ICE3); b.put(19, 5, ICE3)
    b.put(20, 3, ICE3); b.put(20, 6, ICE3)
    b.put(20, 4, MYST); b.put(20, 5, MYST)
    b.barrier(620, 1980, 240, 60, -75)


def layout_l101(b):
    emitters(b, SIX_78)
    # the two fence tiles in squares of four, a checkerboard of squares
    for line in r(16, 19):
        for c in r(1, 8):
            b.put(line, c, FENCE_A if ((line - 16) // 2 + (c - 1) // 2) % 2 == 0 else FENCE_B)
    b.put(20, 4, FENCE_PANDA); b.put(20, 5, FENCE_PANDA)


def layout_l102(b):
    emitters(b, SIX_56)
    b.fill([14], r(1, 8), FILL)
    b.fill([15], r(1, 8), FILL)
    for c in (2, 3, 6, 7):
        b.put(15, c, FAN4)
    # nested triangles opening downward over lines 16 to 19
    choc = [(16, 4), (16, 5), (17, 3), (17, 6), (18, 2), (18, 7), (19, 1), (19, 8)]
    fence = [(17, 4), (17, 5), (18, 3), (18, 6), (19, 2), (19, 7)]
    myst = [(18, 4), (18, 5), (19, 3), (19, 6)]
    for line, c in choc: b.put(line, c, CHOC)
    for line, c in fence: b.put(line, c, FENCE_B)
    for line, c in myst: b.put(line, c, MYST)
    b.put(19, 4, ICE3); b.put(19, 5, ICE3)
    for line, c in [(16, 1), (16, 2), (16, 3), (16, 6), (16, 7), (16, 8), (17, 1), (17, 2), (17, 7), (17, 8),
                    (18, 1), (18, 8)]:
        b.put(line, c, FILL)
    b.close_bottom(3)


def layout_l103(b):
    emitters(b, SIX_56)
    b.fill([11], r(1, 8), FILL)
    b.fill([12], r(1, 8), ICE1)
    b.fill(r(13, 18), (1, 8), ICE1)
    b.fill([19], r(1, 8), ICE2)
    b.fill([13, 18], r(2, 7), CHOC)
    b.fill(r(14, 17), (2, 7), CHOC)
    b.fill([14, 17], r(3, 6), MICE)
    b.fill(r(15, 16), (3, 6), MICE)
    b.fill(r(15, 16), (4, 5), 48)


def layout_l104(b):
    emitters(b, SIX_56)
    # the roof: its slanting edges fenced over lines 14 to 16, line 17 full beneath them
    roof = {14: (3, 6), 15: (2, 7), 16: (1, 8)}
    for line, (a, z) in roof.items():
        b.put(line, a, FENCE_B); b.put(line, z, FENCE_B)
        for c in r(a + 1, z - 1):
            b.put(line, c, FILL)
    b.fill([17], r(1, 8), FILL)
    b.put(17, 4, FENCE_B); b.put(17, 5, FENCE_B)
    b.fill([18], r(3, 6), FENCE_PANDA - 0)
    b.put(19, 3, FENCE_PANDA); b.put(19, 6, FENCE_PANDA)
    b.put(19, 4, FAN4); b.put(19, 5, FAN4)
    for line in (18, 19):
        b.put(line, 1, FILL); b.put(line, 8, FILL)
    b.barrier(248, 2108, rotation=90)
    b.barrier(868, 2108, rotation=90)
    b.close_bottom(3)


def layout_l105(b):
    b.put(2, 5, NOZ371); b.put(3, 4, NOZ371)
    for c in (1, 2, 7, 8):
        b.put(15, c, FILL)
    b.fill([16, 17], r(1, 8), FILL)
    b.fill([18, 19], (4, 5), 48)
    for c in (2, 3, 6, 7):
        b.put(19, c, FILL)
    b.put(19, 1, CHOC); b.put(19, 8, CHOC)
    b.barrier(-120, 2416, 240, 60)
    # upright between columns 6 and 7 over lines 14 and 15 (turned about its corner, it lies left of x)
    b.barrier(6 * T + 30, 13 * T, 240, 60, 90)


def layout_l106(b):
    b.put(7, 2, NOZ455); b.put(7, 5, NOZ455); b.put(8, 3, NOZ455); b.put(8, 6, NOZ455)
    b.fill(r(14, 19), r(1, 8), FILL)
    heart = [(14, 2), (14, 3), (14, 6), (14, 7), (15, 1), (15, 4), (15, 5), (15, 8),
             (16, 1), (16, 8), (17, 2), (17, 7), (18, 3), (18, 6), (19, 4), (19, 5)]
    for i, (line, c) in enumerate(heart):
        b.put(line, c, TRANS + 1 + i)
    b.emitters_layer = True


def layout_l107(b):
    b.put(7, 2, NOZ455); b.put(7, 6, NOZ455); b.put(8, 3, NOZ455); b.put(8, 7, NOZ455)
    b.fill([11], r(1, 8), 52)
    b.put(11, 4, 49); b.put(11, 5, 49)
    for line in r(12, 15):
        for c in r(1, 8):
            b.put(line, c, TRANS + 1 if (line + c) % 2 else TRANS + 2)
    for left in (1, 5):
        cols = r(left, left + 3)
        for line in r(16, 19):
            for c in cols:
                corner = line in (16, 19) and c in (left, left + 3)
                inner = line in (17, 18) and c in (left + 1, left + 2)
                if corner:
                    b.put(line, c, ICE3)
                elif inner:
                    b.put(line, c, TRANS + 1 if (line + c) % 2 else TRANS + 2)
                else:
                    b.put(line, c, ICE1)
    b.emitters_layer = True


def layout_l108(b):
    b.put(7, 2, NOZ455); b.put(7, 6, NOZ455); b.put(8, 3, NOZ455); b.put(8, 7, NOZ455)
    b.fill([11], r(1, 8), FILL)
    for c in (1, 4, 5, 8):
        b.put(11, c, KEY)
    b.fill([12], r(1, 8), ICE1)
    b.fill([13], r(1, 8), FILL)
    b.fill([13], r(4, 6), 48)
    for i, line in enumerate(r(14, 20)):
        b.fill([line], r(1, 8), ICE2 if i % 2 == 0 else TRANS)
    b.emitters_layer = True


def layout_l109(b):
    emitters(b, [(7, 7), (8, 8)])
    b.fill(r(11, 20), [4], CHOC)
    b.fill([17], r(1, 8), CHOC)
    b.fill(r(11, 16), r(5, 8), FILL)
    for line, cols in [(14, [3]), (15, [2, 3]), (16, [1, 2, 3])]:
        for c in cols:
            b.put(line, c, PANDA)
    for line, cols in [(18, [5]), (19, [5, 6]), (20, [5, 6, 7])]:
        for c in cols:
            b.put(line, c, PANDA)
    b.emitters_layer = True


def layout_l110(b):
    emitters(b, TWO_78)
    for line in (14, 16, 18):
        for c in (1, 2, 7, 8):
            b.put(line, c, FENCE_PANDA)
    b.emitters_layer = True


def layout_l111(b):
    for line, c in FOUR_78:
        b.put(line, c, NOZ455)
    b.fill(r(14, 19), r(1, 8), TRANS)
    b.emitters_layer = True


def layout_l112(b):
    for line, c in SIX_78:
        b.put(line, c, NOZ455)
    for line in (15, 16):
        mirror(b, line, 1, TRANS)
        mirror(b, line, 2, ICE3)
    b.put(19, 4, ICE3); b.put(19, 5, ICE3)
    b.put(20, 4, TRANS); b.put(20, 5, TRANS)
    b.emitters_layer = True


def layout_l113(b):
    emitters(b, FOUR_78)
    # the fenced pairs side by side in the middle, the bottom one either side of the middle
    for line in (11, 14, 17):
        b.put(line, 4, FENCE_PANDA); b.put(line, 5, FENCE_PANDA)
    mirror(b, 20, 3, FENCE_PANDA)
    for line in (15, 16):
        mirror(b, line, 1, MYST)
        mirror(b, line, 2, ICE1)
    b.put(19, 4, ICE1); b.put(19, 5, ICE1)
    b.put(20, 4, MYST); b.put(20, 5, MYST)
    b.emitters_layer = True


def layout_l114(b):
    for line, c in SIX_78:
        b.put(line, c, NOZ455)
    for i, line in enumerate(r(16, 19)):
        b.fill([line], r(1, 8), CHOC if i % 2 == 0 else TRANS)
    b.emitters_layer = True


def layout_l115(b):
    emitters(b, SIX_78)
    b.fill([19], r(1, 8), CHOC)
    b.emitters_layer = True


def layout_l116(b):
    emitters(b, SIX_78)
    b.fill([15, 17], r(1, 8), ICE3)
    for line in (13, 14, 18, 19):
        for c in (1, 2, 3, 6, 7, 8):
            b.put(line, c, ICE2)
    for line in (13, 14, 18, 19):
        b.put(line, 4, FILL); b.put(line, 5, FILL)
    for line in (14, 16, 18):
        b.put(line, 3, 340); b.put(line, 6, 340)
    b.put(16, 1, FILL); b.put(16, 8, FILL)
    b.put(16, 2, ICE3); b.put(16, 7, ICE3)
    b.put(16, 4, FILL); b.put(16, 5, FILL)
    b.fill([20], r(3, 6), FILL)


def layout_l117(b):
    emitters(b, [(6, 2), (6, 5), (7, 3), (7, 7)])
    for line in (15, 16):
        for c in (1, 2, 3, 6, 7, 8):
            b.put(line, c, CHOC)
    b.fill([17], r(1, 8), CHOC)
    b.emitters_layer = True


def layout_l118(b):
    emitters(b, FOUR_78)
    b.put(16, 4, FENCE_PANDA)
    b.put(16, 5, FENCE_B)
    b.emitters_layer = True


def layout_l119(b):
    for line, c in [(8, 2), (8, 4), (8, 6), (9, 3), (9, 5), (9, 7)]:
        b.put(line, c, NOZ455)
    ice = {12: (1, 8), 13: (2, 7), 14: (3, 6), 15: (4, 5), 16: (4, 5), 17: (3, 6), 18: (2, 7), 19: (1, 8)}
    for line, (a, z) in ice.items():
        b.put(line, a, ICE2); b.put(line, z, ICE2)
    b.fill([11], r(1, 8), FILL)
    for line in r(12, 14):
        a, z = ice[line]
        for c in r(a + 1, z - 1):
            b.put(line, c, FILL)
    for line in r(17, 19):
        a, z = ice[line]
        for c in r(a + 1, z - 1):
            b.put(line, c, MICE)
    for line in r(13, 18):
        a, z = ice[line]
        for c in list(r(1, a - 1)) + list(r(z + 1, 8)):
            b.put(line, c, TRANS)
    b.emitters_layer = True


# ---- authored patterns --------------------------------------------------------------------

EMITTER_SETS = {2: TWO_78, 4: FOUR_78, 6: SIX_78}


def layout_open(b, n="4"):
    emitters(b, EMITTER_SETS[int(n)])


def layout_fill(b, lines="3", n="4"):
    emitters(b, EMITTER_SETS[int(n)])
    b.fill(r(21 - int(lines), 20), r(1, 8), FILL)


def block(b, gid, amount, top=20):
    """amount cells of gid from the bottom line up, from the middle columns out."""
    order = [4, 5, 3, 6, 2, 7, 1, 8]
    line = top
    placed = 0
    while placed < amount:
        for c in order:
            if placed == amount:
                break
            b.put(line, c, gid)
            placed += 1
        line -= 1


def layout_pieces(b, kind, amount, n="4"):
    emitters(b, EMITTER_SETS[int(n)])
    gid = {"ice": ICE1, "ice2": ICE2, "chocolate": CHOC, "moveable_ice": MICE, "panda": PANDA,
           "random": MYST, "transform": TRANS, "fenced": FENCE_A, "fencedpanda": FENCE_PANDA,
           "key": KEY, "fan": FAN4}[kind]
    if kind == "key":
        # keys over three lines of filler: they reach the bottom as the filler goes
        b.fill(r(18, 20), r(1, 8), FILL)
        for i in range(int(amount)):
            b.put(17, (1, 8, 4, 5)[i % 4], KEY)
        return
    if kind in ("fan", "panda", "random", "fencedpanda"):
        # spread over the lower lines with filler round them
        b.fill(r(17, 20), r(1, 8), FILL)
        spots = [(18, 4), (18, 5), (19, 2), (19, 7), (20, 1), (20, 8), (17, 3), (17, 6)]
        for (line, c) in spots[:int(amount)]:
            b.put(line, c, gid)
        return
    block(b, gid, int(amount))


def layout_boss(b, n="4"):
    emitters(b, EMITTER_SETS[int(n)])
    b.fill(r(17, 20), r(1, 8), FILL)


LAYOUTS = {name[len("layout_"):]: f for name, f in globals().items() if name.startswith("layout_")}

# ---- the plan -----------------------------------------------------------------------------


def read_plan(path):
    rows = []
    for n, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 7:
            sys.exit("%s:%d: expected 7 columns, found %d" % (path, n, len(parts)))
        level, moves, volume, weights, keys, goals, layout = parts
        counted, stored = [], []
        for g in goals.split(","):
            extra = g.startswith("+")
            kind, amount = g.lstrip("+").split(":")
            (stored if extra else counted).append((kind, int(amount)))
            if not extra and stored:
                sys.exit("%s:%d: counted goals come before the stored ones" % (path, n))
        rows.append({"level": int(level), "moves": int(moves), "volume": int(volume),
                     "weights": [float(w) for w in weights.split("/")], "keys": keys,
                     "goals": counted, "extra": stored, "layout": layout.split(":")})
    return rows


def last_tileset(row, board):
    lvl = row["level"]
    if lvl == 0:
        return "coco"
    if lvl in (10, 100, 101, 105, 116):
        return "nozzle371"
    if lvl in (11, 102, 103, 104) or lvl == -1:
        return "key"
    ids = set(board.data())
    if lvl in range(106, 120) or lvl < -1 or TRANS in ids or ids & set(range(TRANS, TRANS + 17)):
        return "nozzle455"
    return "key"


def map_properties(row):
    p = [prop("con_move", row["moves"]), prop("has_boss", row["boss"]), prop("req_number", len(row["goals"]))]
    for i, (kind, amount) in enumerate(row["goals"] + row["extra"], 1):
        p += [prop("req_%d_type" % i, kind), prop("req_%d_amount" % i, amount)]
    p += [prop("key_wave", row["keys"]), prop("sugar_volume", row["volume"]), prop("score_wave", "200, 300, 400")]
    return p


def tile_layer(lid, name, data, offsety=0):
    layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W, "height": H,
             "opacity": 1, "visible": True, "offsetx": 0, "offsety": offsety, "data": data}
    return layer


def object_layer(lid, name, objects):
    return {"id": lid, "name": name, "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
            "opacity": 1, "visible": True, "objects": objects}


def frame_lines(board):
    """The frame's lines as (x, y, points, category). A board with keys gets its floor apart,
    tagged "bottom", so that a key is collected when it reaches the bottom line."""
    if KEY not in board.data():
        return [(0, 0, [(0, 0), (0, H * T), (W * T, H * T), (W * T, 0)], None)]
    half = W * T // 2
    return [(0, 0, [(0, 0), (0, H * T)], None),
            (half, H * T, [(-half, 0), (half, 0)], "bottom"),
            (W * T, 0, [(0, H * T), (0, 0)], None)]


def build_map(row, board):
    last = last_tileset(row, board)
    layers = [tile_layer(1, "Sugars", board.data())]
    next_object = 1
    frames = []
    for x, y, points, category in frame_lines(board):
        frame = {"id": next_object, "name": "", "type": "", "x": x, "y": y, "width": 0, "height": 0, "rotation": 0,
                 "visible": True, "polyline": [{"x": px, "y": py} for px, py in points]}
        if category:
            frame["properties"] = [prop("category", category)]
        frames.append(frame)
        next_object += 1
    layers.append(object_layer(2, "FrameSugar", frames))
    barriers = []
    for x, y, w, h, rot in board.barriers:
        barriers.append({"id": next_object, "name": "", "type": "", "x": x, "y": y, "width": w, "height": h,
                         "rotation": rot, "visible": True,
                         "properties": [prop("dynamic", False), prop("texture", "barrier_%d" % h)]})
        next_object += 1
    layers.append(object_layer(3, "BarrierSugar", barriers))
    if board.emitters_layer or (row["level"] < -1):
        layers.append(tile_layer(4, "Emitters", [0] * (W * H), offsety=H // 2 * T))
    return {"compressionlevel": -1, "height": H, "infinite": False, "layers": layers,
            "nextlayerid": len(layers) + 1, "nextobjectid": next_object, "orientation": "orthogonal",
            "properties": map_properties(row), "renderorder": "right-down", "tiledversion": "1.10.2",
            "tileheight": T, "tilesets": roster(row, last), "tilewidth": T, "type": "map", "version": "1.1",
            "width": W}


def weights_record(weights):
    return dict(("prob_" + c, num(x)) for c, x in zip(COLORS, weights))


def span_phase(weights, specials, special_prob, most, normal_prob=8):
    """One phase: normal pieces by weights, specials as (class, tile, weight)."""
    return {"duration": "INFINITY",
            "normal": {"normal_prob": normal_prob, "normal_config": weights_record(weights)},
            "special": {"special_prob": special_prob,
                        "special_config": [{"type": t, "config_index": i, "prob": p} for t, i, p in specials],
                        "special_number_config": [{"threshold": "INFINITY", "max_number": most}]}}


def span_for(row):
    """Nozzle levels drop through a span: normal pieces by the level's weights, and, where the
    level counts transform pieces, transform pieces of the colours its goals ask for."""
    w = row["weights"]
    if row["level"] in LEVEL_SPANS:
        return LEVEL_SPANS[row["level"]](row)
    asked = [k[len("transform_"):] for k, _ in row["goals"] if k.startswith("transform_")]
    if asked:
        # transform tiles 1 to 4 hold red, green, blue and yellow
        return [span_phase(w, [("TransformSugar", 1 + COLORS.index(c), 1) for c in asked], 8, 8, normal_prob=2)]
    return [span_phase(w, [("NormalSugar", 0, 1)], 2, 2)]


# Spans a level has of its own: level -> the phases, from the level's plan row (colour weights
# red/green/blue/yellow/pink/white).
LEVEL_SPANS = {
    # the boss is hurt by blue, white, yellow and green: five colours drop, three of them hitting
    # ones (no white), and now and then a bomb or a line piece, whose blasts wear down most of
    # its 17000 hit points
    100: lambda row: [span_phase([1, 1, 1, 1, 1, 0], [("BombSugar", 0, 1), ("LineSugar", 0, 1), ("LineSugar", 1, 1)],
                                 0.55, 1)],
    # only broken chocolate hurts the boss, and its attacks and spreads alone leave too little of
    # it: mystery sugars drop that leave a chocolate where they are taken
    105: lambda row: [span_phase([1, 1, 1, 1, 1, 0], [("RandomSugar", 1, 1)], 5, 2)],
    # keys come down through seven lines of ice and transform pieces: now and then a cross piece
    # drops that opens a line and a column at once
    108: lambda row: [span_phase(row["weights"], [("CrossSugar", 0, 1)], 1, 1, normal_prob=24)],
    # blue transform pieces for the goal, and now and then a flat line piece that reaches the
    # ice high on the hourglass's sides
    119: lambda row: [span_phase(row["weights"], [("TransformSugar", 3, 16), ("LineSugar", 0, 1)], 8, 8,
                                 normal_prob=2)],
}


def classes_of(m, span):
    """The classes the level makes: placed ones, fence hostages, object layers, the span's."""
    sets = m["tilesets"]
    out = set()

    def tile_of(gid):
        for ts in sets:
            if ts["firstgid"] <= gid < ts["firstgid"] + ts["tilecount"]:
                return ts, gid - ts["firstgid"]
        return None, None

    def add_refs(ts, index):
        for t in ts.get("tiles", []):
            if t["id"] == index:
                for p in t["properties"]:
                    if p["name"].startswith("ref_type_"):
                        out.add(p["value"])
    for layer in m["layers"]:
        if layer["type"] == "tilelayer":
            for gid in layer["data"]:
                if gid:
                    ts, index = tile_of(gid)
                    if ts:
                        out.add(ts["name"])
                        add_refs(ts, index)
        else:
            out.add(layer["name"])
    if span:
        out.add("AdvancedEmitter")
        for phase in span:
            for c in phase["special"]["special_config"]:
                out.add(c["type"])
    return out


def registered(root):
    names = set()
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for f in files:
            if f.endswith(".cpp"):
                text = open(os.path.join(folder, f), encoding="utf-8").read()
                names |= set(re.findall(r'register_class<\w+>\("(\w+)"\)', text))
    return names


def boss_classes(root, level):
    path = os.path.join(root, "src/GameEx/Resources/Levels/boss_%d.json" % level)
    if not os.path.exists(path):
        return None
    boss = json.load(open(path, encoding="utf-8"))
    return {"BossSugar"} | {s["config"]["attack_config"]["type"] for s in boss["hp_stage_config"]}


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    ap.add_argument("--all", action="store_true", help="write every map, whatever is registered")
    ap.add_argument("--check", action="store_true", help="write nothing; fail on a difference")
    ap.add_argument("--list", action="store_true", help="print each level with what it lacks")
    args = ap.parse_args()
    out_dir = os.path.join(args.root, "src/GameEx/Resources/Levels")
    known = registered(args.root)
    rows = read_plan(os.path.join(here, "plan.txt")) + authored_rows()
    written, left, differ = [], [], []
    for row in rows:
        row["boss"] = row["level"] in BOSS_LEVELS
        board = Board()
        LAYOUTS[row["layout"][0]](board, *row["layout"][1:])
        for line, column, tile in GUIDE_PIECES.get(row["level"], []):
            board.put(line, column, FILL + tile)
        m = build_map(row, board)
        nozzles = any(ts["name"] == "AdvancedEmitterNozzle" and
                      any(ts["firstgid"] <= g < ts["firstgid"] + ts["tilecount"] for g in m["layers"][0]["data"])
                      for ts in m["tilesets"])
        span = span_for(row) if nozzles and row["level"] >= 0 else None
        need = classes_of(m, span)
        if row["boss"]:
            bc = boss_classes(args.root, row["level"])
            need |= bc if bc is not None else {"boss_%d.json" % row["level"]}
        missing = sorted(need - known)
        if missing and not args.all:
            left.append((row["level"], missing))
            continue
        files = {"level_%d.json" % row["level"]: dump(m)}
        if span:
            files["span_%d.json" % row["level"]] = dump(span)
        for name, text in files.items():
            path = os.path.join(out_dir, name)
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old != text:
                differ.append(name)
                if not args.check:
                    os.makedirs(out_dir, exist_ok=True)
                    tmp = path + ".tmp"
                    with open(tmp, "w", encoding="utf-8") as f:
                        f.write(text)
                    os.replace(tmp, path)
        written.append(row["level"])
    if args.list:
        for level, missing in left:
            print("level %d: needs %s" % (level, ", ".join(missing)))
    print("maps: %d written or current, %d left for classes not registered" % (len(written), len(left)))
    print("written: " + " ".join(str(n) for n in sorted(written)))
    if args.check and differ:
        print("differs from the plan: " + " ".join(differ))
        return 1
    return 0


# ---- authored campaign ------------------------------------------------------------------

# Boss levels: the boss scripts' levels within the campaign.
BOSS_LEVELS = {1, 6} | set(range(10, 161, 5))


def authored_rows():
    return read_plan(os.path.join(os.path.dirname(os.path.abspath(__file__)), "campaign.txt"))


if __name__ == "__main__":
    sys.exit(main())
