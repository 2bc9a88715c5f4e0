#!/usr/bin/env python3
"""Writes the weekly-challenge boards and their draw table as the tile-map editor's JSON export.

    tools/levels/gen_weekly.py [--root DIR] [--check]

The boards go to src/GameEx/Resources/Levels/Tournament/<difficulty>/week_<i>.json, the draw
table to Tournament/TournamentConfig.json beside them. --check writes nothing and fails when a
written file differs from what this script gives. A second run changes no file.
"""
import argparse
import os
import sys

from gen_levels import COLORS, H, T, W, dump, object_layer, prop, tileset, tile_layer, weights_props

CONCH = (418, 419, 420)
SOIL = (482, 483, 484)
DIFFICULTIES = ["A", "B", "C", "D", "E"]

# board: (goal, conches 418/419/420, soil 482/483/484, other cells [(id, count)], volume, colours)
BOARDS = {
    "A/week_1": (8, (0, 4, 4), (0, 2, 0), [(47, 1), (48, 1), (97, 2)], 50, "blue green red yellow"),
    "A/week_2": (8, (0, 6, 2), (0, 2, 2), [(147, 2)], 50, "blue green white yellow"),
    "A/week_3": (8, (1, 7, 0), (4, 2, 0), [(97, 1), (147, 1), (371, 1)], 50, "green red white yellow"),
    "B/week_1": (8, (0, 4, 4), (0, 4, 0), [(82, 4), (325, 2)], 50, "green red white yellow"),
    "B/week_2": (8, (4, 2, 2), (0, 4, 0), [(48, 6), (82, 4), (172, 2), (371, 1)], 50, "green red white yellow"),
    "B/week_3": (8, (2, 4, 2), (0, 8, 0), [(48, 5), (49, 5), (82, 4), (172, 3), (181, 3)], 50,
                 "green red white yellow"),
    "C/week_1": (6, (0, 4, 2), (0, 0, 2), [(47, 3), (325, 2), (403, 1)], 50, "blue green red white yellow"),
    "C/week_2": (5, (1, 3, 1), (2, 4, 0), [(172, 4), (403, 1)], 50, "blue green red yellow"),
    "C/week_3": (7, (0, 3, 4), (9, 18, 4), [(47, 9), (48, 4), (52, 8), (403, 1)], 50, "blue green red yellow"),
    "D/week_1": (12, (0, 6, 6), (0, 0, 4), [(32, 4), (47, 28), (82, 8), (172, 3), (403, 1)], 40,
                 "blue green red yellow"),
    "D/week_2": (10, (2, 3, 5), (0, 0, 10), [(32, 2), (47, 20), (82, 2), (172, 4), (403, 2)], 40,
                 "blue green pink red yellow"),
    "D/week_3": (10, (0, 4, 6), (0, 4, 10), [(32, 4), (47, 6), (82, 8), (172, 12), (403, 2)], 40,
                 "blue green red yellow"),
    "E/week_1": (11, (0, 1, 10), (0, 0, 0), [(47, 24), (172, 7), (403, 2)], 50, "blue green pink red yellow"),
    "E/week_2": (7, (0, 0, 5), (0, 0, 0), [(325, 1), (403, 1)], 60, "blue green pink red yellow"),
    "E/week_3": (12, (0, 4, 8), (0, 0, 0), [(172, 4), (325, 2), (403, 2)], 50, "blue green pink red yellow"),
    "F/week_1": (12, (0, 0, 0), (0, 0, 0), [], 50, "blue green pink red yellow"),
}

# A/week_1 as drawn: rows 9 to 6 (row 1 is the bottom row).
A1_ROWS = {9: [0, 0, 420, 0, 0, 420, 0, 0], 8: [0, 419, 420, 97, 97, 420, 419, 0],
           7: [0, 0, 483, 47, 48, 483, 0, 0], 6: [0, 0, 0, 419, 419, 0, 0, 0]}

# Where the pieces go on the other boards: conches high in the band, where the rising pieces
# pack round them, the rest below them; columns from the middle out.
COLUMN_ORDER = (4, 5, 3, 6, 2, 7, 1, 8)
EMITTER_COLUMNS = (1, 3, 4, 5, 6, 8)


def roster(weights):
    """Tilesets in id order; the conch class owns 418 to 420, the soil class starts at 482."""
    return [
        tileset(1, "TopEmitter", 16, [("emit_interval", 0.1), ("emit_speed_y", -10)],
                [(0, [("emit_speed_y", -500)] + weights_props(weights)), (1, [("emit_speed_y", -100)])]),
        tileset(17, "KeyEmitter", 15),
        tileset(32, "FanSugar", 15, None, [(0, [("volume", 4)]), (1, [("volume", 5)])]),
        # 47: a piece of a colour drawn by the board's weights; 48 to 53 one colour each.
        tileset(47, "NormalSugar", 15, None,
                [(0, [("color", "random")] + weights_props(weights))] +
                [(i + 1, [("color", c)]) for i, c in enumerate(COLORS)]),
        tileset(62, "IceSugar", 20, None, [(0, [("layers", 1)]), (1, [("layers", 2)]), (2, [("layers", 3)])]),
        tileset(82, "ChocolateSugar", 15),
        tileset(97, "IceSugar", 25, None, [(0, [("layers", 2)])]),
        tileset(122, "LineSugar", 25, None, [(0, [("line_angle", 0)]), (1, [("line_angle", 90)])]),
        tileset(147, "BombSugar", 25),
        # Fences: tile 0 holds a piece of a drawn colour, tile 9 a mystery sugar.
        tileset(172, "FenceSugar", 70, None, [(0, refs(("NormalSugar", 0, 1))), (9, refs(("RandomSugar", 0, 1)))]),
        tileset(242, "MoveableIceSugar", 35, None, [(0, [("layers", 1)])]),
        tileset(277, "PandaSugar", 48),
        # Mystery sugars: tile 0 turns into a bomb, a cross or a line piece.
        tileset(325, "RandomSugar", 15, None, [(0, refs(("BombSugar", 0, 1), ("CrossSugar", 0, 1),
                                                        ("LineSugar", 0, 1)))]),
        tileset(340, "CrossSugar", 31),
        tileset(371, "ColorfulSugar", 32),
        # 403: a block of ice of one layer.
        tileset(403, "IceSugar", 15, None, [(0, [("layers", 1)])]),
        # Conches under one, one and two layers of shell: a run's 40 moves free a dozen.
        tileset(418, "ConchSugar", 64, None, [(0, [("layers", 1)]), (1, [("layers", 1)]), (2, [("layers", 2)])]),
        tileset(482, "SoilSugar", 44, [("layers", 3)],
                [(0, [("layers", 1)]), (1, [("layers", 2)]), (2, [("layers", 3)])]),
    ]


def refs(*entries):
    out = [("ref_number", len(entries))]
    for i, (cls, tile, p) in enumerate(entries, 1):
        out += [("ref_type_%d" % i, cls), ("ref_tile_index_%d" % i, tile), ("ref_prob_%d" % i, p)]
    return out


class Grid:
    """20 rows of 8 ids; row 1 is the bottom row, the last line of the data."""
    def __init__(self):
        self.cells = {}

    def put(self, row, column, gid):
        assert 1 <= row <= H and 1 <= column <= W and (row, column) not in self.cells, (row, column)
        self.cells[(row, column)] = gid

    def free(self, rows):
        return [(r, c) for r in rows for c in COLUMN_ORDER if (r, c) not in self.cells]

    def data(self):
        return [self.cells.get((H - line, c), 0) for line in range(H) for c in range(1, W + 1)]


def expand(counts, ids):
    return [gid for gid, n in zip(ids, counts) for _ in range(n)]


def place(grid, pieces, rows):
    spots = grid.free(rows)
    assert len(spots) >= len(pieces), (len(spots), len(pieces))
    for (r, c), gid in zip(spots, pieces):
        grid.put(r, c, gid)


def sugars(name, conches, soil, other):
    g = Grid()
    if name == "A/week_1":
        for row, ids in A1_ROWS.items():
            for c, gid in enumerate(ids, 1):
                if gid:
                    g.put(row, c, gid)
        return g
    if name == "F/week_1":
        for r in range(1, 11):
            for c in range(1, W + 1):
                if (r, c) not in {(2, 1), (1, 1), (1, 2), (1, 7), (1, 8)}:
                    g.put(r, c, 403)
        return g
    # Plain pieces lie next to the conches, so the first links reach them; blocks lie lowest.
    plain = [gid for gid, n in other for _ in range(n) if 47 <= gid <= 53]
    blocks = [gid for gid, n in other for _ in range(n) if not 47 <= gid <= 53]
    place(g, expand(conches, CONCH), range(10, 0, -1))
    place(g, plain, range(10, 0, -1))
    place(g, blocks, range(10, 0, -1))
    place(g, expand(soil, SOIL), range(10, 0, -1))
    return g


def board(name):
    goal, conches, soil, other, volume, colours = BOARDS[name]
    weights = [1 if c in colours.split() else 0 for c in COLORS]
    grid = sugars(name, conches, soil, other)
    # Emitters stand below the bottom row and shoot upward.
    emit = Grid()
    for c in EMITTER_COLUMNS:
        emit.put(1, c, 1)
    extra = Grid()
    half = Grid()
    if name == "E/week_2":
        # Two of its seven conches lie in a layer of their own, the two bars half a cell lower.
        extra.put(5, 1, 420)
        extra.put(5, 8, 420)
        half.put(6, 4, 33)
        half.put(6, 5, 33)
    # The frame: two walls and a ceiling over row 10; pieces come in from below.
    ceiling = (H - 10) * T
    frame = {"id": 1, "name": "", "type": "", "x": 0, "y": 0, "width": 0, "height": 0, "rotation": 0,
             "visible": True, "polyline": [{"x": 0, "y": H * T}, {"x": 0, "y": ceiling},
                                           {"x": W * T, "y": ceiling}, {"x": W * T, "y": H * T}]}
    layers = [tile_layer(1, "Sugars", grid.data()),
              tile_layer(2, "Emitters", emit.data(), offsety=2 * T),
              tile_layer(3, "Conches", extra.data()),
              object_layer(4, "FrameSugar", [frame]),
              tile_layer(5, "Sugars_half_down", half.data(), offsety=T // 2)]
    props = [prop("req_number", 1), prop("req_1_type", "conch"), prop("req_1_amount", goal),
             prop("req_2_type", "blue"), prop("req_2_amount", 20), prop("req_3_type", "yellow"),
             prop("req_3_amount", 25), prop("req_4_type", "red"), prop("req_4_amount", 30),
             prop("con_move", 40), prop("gravity", -300), prop("sugar_volume", volume),
             prop("conch_reward_number", 15), prop("has_boss", False), prop("key_wave", "0,3"),
             prop("score_wave", "200, 300, 400")]
    return {"compressionlevel": -1, "height": H, "infinite": False, "layers": layers,
            "nextlayerid": len(layers) + 1, "nextobjectid": 71, "orientation": "orthogonal",
            "properties": props, "renderorder": "right-down", "tiledversion": "1.10.2",
            "tileheight": T, "tilesets": roster(weights), "tilewidth": T, "type": "map", "version": "1.1",
            "width": W}


def draw_table():
    return {"difficulty": DIFFICULTIES,
            "distribute": {d: {"prob": [1, 1, 1], "repeat": "INFINITY" if d == "E" else 2} for d in DIFFICULTIES}}


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    ap.add_argument("--check", action="store_true", help="write nothing; fail on a difference")
    args = ap.parse_args()
    out_dir = os.path.join(args.root, "src/GameEx/Resources/Levels/Tournament")
    files = {name + ".json": dump(board(name)) for name in BOARDS}
    files["TournamentConfig.json"] = dump(draw_table())
    differ = []
    for name, text in sorted(files.items()):
        path = os.path.join(out_dir, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        differ.append(name)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path + ".tmp", "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(path + ".tmp", path)
    print("weekly: %d files, %d %s" % (len(files), len(differ), "differ" if args.check else "written"))
    if differ:
        print(" ".join(differ))
    return 1 if args.check and differ else 0


if __name__ == "__main__":
    sys.exit(main())
