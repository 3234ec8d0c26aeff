#!/usr/bin/env python3
"""Serves the page on 127.0.0.1: page_server.py ROOT [--port N] [--results DIR]
[--extra DIR] [--seconds S]. With --results, a PUT to /results/NAME writes
DIR/NAME (a scripted run's dumps); --extra serves a second folder under
/extra/ (a test's scripts); --seconds ends the server after that long. The
port it listens on is printed as the first line."""
import argparse
import functools
import http.server
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}
    results = None
    extra = None

    def translate_path(self, path):
        if self.extra and path.startswith("/extra/"):
            name = os.path.basename(path.split("?", 1)[0])
            return os.path.join(self.extra, name)
        return super().translate_path(path)

    def do_PUT(self):
        name = os.path.basename(self.path.split("?", 1)[0])
        if not self.results or not self.path.startswith("/results/") or not name:
            self.send_error(403)
            return
        length = int(self.headers.get("Content-Length", 0))
        data = self.rfile.read(length)
        with open(os.path.join(self.results, name), "wb") as out:
            out.write(data)
        self.send_response(204)
        self.end_headers()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--results")
    parser.add_argument("--extra")
    parser.add_argument("--seconds", type=float)
    args = parser.parse_args()
    Handler.results = os.path.abspath(args.results) if args.results else None
    Handler.extra = os.path.abspath(args.extra) if args.extra else None
    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(server.server_address[1], flush=True)
    if args.seconds:
        threading.Timer(args.seconds, server.shutdown).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
