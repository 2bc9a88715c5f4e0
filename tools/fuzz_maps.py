#!/usr/bin/env python3
"""Mutates level maps, server answers and save folders and runs the game headless on each one.

Every case takes one map of --maps (with the boss script and span file of its level, when there
are any), changes it (byte flips, deleted fields, swapped types, extreme numbers, deep nesting,
added properties with such values) and plays it, either from its file (--map, its boss script
and span file beside it) or as a level that a hot update put in the data folder (--level). A
case passes when the game ends by itself with exit 0, or with exit 1 and a message that names a
file of the case. Anything else (a signal, a sanitizer report, a time-out, another exit code, a
message naming no file) fails the round; each failing case is kept with its command line and
output. Cases are seeded one by one, so a round is the same whatever --jobs.

--mode answers plays the title card against a loopback server that answers every request with
a mutated, deeply nested, oversized or broken body (or a failing status); --mode saves mutates the
files of a profile folder (byte flips, extreme and wrong-typed numbers, cuts, deep nesting) and
reads it with --profile; --mode sessions plays a whole session from the first scene with random
taps, strokes and back keys anywhere on the screen, from the --profile folder given (else from a
new player's), and with --answers against the loopback server of --mode answers. In these a case
passes when the game ends by itself with exit 0.
"""

import argparse
import concurrent.futures
import copy
import http.server
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

EXTREMES = [1e308, -1e308, 1.7976931348623157e308, 2147483647, -2147483648, 2147483648,
            4294967296, 123456789, 1e10, 9.3e18, -9.3e18, 1e-308, 0, -1, 0.5, -0.5, 268435456,
            3221225472, "1e308", "-1e308", "2147483647", "123456789", "nan", "inf"]
# Properties the board's classes read; a map may set any of them on a class, a tile or an object.
PROPERTY_NAMES = ["color", "density", "dynamic", "edges", "fenced", "frame_rate", "friction", "gravity",
                  "has_boss", "height", "id", "iteration", "level_config", "material", "moment", "prob_blue",
                  "prob_red", "radius", "restitution", "rotation", "state", "sugar_volume", "texture", "velocity",
                  "width", "req_number", "req_1_type", "req_1_amount", "ref_number", "ref_type_1",
                  "ref_tile_index_1", "con_move", "key_wave", "score_wave", "actived", "x", "y"]
OTHER_TYPES = ["x", "", 0, 1, -1, True, False, None, [], {}, [1, 2], {"a": 1}]
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")


def find_levels(maps):
    """Levels as (number or None, map path, boss script path, span file path)."""
    levels = []
    for folder, _, files in os.walk(maps):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if not name.endswith(".json"):
                continue
            try:
                with open(path, encoding="utf-8") as f:
                    doc = json.load(f)
            except (OSError, ValueError):
                continue
            if not isinstance(doc, dict) or "layers" not in doc:
                continue
            m = re.fullmatch(r"level_(\d+)\.json", name)
            number = int(m.group(1)) if m else None
            sibling = lambda stem: (os.path.join(folder, f"{stem}_{number}.json")
                                    if number is not None and os.path.isfile(
                                        os.path.join(folder, f"{stem}_{number}.json")) else None)
            levels.append((number, path, sibling("boss"), sibling("span")))
    return sorted(levels, key=lambda l: l[1])


def nodes(doc, path=()):
    """Every (container, key) pair of a document, with whether it lies in a cell list."""
    out = []
    if isinstance(doc, dict):
        items = list(doc.items())
    elif isinstance(doc, list):
        items = list(enumerate(doc))
    else:
        return out
    for key, child in items:
        out.append((doc, key, "data" in path))
        out.extend(nodes(child, path + (key,)))
    return out


def pick(rng, doc):
    """A node, half the time one outside the cell lists (they would draw most picks)."""
    all_nodes = nodes(doc)
    if not all_nodes:
        return None
    outside = [n for n in all_nodes if not n[2]]
    pool = outside if outside and rng.random() < 0.5 else all_nodes
    container, key, _ = rng.choice(pool)
    return container, key


DEEP_MARK = re.compile(r'"@deep(\d+)([ao])@"')


def deep(rng):
    """A marker that the writer turns into that many nested lists or records."""
    return f"@deep{rng.choice([150, 199, 200, 201, 1000, 30000])}{rng.choice('ao')}@"


def nest(match):
    depth, kind = int(match.group(1)), match.group(2)
    return ("[" * depth + "1" + "]" * depth) if kind == "a" else ('{"k":' * depth + "1" + "}" * depth)


def property_lists(doc):
    """Every list of {name, type, value} records of a document."""
    out = []
    if isinstance(doc, dict):
        if isinstance(doc.get("properties"), list):
            out.append(doc["properties"])
        for child in doc.values():
            out.extend(property_lists(child))
    elif isinstance(doc, list):
        for child in doc:
            out.extend(property_lists(child))
    return out


def mutate_tree(rng, doc):
    lists = property_lists(doc)
    if lists and rng.random() < 0.3:
        value = rng.choice(EXTREMES + OTHER_TYPES + [deep(rng)])
        rng.choice(lists).append({"name": rng.choice(PROPERTY_NAMES), "type": "string", "value": copy.deepcopy(value)})
        return doc
    target = pick(rng, doc)
    if target is None:
        return [doc, deep(rng)]
    container, key = target
    kind = rng.choice(["delete", "type", "extreme", "extreme", "extreme", "deep"])
    if kind == "delete":
        del container[key]
    elif kind == "type":
        container[key] = copy.deepcopy(rng.choice(OTHER_TYPES))
    elif kind == "extreme":
        container[key] = rng.choice(EXTREMES)
    else:
        container[key] = deep(rng)
    return doc


def flip_bytes(rng, text):
    data = bytearray(text.encode("utf-8"))
    for _ in range(rng.randint(1, 8)):
        if not data:
            break
        i = rng.randrange(len(data))
        choice = rng.random()
        if choice < 0.4:
            data[i] ^= 1 << rng.randrange(8)
        elif choice < 0.7:
            data[i] = rng.choice(b'{}[]",:0123456789-e.')
        elif choice < 0.85:
            del data[i]
        else:
            data[i:i] = bytes([rng.randrange(256)])
    return bytes(data)


def mutate(rng, text):
    """The mutated file's bytes."""
    if rng.random() < 0.2:
        return flip_bytes(rng, text)
    doc = json.loads(text)
    for _ in range(rng.choice([1, 1, 1, 2, 3])):
        doc = mutate_tree(rng, doc)
    return DEEP_MARK.sub(nest, json.dumps(doc)).encode("utf-8")


def run_case(args, levels, index):
    rng = random.Random(f"{args.seed}:{index}")
    number, map_path, boss, span = rng.choice(levels)
    case = tempfile.mkdtemp(prefix=f"case{index}_", dir=args.work)
    data = os.path.join(case, "data")
    hot = os.path.join(data, "src", "GameEx", "Resources", "Levels")
    os.makedirs(hot)
    files = {"map": map_path, "boss": boss, "span": span}
    victim = rng.choice([k for k, v in files.items() if v and (k == "map" or rng.random() < 0.3)] or ["map"])
    by_level = number is not None and rng.random() < 0.3
    written = {}
    for kind, source in files.items():
        if not source:
            continue
        with open(source, encoding="utf-8") as f:
            text = f.read()
        body = mutate(rng, text) if kind == victim else text.encode("utf-8")
        if not by_level:
            dest = os.path.join(case, os.path.basename(source))
        else:
            dest = os.path.join(hot, os.path.basename(source))
        with open(dest, "wb") as f:
            f.write(body)
        written[kind] = dest
    cmd = [args.app, "--headless", "--data-dir", data, "--seed", str(rng.randrange(1000)),
           "--frames", str(args.frames)]
    if by_level:
        cmd += ["--level", str(number)]
    else:
        cmd += ["--map", written["map"]] + (["--level", str(number)] if number is not None else [])
    return judge(args, case, index, cmd, names_file=True)


def judge(args, case, index, cmd, names_file):
    """Runs the game and judges how it ended; a failing case is kept when --keep is given."""
    started = time.monotonic()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    try:
        proc = subprocess.run(cmd, capture_output=True, timeout=args.timeout, env=env)
        rc, err = proc.returncode, proc.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        rc, err = None, (e.stderr or b"").decode("utf-8", "replace")
    except OSError as e:
        rc, err = "unstarted", str(e)
    seconds = time.monotonic() - started
    if rc is None:
        verdict = "timeout"
    elif rc == "unstarted":
        verdict = "unstarted"
    elif SANITIZER.search(err):
        verdict = "sanitizer"
    elif rc < 0:
        verdict = "signal"
    elif rc == 0:
        verdict = "exit0"
    elif rc != 1:
        verdict = f"exit{rc}"
    elif not names_file:
        verdict = "error exit1"  # only a map's case may end on an error
    elif not any(line.startswith("game_app:") and case in line for line in err.splitlines()):
        verdict = "unnamed"
    else:
        verdict = "exit1"
    ok = passed(verdict)
    if not ok and args.keep:
        kept = os.path.join(args.keep, f"case{index}_{verdict}")
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(case, kept, ignore=shutil.ignore_patterns("*.bak", "*.tmp.*"))
        with open(os.path.join(kept, "run.txt"), "w", encoding="utf-8") as f:
            f.write(" ".join(cmd) + f"\nverdict {verdict}, exit {rc}, {seconds:.1f} s\n{err[-20000:]}")
    shutil.rmtree(case, ignore_errors=True)
    return index, verdict, seconds, cmd, err


def passed(verdict):
    """Whether a case's verdict passes it."""
    return verdict in ("exit0", "exit1")


ANSWERS = ['{"errCode": 0, "result": 1900000000}', '{"errCode": 0, "result": "1"}',
           '{"errCode": 0, "result": {"guid": "9", "list": [1, 2, {"a": "b"}]}}', '{"errCode": 3}']


def answer_body(rng):
    """One answer of the loopback server: status and body bytes."""
    status = rng.choice([200] * 8 + [404, 500])
    choice = rng.random()
    if choice < 0.15:
        depth = rng.choice([150, 201, 1000, 200000])
        open_, close = rng.choice([("[", "]"), ('{"k":', "}")])
        body = '{"errCode": 0, "result": ' + open_ * depth + "1" + close * depth + "}"
    elif choice < 0.2:
        body = '{"errCode": 0, "result": "' + "x" * rng.choice([1 << 19, (1 << 20) + 1, 3 << 20]) + '"}'
    elif choice < 0.25:
        body = rng.choice(["", "<html>busy</html>", "null", "[]", '{"errCode": 0, "result": ', "\xff\xfe"])
    else:
        return status, mutate(rng, rng.choice(ANSWERS))
    return status, body.encode("utf-8", "surrogateescape")


def serve_answers(rng):
    """A loopback server answering each request from rng; returns (server, url)."""
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            self.rfile.read(int(self.headers.get("Content-Length") or 0))
            with lock:
                status, body = answer_body(rng)
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except OSError:
                pass  # the game gave up on a body past its bound

        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/interface.php"


def judge_with_answers(args, case, index, cmd, rng):
    """judge() of the game pointed at a loopback server that answers nonsense."""
    server, url = serve_answers(rng)
    try:
        return judge(args, case, index, cmd + ["--server", url], names_file=False)
    finally:
        server.shutdown()
        server.server_close()


def run_answer_case(args, index):
    rng = random.Random(f"{args.seed}:answers:{index}")
    case = tempfile.mkdtemp(prefix=f"case{index}_", dir=args.work)
    cmd = [args.app, "--headless", "--data-dir", os.path.join(case, "data"), "--frames", str(args.frames)]
    return judge_with_answers(args, case, index, cmd, rng)


NUMBER = re.compile(rb"-?\d+(\.\d+)?(e[+-]?\d+)?")


def mutate_save(rng, data):
    """A save file's bytes, damaged as a disk, an editor or a careless hand would."""
    choice = rng.random()
    if choice < 0.3:
        return flip_bytes(rng, data.decode("utf-8", "replace"))
    if choice < 0.45:
        return data[:rng.randrange(len(data) + 1)]
    if choice < 0.6:
        depth = rng.choice([150, 199, 201, 1000, 30000])
        at = rng.randrange(len(data) + 1)
        return data[:at] + b"{" * depth + b"1" + b"}" * depth + data[at:]
    numbers = list(NUMBER.finditer(data))
    if not numbers:
        return data
    for _ in range(rng.choice([1, 1, 2, 5])):
        m = rng.choice(numbers)
        value = rng.choice(EXTREMES + ["true", '"x"', "{}", "-5", "0.5", "-2000000000", "9223372036854775807",
                                        "-9223372036854775808", "1e19"])
        text = json.dumps(value) if not isinstance(value, str) or value[:1] in "\"{t-0123456789" else value
        data = data[:m.start()] + str(text).encode() + data[m.end():]
        numbers = list(NUMBER.finditer(data))
        if not numbers:
            break
    return data


def run_save_case(args, index):
    rng = random.Random(f"{args.seed}:saves:{index}")
    case = tempfile.mkdtemp(prefix=f"case{index}_", dir=args.work)
    data = os.path.join(case, "data")
    shutil.copytree(args.profile, data)
    files = sorted(f for f in os.listdir(data) if not f.endswith(".bak") and ".tmp." not in f)
    for name in rng.sample(files, rng.choice([1, 1, 2, 3])):
        path = os.path.join(data, name)
        with open(path, "rb") as f:
            body = f.read()
        if rng.random() < 0.2 and os.path.isfile(path + ".bak"):
            os.remove(path + ".bak")
        with open(path, "wb") as f:
            f.write(mutate_save(rng, body))
    cmd = [args.app, "--headless", "--data-dir", data, "--profile",
           "--now", str(rng.choice([0, 1, 1800000000, 1800086400, 253402300799]))]
    return judge(args, case, index, cmd, names_file=False)


def session_script(rng):
    """Touch lines of a player let loose on every screen: taps, strokes and back keys."""
    lines, t = [], 1.0
    for _ in range(rng.randint(100, 600)):
        t += rng.choice([0.1, 0.3, 0.5, 0.8, 1.5])
        if rng.random() < 0.06:
            lines.append(f"{t:.2f} key back")
            continue
        x, y = rng.uniform(0, 1080), rng.uniform(0, 1920)
        lines.append(f"{t:.2f} down {x:.1f} {y:.1f}")
        for _ in range(rng.randint(1, 6) if rng.random() < 0.15 else 0):
            t += 0.05
            x, y = x + rng.uniform(-150, 150), y + rng.uniform(-150, 150)
            lines.append(f"{t:.2f} move {x:.1f} {y:.1f}")
        t += 0.05
        lines.append(f"{t:.2f} up {x:.1f} {y:.1f}")
    return "\n".join(lines) + "\n"


def run_session_case(args, index):
    rng = random.Random(f"{args.seed}:sessions:{index}")
    case = tempfile.mkdtemp(prefix=f"case{index}_", dir=args.work)
    data = os.path.join(case, "data")
    shutil.copytree(args.profile, data)
    touches = os.path.join(case, "touches.txt")
    with open(touches, "w", encoding="utf-8") as f:
        f.write(session_script(rng))
    cmd = [args.app, "--headless", "--data-dir", data, "--now", "1800000000", "--seed", str(index),
           "--touches", touches, "--frames", str(args.frames)]
    if args.answers:
        return judge_with_answers(args, case, index, cmd, rng)
    return judge(args, case, index, cmd, names_file=False)


def make_profile(args):
    """A profile folder that has played a little: the source of every save case, and of every
    session when no --profile is given."""
    folder = os.path.join(args.work, "profile")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    subprocess.run([args.app, "--headless", "--data-dir", folder, "--now", "1800000000", "--profile"],
                   capture_output=True, env=env, timeout=args.timeout, check=True)
    return folder


def positive(kind):
    """An argparse type: a number above 0, so a mistyped count or time is refused, not run as none."""
    def read(text):
        try:
            value = kind(text)
        except ValueError:
            value = 0
        if not value > 0:
            raise argparse.ArgumentTypeError(f"{text!r} is not a number above 0")
        return value
    return read


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--app", required=True, help="the game executable (best: the sanitizer build)")
    p.add_argument("--mode", choices=["maps", "answers", "saves", "sessions"], default="maps")
    p.add_argument("--profile", help="the profile folder a session starts from (--mode sessions)")
    p.add_argument("--answers", action="store_true", help="sessions against a server answering nonsense")
    p.add_argument("--maps", help="folder of level maps to mutate (--mode maps)")
    p.add_argument("--cases", type=positive(int), default=300)
    p.add_argument("--seed", default="1")
    p.add_argument("--jobs", type=positive(int), default=max(1, (os.cpu_count() or 2) // 2))
    p.add_argument("--timeout", type=positive(float), default=30, help="seconds a case may run")
    p.add_argument("--frames", type=positive(int), default=120)
    p.add_argument("--keep", help="copy failing cases here")
    args = p.parse_args()
    if args.mode == "maps" and not args.maps:
        p.error("--mode maps needs --maps FOLDER")
    levels = find_levels(args.maps) if args.mode == "maps" else []
    if args.mode == "maps" and not levels:
        sys.exit(f"fuzz_maps: no level maps under {args.maps}")
    counts = {}
    slowest = 0.0
    with tempfile.TemporaryDirectory(prefix="fuzz_maps_") as work:
        args.work = work
        if args.mode == "saves" or (args.mode == "sessions" and not args.profile):
            args.profile = make_profile(args)
        run = {"maps": lambda i: run_case(args, levels, i), "answers": lambda i: run_answer_case(args, i),
               "saves": lambda i: run_save_case(args, i), "sessions": lambda i: run_session_case(args, i)}[args.mode]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(run, i) for i in range(args.cases)]
            for future in concurrent.futures.as_completed(futures):
                index, verdict, seconds, cmd, err = future.result()
                counts[verdict] = counts.get(verdict, 0) + 1
                slowest = max(slowest, seconds)
                if not passed(verdict):
                    tail = "\n    ".join(err.strip().splitlines()[-6:])
                    print(f"case {index}: {verdict} after {seconds:.1f} s: {' '.join(cmd)}\n    {tail}",
                          flush=True)
    failed = sum(n for v, n in counts.items() if not passed(v))
    summary = ", ".join(f"{v} {n}" for v, n in sorted(counts.items()))
    print(f"fuzz_maps ({args.mode}): {args.cases} cases (seed {args.seed}): {summary}; slowest {slowest:.1f} s; "
          f"{failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
