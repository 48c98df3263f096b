#!/usr/bin/env python3
"""A web server of the test's own on 127.0.0.1, for the tests of the HTTP client.

    loopback_http_server.py PLANS RECORD_DIR [--cert FILE --key FILE] [--lifetime SECONDS]

PLANS is a JSON list of plans, one per site: each site listens on a free port of its own, so one
process serves every case of a test. A plan is a list with one reply per connection to its site,
in order (the last one serves any further connection). A reply is an object with any of:
    "status": int (200), "reason": text ("OK"), "body": text sent as UTF-8 (""), "latin1": true to
    send the body's characters as bytes of the same codes instead (bytes that are no UTF-8),
    "headers": [[name, value], ...], "chunked": bool (split the body into chunks of "chunk" bytes),
    "held": true to keep the answer until the test lets it go, "silent": true to accept and
    never answer,
    "raw": text sent as it stands instead of a built reply, then the connection is closed,
    "drip": seconds between the bytes of the body, sent one at a time after a head without a
    length (an empty body: "x" without end, as a server that never finishes its reply).
Each request is written whole, head and body as received, to RECORD_DIR/K/request-N.raw for the
Nth connection to site K (both from 1). The ports, in the order of the plans and separated by
blanks, are printed on the first line of standard output once the server listens. The server ends
by itself after the lifetime (60 s), or as soon as its standard input closes; a held reply is
then never sent, and its connection closes with the process.

A line "release K" on standard input lets one held reply of site K (from 0, the plans' order) go:
the one waiting now, or else the next one to come, so a release may come before its request.
"""
import argparse
import json
import os
import selectors
import socket
import sys
import threading
import time


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        part = conn.recv(65536)
        if not part:
            return data
        data += part
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip() or b"0")
    while len(body) < length:
        part = conn.recv(65536)
        if not part:
            break
        body += part
    return head + b"\r\n\r\n" + body


def build_reply(reply):
    if "raw" in reply:
        return reply["raw"].encode("utf-8")
    body = reply.get("body", "").encode("latin-1" if reply.get("latin1") else "utf-8")
    status = reply.get("status", 200)
    lines = ["HTTP/1.1 %d %s" % (status, reply.get("reason", "OK"))]
    lines += ["%s: %s" % (n, v) for n, v in reply.get("headers", [])]
    if reply.get("chunked"):
        size = max(1, reply.get("chunk", 1000))
        lines.append("Transfer-Encoding: chunked")
        out = b""
        for at in range(0, len(body), size):
            piece = body[at:at + size]
            out += b"%x\r\n" % len(piece) + piece + b"\r\n"
        body = out + b"0\r\n\r\n"
    else:
        lines.append("Content-Length: %d" % len(body))
    lines.append("Connection: close")
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + body


def drip(conn, reply, stop):
    conn.sendall(b"HTTP/1.0 %d OK\r\nContent-Type: text/xml\r\n\r\n" % reply.get("status", 200))
    body = reply.get("body", "").encode("utf-8")
    at = 0
    while not stop.is_set() and (not body or at < len(body)):
        conn.sendall(body[at:at + 1] if body else b"x")
        at += 1
        stop.wait(reply["drip"])


def serve(conn, number, reply, site, stop):
    try:
        request = read_request(conn)
        path = os.path.join(site.record_dir, "request-%d.raw" % number)
        with open(path + ".part", "wb") as f:
            f.write(request)
        os.rename(path + ".part", path)
        if reply.get("silent"):
            stop.wait()
            return
        if reply.get("drip"):
            drip(conn, reply, stop)
            return
        if reply.get("held"):
            while not site.releases.acquire(timeout=0.05):
                if stop.is_set():
                    return
        conn.sendall(build_reply(reply))
    except OSError:  # ssl.SSLError is one too
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


class Site:
    def __init__(self, plan, record_dir):
        self.plan = plan or [{}]
        self.record_dir = record_dir
        self.connections = 0
        self.releases = threading.Semaphore(0)  # one for each "release" line not yet used
        os.makedirs(record_dir, exist_ok=True)
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.listener.setblocking(False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("plans")
    parser.add_argument("record_dir")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    with open(args.plans, encoding="utf-8") as f:
        plans = json.load(f) or [[{}]]

    sites = [Site(plan, os.path.join(args.record_dir, str(k + 1))) for k, plan in enumerate(plans)]
    context = None
    if args.cert:
        import ssl  # slow to load: only for the servers that speak TLS
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
    print(" ".join(str(site.listener.getsockname()[1]) for site in sites), flush=True)

    # one wait covers every site's listener and the end of standard input
    selector = selectors.DefaultSelector()
    for site in sites:
        selector.register(site.listener, selectors.EVENT_READ, site)
    selector.register(sys.stdin.fileno(), selectors.EVENT_READ, None)
    stop = threading.Event()
    pending = b""  # standard input up to its next line end
    end = time.monotonic() + args.lifetime
    while not stop.is_set():
        left = end - time.monotonic()
        if left <= 0:
            break
        for key, _ in selector.select(left):
            site = key.data
            if site is None:
                data = os.read(sys.stdin.fileno(), 4096)
                if not data:
                    stop.set()
                pending += data
                while b"\n" in pending:
                    line, _, pending = pending.partition(b"\n")
                    words = line.split()
                    if len(words) == 2 and words[0] == b"release" and words[1].isdigit() \
                            and int(words[1]) < len(sites):
                        sites[int(words[1])].releases.release()
                continue
            try:
                conn, _ = site.listener.accept()
            except (BlockingIOError, InterruptedError):
                continue
            conn.setblocking(True)
            if context:
                conn.settimeout(5)
                try:
                    conn = context.wrap_socket(conn, server_side=True)
                except OSError:
                    conn.close()
                    continue  # a client that refused the certificate
            conn.settimeout(args.lifetime)
            site.connections += 1
            reply = site.plan[min(site.connections, len(site.plan)) - 1]
            threading.Thread(target=serve, args=(conn, site.connections, reply, site, stop),
                             daemon=True).start()
    stop.set()
    for site in sites:
        site.listener.close()


if __name__ == "__main__":
    main()
