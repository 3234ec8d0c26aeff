#!/usr/bin/env python3
"""The page's figures: page_figures.py PAGE_DIR [RUNS].

Download size (each file as page_server.py sends it to a browser that
takes gzip: its gzip -9 copy; and with brotli where there are copies), time from
navigation to the first frame in the canvas, and the CPU the browser spends
while the page sits idle (10 s, all of chromium's processes, in per cent of
one core): on the start screen, its cursor blinking, and on the reader's
menu. Runs Debian's chromium headless against the page on 127.0.0.1; the
page is driven by a script that waits (and for the menu first presses 2)."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

IDLE_SECONDS = 10


def group_cpu_seconds(pgid):
    ticks = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pgid:  # field 5, the process group
            ticks += int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


# What the script does before the idle stretch, by the screen measured.
SCREENS = {"the start screen": "wait 1000\n", "the menu": "wait 1000\nkey 2\n"}


def one_run(page, work, before_idle):
    results = os.path.join(work, "results")
    shutil.rmtree(results, ignore_errors=True)
    os.makedirs(results)
    with open(os.path.join(work, "idle.txt"), "w") as f:
        f.write(f"{before_idle}wait {(IDLE_SECONDS + 8) * 1000}\nclose\n")
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "..", "host", "web",
                                                            "page_server.py"), page, "--results", results, "--extra",
                               work, "--seconds", "120"], stdout=subprocess.PIPE, text=True)
    port = server.stdout.readline().strip()
    url = f"http://127.0.0.1:{port}/index.html?script=/extra/idle.txt&results=/results/"
    browser = subprocess.Popen(["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                "--autoplay-policy=no-user-gesture-required",
                                f"--user-data-dir={os.path.join(work, 'profile')}", url],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(6)  # loaded, the screen drawn
        start = group_cpu_seconds(browser.pid)
        time.sleep(IDLE_SECONDS)
        idle = (group_cpu_seconds(browser.pid) - start) / IDLE_SECONDS * 100
        report = os.path.join(results, "exit.json")
        deadline = time.monotonic() + 60
        while not os.path.exists(report) and time.monotonic() < deadline:
            time.sleep(0.5)
        time.sleep(0.3)
        with open(report) as f:
            first_frame = json.load(f)["firstFrameMs"]
    finally:
        os.killpg(browser.pid, signal.SIGTERM)
        browser.wait(timeout=30)
        server.terminate()
        server.wait(timeout=30)
    return first_frame, idle


def main():
    page = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with open(os.path.join(page, "page-files.txt")) as f:
        names = f.read().split()
    total = {"gzip": 0, "br": 0}
    for name in names:
        size = os.path.getsize(os.path.join(page, name))
        sent = {}
        for encoding, suffix in (("gzip", ".gz"), ("br", ".br")):
            copy = os.path.join(page, name + suffix)
            sent[encoding] = os.path.getsize(copy) if os.path.exists(copy) else size
            total[encoding] += sent[encoding]
        print(f"{name}: {size} bytes, {sent['gzip']} gzipped, {sent['br']} with brotli")
    brotli = any(os.path.exists(os.path.join(page, name + ".br")) for name in names)
    print(f"download: {total['gzip'] / 1e6:.2f} MB gzipped" +
          (f", {total['br'] / 1e6:.2f} MB with brotli" if brotli else " (no brotli copies)"))
    with tempfile.TemporaryDirectory() as work:
        for _ in range(runs):
            for screen, before_idle in SCREENS.items():
                first_frame, idle = one_run(page, work, before_idle)
                print(f"first frame {first_frame:.0f} ms; idle on {screen} {idle:.1f} % of a core")
    return 0


if __name__ == "__main__":
    sys.exit(main())
