#!/usr/bin/env python3
"""A loopback proxy between the game and its server that loses, drops or delays chosen requests.

    fault_proxy.py UPSTREAM_URL RULES_FILE LOG_FILE

Prints "proxy listening on http://127.0.0.1:PORT" on stderr once it listens. RULES_FILE is read
again for every request, one rule a line, "ROUTE ACTION [TIMES]":
  ROUTE   "message/2015" (the handler and findex of the game's endpoint), a path ("/sandbox/pay")
          or "*";
  ACTION  lose: the server applies the request, the game's connection closes with no answer;
          drop: the game's connection closes and the request never reaches the server;
          delay=SECONDS: the answer is held that long, then sent;
  TIMES   how many matching requests the rule takes (default: all); each one taken is logged.
Every request is logged as "ROUTE ACTION" to LOG_FILE. Keep-alive connections stay open, as the
server's would.
"""
import socket
import sys
import threading
import time
import urllib.parse

upstream = urllib.parse.urlsplit(sys.argv[1])
rules_file, log_file = sys.argv[2], sys.argv[3]
lock = threading.Lock()
taken = {}


def log(line):
    with lock, open(log_file, "a") as f:
        f.write(line + "\n")


def route_of(target):
    parts = urllib.parse.urlsplit(target)
    q = urllib.parse.parse_qs(parts.query)
    if "handler" in q and "findex" in q:
        return q["handler"][0] + "/" + q["findex"][0]
    return parts.path


def action_for(route):
    try:
        lines = open(rules_file).read().splitlines()
    except OSError:
        lines = []
    with lock:
        for n, line in enumerate(lines):
            f = line.split()
            if len(f) < 2 or f[0] not in (route, "*"):
                continue
            key = (n, line)
            times = int(f[2]) if len(f) > 2 else None
            if times is not None and taken.get(key, 0) >= times:
                continue
            taken[key] = taken.get(key, 0) + 1
            return f[1]
    return "forward"


def read_request(conn, buf):
    while b"\r\n\r\n" not in buf:
        data = conn.recv(65536)
        if not data:
            return None, buf
        buf += data
    head, buf = buf.split(b"\r\n\r\n", 1)
    lines = head.decode("latin-1").split("\r\n")
    length = 0
    for h in lines[1:]:
        name, _, value = h.partition(":")
        if name.strip().lower() == "content-length":
            length = int(value.strip())
    while len(buf) < length:
        data = conn.recv(65536)
        if not data:
            return None, buf
        buf += data
    return (lines, buf[:length]), buf[length:]


def forward(lines, body):
    up = socket.create_connection((upstream.hostname, upstream.port))
    headers = [h for h in lines[1:] if h.partition(":")[0].strip().lower() != "connection"]
    up.sendall(("\r\n".join([lines[0]] + headers + ["Connection: close"]) + "\r\n\r\n").encode("latin-1") + body)
    answer = b""
    while True:
        data = up.recv(65536)
        if not data:
            break
        answer += data
    up.close()
    return answer


def relay(answer):
    head, _, body = answer.partition(b"\r\n\r\n")
    lines = [h for h in head.decode("latin-1").split("\r\n")
             if h.partition(":")[0].strip().lower() not in ("connection", "content-length", "transfer-encoding")]
    if b"transfer-encoding: chunked" in head.lower():
        plain, rest = b"", body
        while rest:
            size_line, _, rest = rest.partition(b"\r\n")
            size = int(size_line.split(b";")[0], 16)
            if size == 0:
                break
            plain, rest = plain + rest[:size], rest[size + 2:]
        body = plain
    lines += ["Content-Length: %d" % len(body), "Connection: keep-alive"]
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + body


def serve(conn):
    buf = b""
    try:
        while True:
            req, buf = read_request(conn, buf)
            if req is None:
                return
            lines, body = req
            route = route_of(lines[0].split(" ")[1])
            action = action_for(route)
            log(route + " " + action)
            if action == "drop":
                return
            answer = forward(lines, body)
            if action == "lose":
                return
            if action.startswith("delay="):
                time.sleep(float(action[6:]))
            conn.sendall(relay(answer))
    except OSError:
        return
    finally:
        conn.close()


def main():
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    s.listen(64)
    sys.stderr.write("proxy listening on http://127.0.0.1:%d\n" % s.getsockname()[1])
    sys.stderr.flush()
    while True:
        conn, _ = s.accept()
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


main()
