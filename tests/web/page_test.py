#!/usr/bin/env python3
"""The page in Debian's chromium, headless, against the headless host.

page_test.py CASE PAGE_DIR ISSUE_DIR WORK_DIR: plays the case's script in
the page (served on 127.0.0.1, results sent back by the page) and with the
native headless host on the issue folder, then compares every shot pixel
for pixel (ImageMagick's compare) and checks the page's report. Exit code
77 (a skip) only when emscripten or chromium is not installed, or for the
intro while the issue has no kv8demo."""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77
BROWSER_SECONDS = 120

# Menu coordinates of the reader: the music 1 button, the charts button,
# the 256-colour picture "Dein Compi in 3 Jahren...".
MUSIC1 = "mouse 598 195\npress left\nwait 150\nrelease left\n"
CHARTS = "mouse 400 195\nclick left\n"
PICTURE = "mouse 325 255\nclick left\n"


# The charts dialog's cells, 1-based, as the mouse reaches them.
def click_cell(column, row, button="left"):
    return f"mouse {(column - 1) * 8 + 4} {(row - 1) * 8 + 4}\nclick {button}\nwait 100\n"


def typed(text):
    return f'type "{text}"\nkey Enter\nwait 100\n'


# A vote for the first entry in the first category, saved as a result file.
VOTE = (click_cell(3, 5) + click_cell(25, 7) + click_cell(40, 9) + click_cell(40, 9, "right") + click_cell(14, 3) +
        typed("wahl.txt") + typed("Jörg") + click_cell(68, 3))

CASES = {
    # The launcher's start screen, "2", the menu, an article, a picture and
    # the charts dialog, in one run as a reader would go.
    "issue": {
        "script": ("wait 1500\nshot start.png\nkey 2\nwait 400\nshot two.png\nwait 2500\nshot menu.png\n"
                   "key Enter Enter\nwait 1500\nshot article.png\nkey Escape\nwait 2500\n"
                   f"{PICTURE}wait 2500\nshot picture.png\nkey Escape\nwait 2500\n"
                   f"{CHARTS}wait 2000\nshot charts.png\ntext charts.txt\n{VOTE}wait 1500\nclose\n"),
        "written": ["wahl.txt"],
    },
    # Music 1 from the menu: the page's audio graph must get sound.
    "music": {
        "script": f"wait 1200\nkey 2\nwait 2500\n{MUSIC1}wait 3000\nshot music.png\nclose\n",
        "sound": True,
    },
    # The intro's title scene, when the issue has the intro.
    "intro": {
        "script": "wait 1500\nkey 1\nwait 1000\nkey y\nwait 5000\nshot intro.png\nclose\n",
        "needs": "kv8demo",
    },
}


def say(text):
    print(f"page_test: {text}", flush=True)


def skip(text):
    say(f"SKIPPED: {text}")
    sys.exit(SKIP)


def shots_of(script):
    return [line.split()[1] for line in script.splitlines() if line.startswith("shot ")]


def run_headless(issue, drive, script, out):
    os.makedirs(out, exist_ok=True)
    lines = []
    for line in script.splitlines():
        parts = line.split()
        if parts and parts[0] in ("shot", "text"):
            line = f"{parts[0]} {os.path.join(out, parts[1])}"
        lines.append(line)
    path = os.path.join(out, "script.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("KV8_")}
    subprocess.run([os.path.join(issue, "kv8"), "--host=headless", f"--drive={drive}", f"--script={path}"],
                   env=env, check=False, timeout=300, stdout=subprocess.DEVNULL)


def run_page(page, script, out, work):
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(work, "page_script.txt"), "w") as f:
        f.write(script)
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "..", "host", "web",
                                                            "page_server.py"), page, "--results", out, "--extra",
                               work, "--seconds", str(BROWSER_SECONDS + 30)], stdout=subprocess.PIPE, text=True)
    port = server.stdout.readline().strip()
    url = f"http://127.0.0.1:{port}/index.html?script=/extra/page_script.txt&results=/results/"
    profile = os.path.join(work, "profile")
    shutil.rmtree(profile, ignore_errors=True)
    browser = subprocess.Popen(["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile}", url],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    report = os.path.join(out, "exit.json")
    deadline = time.monotonic() + BROWSER_SECONDS
    try:
        while time.monotonic() < deadline and not os.path.exists(report):
            time.sleep(0.5)
        time.sleep(0.3)  # the report is written last; let the file close
    finally:
        os.killpg(browser.pid, signal.SIGTERM)
        browser.wait(timeout=30)
        server.terminate()
        server.wait(timeout=30)
    if not os.path.exists(report):
        return None
    with open(report) as f:
        return json.load(f)


def differing_pixels(a, b):
    run = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    try:
        return int(float(run.stderr.split()[0]))
    except (ValueError, IndexError):
        return -1


def main():
    name, page, issue, work = sys.argv[1:5]
    if not shutil.which("emcc"):
        skip("emscripten is not installed (scripts/install-deps.sh installs it)")
    if not shutil.which("chromium"):
        skip("chromium is not installed (scripts/install-deps.sh installs it)")
    case = CASES[name]
    if case.get("needs") and not os.path.exists(os.path.join(issue, case["needs"])):
        skip(f"the issue has no {case['needs']} yet, so the page has none either")
    if not os.path.exists(os.path.join(page, "kv8.wasm")):
        say(f"no page in {page}: the web_page_build test makes it")
        return 1
    work = os.path.abspath(os.path.join(work, name))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    native, web = os.path.join(work, "native"), os.path.join(work, "web")
    # The native run works on a copy of the page's drive, so that what it
    # writes stays out of the issue folder.
    drive = os.path.join(work, "drive")
    shutil.copytree(os.path.join(page, "drive"), drive)
    run_headless(issue, drive, case["script"], native)
    report = run_page(page, case["script"], web, work)
    if report is None:
        say(f"the page sent no report within {BROWSER_SECONDS} s")
        return 1
    say(f"page report: {json.dumps(report)}")
    failures = 0
    for shot in shots_of(case["script"]):
        a, b = os.path.join(native, shot), os.path.join(web, shot)
        if not os.path.exists(a) or not os.path.exists(b):
            say(f"{shot}: missing ({'native' if not os.path.exists(a) else 'page'})")
            failures += 1
            continue
        differing = differing_pixels(a, b)
        say(f"{shot}: {differing} pixels differ")
        failures += differing != 0
    if report.get("exitCode") != 0:
        say(f"the page's program ended with {report.get('exitCode')}: {report.get('message')}")
        failures += 1
    for name in case.get("written", []):
        with open(os.path.join(drive, name), "rb") as f:
            expected = f.read()
        offered = os.path.join(web, f"drive-{name}")
        if name not in report.get("offered", []) or not os.path.exists(offered):
            say(f"{name}: not offered for download")
            failures += 1
            continue
        with open(offered, "rb") as f:
            same = f.read() == expected
        say(f"{name}: offered for download, {'the same' if same else 'NOT the same'} as the headless host's")
        failures += not same
    if case.get("sound"):
        sound = report.get("sound", {})
        # Seconds of music: the graph played frames, and they changed level often.
        if not sound.get("rate") or sound.get("taken", 0) < sound["rate"] or sound.get("changes", 0) < 1000:
            say(f"the audio graph got no music: {sound}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
