#!/usr/bin/env python3
"""Writes the level data beside the level maps (src/GameEx/Resources/Levels), as JSON:

- the boss scripts, one data module a boss level (boss_<N>.json), in the form the map reader loads;
- the reward-bag table (bag_config.json): levels 1 to 160, each with left_step 5, a list whose
  position is the level.

Each row below reads: level | max_hp | texture | one cell a stage, "-" where a script has no such
stage. A stage cell reads
    percentage: dizzle_threshold / dizzle_duration / attack_cooldown / attack_number x "Type"[, layers L]
Every script is checked before anything is written: 34 scripts, stages in strictly descending
percentage, the five settings in every stage, the attack type among the five a boss can drop.

Run from anywhere: python3 tools/gen_level_data.py
"""
import argparse
import json
import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "GameEx", "Resources", "Levels")

ATTACK_TYPES = {"IceSugar", "MoveableIceSugar", "ChocolateSugar", "PandaSugar", "TimingBombSugar"}
SETTINGS = ("dizzle_threshold", "dizzle_duration", "attack_cooldown", "attack_number", "attack_config")
SCRIPT_COUNT = 34
BAG_LEVELS = 160
BAG_LEFT_STEP = 5

ROWS = """
| 1 | 100 | "boss_1" | 60: 200 / 0 / 3 / 2 × "IceSugar", layers 3 | 30: 200 / 0 / 99 / 3 × "IceSugar", layers 3 | 0: 200 / 0 / 99 / 4 × "IceSugar", layers 3 | – |
| 6 | 2000 | "boss_1" | 60: 100 / 2 / 3 / 2 × "MoveableIceSugar", layers 1 | 45: 100 / 2 / 3 / 2 × "MoveableIceSugar", layers 1 | 20: 100 / 2 / 3 / 3 × "MoveableIceSugar", layers 1 | – |
| 10 | 3500 | "boss_1" | 60: 40 / 1 / 5 / 2 × "MoveableIceSugar" | 40: 40 / 1 / 3 / 2 × "MoveableIceSugar" | 20: 40 / 1 / 3 / 3 × "MoveableIceSugar" | – |
| 15 | 4000 | "boss_1" | 80: 40 / 1 / 2 / 2 × "IceSugar", layers 1 | 50: 40 / 1 / 3 / 2 × "IceSugar", layers 2 | 25: 40 / 1 / 3 / 3 × "IceSugar", layers 2 | – |
| 20 | 4500 | "boss_1" | 70: 40 / 1 / 3 / 1 × "IceSugar", layers 2 | 50: 40 / 1 / 3 / 2 × "IceSugar", layers 2 | 30: 40 / 1 / 2 / 2 × "IceSugar", layers 3 | – |
| 25 | 5000 | "boss_2" | 70: 40 / 1 / 1 / 3 × "MoveableIceSugar" | 60: 40 / 1 / 4 / 2 × "IceSugar", layers 3 | 25: 40 / 1 / 4 / 3 × "IceSugar", layers 3 | – |
| 30 | 6000 | "boss_2" | 80: 40 / 1 / 3 / 2 × "IceSugar", layers 3 | 60: 40 / 1 / 3 / 4 × "MoveableIceSugar", layers 1 | 20: 40 / 1 / 3 / 3 × "IceSugar", layers 3 | – |
| 35 | 7000 | "boss_2" | 80: 40 / 1 / 5 / 1 × "ChocolateSugar" | 40: 40 / 1 / 4 / 2 × "ChocolateSugar" | 10: 40 / 1 / 3 / 2 × "ChocolateSugar" | – |
| 40 | 20 | "boss_2" | 80: 100 / 1 / 3 / 1 × "IceSugar", layers 3 | 60: 100 / 1 / 3 / 1 × "IceSugar", layers 3 | 40: 100 / 1 / 3 / 3 × "IceSugar" | – |
| 45 | 7000 | "boss_3" | 80: 40 / 1 / 4 / 2 × "ChocolateSugar" | 50: 40 / 1 / 3 / 3 × "MoveableIceSugar", layers 1 | 20: 40 / 1 / 3 / 2 × "ChocolateSugar" | 0: 40 / 1 / 3 / 3 × "ChocolateSugar" |
| 50 | 8000 | "boss_3" | 80: 40 / 1 / 3 / 2 × "IceSugar", layers 3 | 50: 40 / 1 / 3 / 3 × "MoveableIceSugar", layers 1 | 20: 40 / 1 / 3 / 3 × "IceSugar", layers 3 | – |
| 55 | 10000 | "boss_3" | 80: 40 / 1 / 3 / 2 × "MoveableIceSugar", layers 1 | 60: 40 / 1 / 2 / 3 × "MoveableIceSugar", layers 1 | 20: 40 / 1 / 1 / 2 × "MoveableIceSugar", layers 1 | – |
| 60 | 10500 | "boss_3" | 80: 40 / 1 / 4 / 2 × "ChocolateSugar" | 50: 40 / 1 / 4 / 3 × "ChocolateSugar" | 30: 40 / 1 / 3 / 3 × "ChocolateSugar" | – |
| 65 | 12000 | "boss_4" | 80: 40 / 1 / 5 / 2 × "IceSugar", layers 3 | 50: 40 / 1 / 4 / 3 × "IceSugar", layers 3 | 30: 40 / 1 / 3 / 3 × "IceSugar", layers 3 | – |
| 70 | 40 | "boss_4" | 75: 100 / 1 / 3 / 2 × "ChocolateSugar" | 50: 100 / 1 / 3 / 3 × "MoveableIceSugar" | 25: 100 / 1 / 3 / 3 × "ChocolateSugar" | – |
| 75 | 11000 | "boss_4" | 80: 40 / 1 / 4 / 2 × "MoveableIceSugar" | 50: 40 / 1 / 4 / 2 × "ChocolateSugar" | 25: 40 / 1 / 4 / 2 × "IceSugar", layers 3 | – |
| 80 | 50 | "boss_4" | 80: 100 / 1 / 2 / 2 × "MoveableIceSugar", layers 1 | 40: 100 / 1 / 2 / 3 × "MoveableIceSugar", layers 1 | 20: 100 / 1 / 2 / 4 × "MoveableIceSugar", layers 1 | – |
| 85 | 14000 | "boss_5" | 80: 40 / 1 / 3 / 1 × "PandaSugar" | 50: 40 / 1 / 3 / 2 × "PandaSugar" | 30: 40 / 1 / 3 / 3 × "PandaSugar" | – |
| 90 | 13000 | "boss_5" | 80: 40 / 1 / 3 / 1 × "PandaSugar" | 50: 40 / 1 / 3 / 2 × "PandaSugar" | 30: 40 / 1 / 3 / 3 × "PandaSugar" | – |
| 95 | 16000 | "boss_5" | 80: 40 / 1 / 4 / 2 × "PandaSugar" | 50: 40 / 1 / 3 / 2 × "PandaSugar" | 20: 40 / 1 / 3 / 3 × "PandaSugar" | – |
| 100 | 17000 | "boss_5" | 80: 40 / 1 / 3 / 2 × "PandaSugar" | 40: 40 / 3 / 3 / 3 × "PandaSugar" | 10: 40 / 3 / 3 / 3 × "PandaSugar" | – |
| 105 | 60 | "boss_6" | 40: 10 / 1 / 3 / 2 × "ChocolateSugar" | 20: 100 / 1 / 3 / 3 × "ChocolateSugar" | 10: 100 / 1 / 2 / 4 × "ChocolateSugar" | – |
| 110 | 25 | "boss_6" | 80: 100 / 1 / 3 / 1 × "PandaSugar" | 40: 100 / 1 / 3 / 2 × "PandaSugar" | 10: 100 / 1 / 2 / 3 × "PandaSugar" | – |
| 115 | 4500 | "boss_6" | 60: 100 / 1 / 4 / 2 × "TimingBombSugar" | 20: 100 / 1 / 4 / 2 × "MoveableIceSugar", layers 2 | 10: 100 / 1 / 3 / 2 × "PandaSugar" | – |
| 120 | 8500 | "boss_6" | 50: 100 / 1 / 3 / 3 × "TimingBombSugar" | 20: 100 / 1 / 3 / 2 × "ChocolateSugar" | 10: 100 / 1 / 2 / 3 × "ChocolateSugar" | – |
| 125 | 38 | "boss_6" | 70: 100 / 1 / 3 / 2 × "IceSugar", layers 2 | 30: 100 / 1 / 3 / 2 × "IceSugar", layers 2 | 10: 100 / 1 / 3 / 2 × "IceSugar", layers 2 | – |
| 130 | 7000 | "boss_6" | 60: 100 / 1 / 5 / 1 × "ChocolateSugar" | 30: 100 / 1 / 4 / 1 × "ChocolateSugar" | 10: 100 / 1 / 3 / 2 × "ChocolateSugar" | – |
| 135 | 35 | "boss_7" | 60: 10 / 1 / 3 / 4 × "IceSugar", layers 1 | 20: 100 / 1 / 3 / 3 × "IceSugar", layers 2 | 10: 100 / 1 / 2 / 2 × "IceSugar", layers 3 | – |
| 140 | 40 | "boss_7" | 60: 100 / 1 / 5 / 2 × "IceSugar", layers 1 | 30: 100 / 1 / 3 / 3 × "IceSugar", layers 1 | 10: 100 / 1 / 2 / 4 × "IceSugar", layers 1 | – |
| 145 | 12000 | "boss_7" | 60: 100 / 1 / 7 / 1 × "PandaSugar" | 30: 100 / 1 / 3 / 2 × "PandaSugar" | 10: 100 / 1 / 2 / 2 × "PandaSugar" | – |
| 150 | 30 | "boss_7" | 60: 100 / 1 / 3 / 2 × "MoveableIceSugar", layers 1 | 20: 100 / 1 / 3 / 2 × "MoveableIceSugar", layers 2 | 10: 100 / 1 / 3 / 2 × "MoveableIceSugar", layers 2 | – |
| 155 | 55 | "boss_7" | 70: 100 / 1 / 5 / 2 × "ChocolateSugar" | 30: 100 / 1 / 2 / 5 × "ChocolateSugar" | 10: 100 / 1 / 1 / 4 × "ChocolateSugar" | – |
| 160 | 20000 | "boss_7" | 60: 100 / 1 / 4 / 2 × "MoveableIceSugar", layers 1 | 20: 100 / 1 / 4 / 2 × "PandaSugar" | 10: 100 / 1 / 3 / 2 × "ChocolateSugar" | – |
| 165 | 20 | "boss_7" | 80: 100 / 1 / 3 / 1 × "ChocolateSugar" | 60: 100 / 1 / 2 / 1 × "ChocolateSugar" | 40: 100 / 1 / 1 / 1 × "ChocolateSugar" | – |
"""

CELL = re.compile(r'^(\d+): (\d+) / (\d+) / (\d+) / (\d+) \u00d7 "(\w+)"(?:, layers (\d+))?$')


def stage(cell, where):
    m = CELL.match(cell)
    if not m:
        sys.exit(f"{where}: cannot read the stage \"{cell}\"")
    pct, threshold, duration, cooldown, number, kind, layers = m.groups()
    properties = {"layers": int(layers)} if layers else {}
    return {"percentage": int(pct),
            "config": {"dizzle_threshold": int(threshold),
                       "dizzle_duration": int(duration),
                       "attack_cooldown": int(cooldown),
                       "attack_number": int(number),
                       "attack_config": {"type": kind, "properties": properties}}}


def scripts():
    out = {}
    for line in ROWS.strip().splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        level, max_hp, texture = int(cells[0]), int(cells[1]), cells[2].strip('"')
        where = f"boss_{level}"
        stages = [stage(c, where) for c in cells[3:] if c not in ("-", "\u2013")]
        out[level] = {"max_hp": max_hp, "texture": texture, "hp_stage_config": stages}
    return out


def check(level, record):
    where = f"boss_{level}"
    if record["max_hp"] <= 0:
        sys.exit(f"{where}: max_hp must be above 0")
    if not re.fullmatch(r"boss_[1-7]", record["texture"]):
        sys.exit(f"{where}: texture {record['texture']} is not boss_1 to boss_7")
    stages = record["hp_stage_config"]
    if not stages:
        sys.exit(f"{where}: no stages")
    pcts = [s["percentage"] for s in stages]
    if any(a <= b for a, b in zip(pcts, pcts[1:])):
        sys.exit(f"{where}: stage percentages {pcts} are not strictly descending")
    for i, s in enumerate(stages, 1):
        missing = [k for k in SETTINGS if k not in s["config"]]
        if missing:
            sys.exit(f"{where}: stage {i} lacks {', '.join(missing)}")
        if s["config"]["attack_config"]["type"] not in ATTACK_TYPES:
            sys.exit(f"{where}: stage {i} attacks with {s['config']['attack_config']['type']}")


def write_atomically(path, text):
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)


def main():
    # It takes no arguments: --help or a mistyped one says so and writes nothing.
    argparse.ArgumentParser(description=__doc__.splitlines()[0]).parse_args()
    table = scripts()
    if len(table) != SCRIPT_COUNT:
        sys.exit(f"{len(table)} scripts, expected {SCRIPT_COUNT}")
    for level, record in table.items():
        check(level, record)
    os.makedirs(OUT, exist_ok=True)
    for level, record in table.items():
        write_atomically(os.path.join(OUT, f"boss_{level}.json"), json.dumps(record, indent=1) + "\n")
    bags = [{"left_step": BAG_LEFT_STEP} for _ in range(BAG_LEVELS)]
    write_atomically(os.path.join(OUT, "bag_config.json"), json.dumps(bags) + "\n")
    print(f"wrote {len(table)} boss scripts and the reward-bag table to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
