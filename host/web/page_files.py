#!/usr/bin/env python3
"""The page's files as a site serves them: page_files.py OUT_DIR.

Lists the page's files (page-files.txt), writes the service worker (sw.js:
the build's stamp and that list before service_worker.js), and puts a
gzipped copy (NAME.gz, as gzip -9 makes it) beside each, and a brotli one
(NAME.br) where Debian's brotli command is installed, for a server that
sends files precompressed. Run again after a file changed."""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# What the page loads, in the order a browser asks for it.
PAGE_FILES = ["index.html", "page.css", "page.js", "issue.data.js", "kv8.js", "issue.data", "kv8.wasm",
              "sound_worklet.js", "manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png"]
WORKER = "sw.js"
# Already compressed: a copy would only cost the server's disk.
STORED = (".png",)


def main():
    out = sys.argv[1]
    stamp = hashlib.sha256()
    for name in PAGE_FILES:
        with open(os.path.join(out, name), "rb") as f:
            stamp.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page", "service_worker.js")) as f:
        worker = f.read()
    with open(os.path.join(out, WORKER), "w") as f:
        f.write(f"const kBuild = {json.dumps(stamp.hexdigest()[:16])};\nconst kFiles = {json.dumps(PAGE_FILES)};\n")
        f.write(worker)
    with open(os.path.join(out, "page-files.txt"), "w") as f:
        f.write("\n".join(PAGE_FILES + [WORKER]) + "\n")
    brotli = shutil.which("brotli")
    for name in PAGE_FILES + [WORKER]:
        path = os.path.join(out, name)
        for old in (path + ".gz", path + ".br"):
            if os.path.exists(old):
                os.remove(old)
        if name.endswith(STORED):
            continue
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-k", "-f", "-o", path + ".br", path], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
