#!/usr/bin/env python3
"""Serves the page on 127.0.0.1: page_server.py ROOT [--port N] [--results DIR]
[--extra DIR] [--seconds S]. With --results, a PUT to /results/NAME writes
DIR/NAME (a scripted run's dumps); --extra serves a second folder under
/extra/ (a test's scripts); --seconds ends the server after that long. The
port it listens on is printed as the first line.

A file with a compressed copy beside it (NAME.br, NAME.gz, as page_files.py
makes them) is sent as that copy to a browser that takes it, as a site's
server does; nothing outside ROOT is served, and no folder is listed."""
import argparse
import email.utils
import functools
import http.server
import os
import sys
import threading

# The best first: what a browser takes is sent in the first it names.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    results = None
    extra = None

    def translate_path(self, path):
        if self.extra and path.startswith("/extra/"):
            name = os.path.basename(path.split("?", 1)[0])
            return os.path.join(self.extra, name)
        return super().translate_path(path)

    def list_directory(self, path):
        self.send_error(404)
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        taken = {part.split(";", 1)[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in ENCODINGS:
            if encoding in taken and os.path.isfile(path + suffix):
                return self.send_compressed(path, encoding, path + suffix)
        self.varies = any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS)
        return super().send_head()

    def send_compressed(self, path, encoding, copy):
        stamp = os.stat(path).st_mtime
        since = self.headers.get("If-Modified-Since")
        try:
            unchanged = since and int(stamp) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            unchanged = False
        if unchanged:
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        f = open(copy, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(stamp))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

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

    varies = False

    def end_headers(self):
        # Asked again at every load (cheaply, when unchanged), so that a new
        # build and its service worker reach the browser at once.
        self.send_header("Cache-Control", "no-cache")
        if self.varies:
            self.send_header("Vary", "Accept-Encoding")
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
