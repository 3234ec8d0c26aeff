#!/usr/bin/env python3
"""The page as a person's app, in Debian's chromium, headless, driven
through the DevTools protocol: page_app_test.py CASE PAGE_DIR ISSUE_DIR
WORK_DIR [README].

touch     a phone (390x844, touch): the strip's keys, taps, a two-finger tap
          and the device keyboard's text, against the headless host's shots
          and result file for the same input
sizes     the picture's size for the text, the 640x480 and the 320x200
          screens at 1920x1080 and at 390x844
controls  pause (the BIOS's tick count stands), mute and volume, Start
          again after the end, a bad parameter's error in the page
app       manifest and favicon, no installability errors, offline start,
          a new build served replaces the cached one
served    the download as the server sends it, against the README's figure

Exit code 77 (a skip) only when emscripten or chromium is not installed."""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import page_test  # noqa: E402

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "web", "page_server.py")
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
DESKTOP = {"width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False}

failures = []


def check(ok, text):
    page_test.say(f"{'ok' if ok else 'FAILED'}: {text}")
    if not ok:
        failures.append(text)


class Server:
    def __init__(self, root, port=0):
        self.process = subprocess.Popen([sys.executable, SERVER, root, "--port", str(port)], stdout=subprocess.PIPE,
                                        text=True)
        self.port = int(self.process.stdout.readline().strip())
        self.url = f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)


RUNNING = "typeof kv8Page === 'object' && Module.calledRun && kv8Page.biosTicks() > 0"


def load(browser, url=None, until=RUNNING):
    """Navigates (or reloads) and waits until the new page's machine runs:
    the old page, marked, does not count."""
    browser.evaluate("window.kv8Old = true")
    if url:
        browser.call("Page.navigate", url=url)
    else:
        browser.call("Page.reload")
    return browser.wait_for(f"!window.kv8Old && {until}")


def open_page(browser, url, screen):
    browser.call("Emulation.setDeviceMetricsOverride", **screen)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=screen["mobile"], maxTouchPoints=5)
    return load(browser, url)


def center(browser, selector):
    return browser.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")


def tap(browser, x, y, fingers=1, hold=0.05):
    # Fingers of one tap land in one event, so that they come together
    # however loaded the machine.
    points = [{"x": x + 30 * i, "y": y, "id": i} for i in range(fingers)]
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points)
    time.sleep(hold)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def tap_key(browser, label):
    x, y = center(browser, f"#keys button[data-key='{label}']")
    tap(browser, x, y)


# Where a driver coordinate lands on the page, for a driver range.
def page_point(browser, x, y, range_w, range_h):
    r = browser.evaluate("(() => { const r = canvas.getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height]; })()")
    return r[0] + (x + 0.5) * r[2] / range_w, r[1] + (y + 0.5) * r[3] / range_h


def shot(browser, path):
    url = browser.evaluate("kv8Page.shot()")
    with open(path, "wb") as f:
        f.write(base64.b64decode(url.split(",", 1)[1]))


# Where two text screens differ: None when they differ in more than the
# text cursor's lines of one character cell (9x16), whose blink a person's
# input, unlike a script's, does not meet at the same moment.
def only_the_cursor(a, b, diff):
    sizes = subprocess.run(["identify", "-format", "%wx%h ", a, b], capture_output=True, text=True).stdout.split()
    if len(sizes) != 2 or sizes[0] != sizes[1]:
        return False
    if os.path.exists(diff):
        os.remove(diff)
    run = subprocess.run(["compare", a, b, "-compose", "src", "-highlight-color", "white", "-lowlight-color", "black",
                          diff], capture_output=True)
    if run.returncode > 1 or not os.path.exists(diff):  # 2: not comparable (another size)
        return False
    box = subprocess.run(["convert", diff, "-trim", "-format", "%w %h %X %Y", "info:"], capture_output=True,
                         text=True).stdout.split()
    width, height, x, y = (int(v.lstrip("+")) for v in box)
    return width <= 9 and height <= 3 and x // 9 == (x + width - 1) // 9 and y % 16 >= 13


def same_shot(native, page, name, cursor=False):
    a, b = os.path.join(native, name), os.path.join(page, name)
    if not os.path.exists(a):
        check(False, f"{name}: the headless host made none")
        return
    differing = page_test.differing_pixels(a, b)
    if differing and cursor and only_the_cursor(a, b, b + ".diff.png"):
        page_test.say(f"{name}: the text cursor alone differs ({differing} pixels): its blink")
        differing = 0
    check(differing == 0, f"{name}: {differing} pixels differ from the headless host's")


def cell(column, row):
    return (column - 1) * 8 + 4, (row - 1) * 8 + 4


# The same way through the issue for the headless host: the launcher's 2,
# the first article by its bullet, a page down and back, the charts with a
# vote window closed by the right button, a result file with a name typed.
TOUCH_SCRIPT = ("wait 1500\nkey 2\nwait 3000\nshot menu.png\nmouse 35 232\nclick left\nwait 2500\nkey PageDown\n"
                "wait 1500\nshot article.png\nkey Escape\nwait 2500\nmouse 400 195\nclick left\nwait 2500\n" +
                "".join(f"mouse {x} {y}\nclick left\nwait 800\n" for x, y in (cell(3, 5), cell(25, 7), cell(40, 9))) +
                "mouse {} {}\nclick right\nwait 1500\nshot charts.png\n".format(*cell(40, 9)) +
                "mouse {} {}\nclick left\nwait 1000\n".format(*cell(14, 3)) +
                'type "wahl.txt"\nkey Enter\nwait 800\ntype "Jörg"\nkey Enter\nwait 800\n' +
                "mouse {} {}\nclick left\nwait 2000\nclose\n".format(*cell(68, 3)))


def touch_case(page, issue, work, browser):
    drive = os.path.join(work, "drive")
    shutil.copytree(os.path.join(page, "drive"), drive)
    native, web = os.path.join(work, "native"), os.path.join(work, "web")
    os.makedirs(web)
    page_test.run_headless(issue, drive, TOUCH_SCRIPT, native)
    server = Server(page)
    try:
        check(open_page(browser, server.url + "index.html", PHONE), "the page started on the phone")
        check(browser.evaluate("!document.getElementById('keys').hidden"), "the key strip shows on a touch device")
        time.sleep(1.5)
        tap_key(browser, "2")
        check(browser.wait_for("kv8Page.frame.width === 640", 60), "2 shows the menu")
        time.sleep(2.5)
        shot(browser, os.path.join(web, "menu.png"))
        tap(browser, *page_point(browser, 35, 232, 640, 480))
        time.sleep(3)
        tap_key(browser, "PageDown")
        time.sleep(2)
        shot(browser, os.path.join(web, "article.png"))
        tap_key(browser, "Escape")
        time.sleep(3)
        tap(browser, *page_point(browser, 400, 195, 640, 480))
        time.sleep(3)
        for column, row in ((3, 5), (25, 7), (40, 9)):
            tap(browser, *page_point(browser, *cell(column, row), 640, 200))
            time.sleep(1.2)
        tap(browser, *page_point(browser, *cell(40, 9), 640, 200), fingers=2)
        time.sleep(2)
        shot(browser, os.path.join(web, "charts.png"))
        tap(browser, *page_point(browser, *cell(14, 3), 640, 200))
        time.sleep(1.5)
        for text in ("wahl.txt", "Jörg"):
            tap(browser, *center(browser, "#type"))
            browser.call("Input.insertText", text=text)
            time.sleep(1.5)
            tap_key(browser, "Enter")
            time.sleep(1.2)
        tap(browser, *page_point(browser, *cell(68, 3), 640, 200))
        time.sleep(3)
        written = browser.evaluate("(() => { try { return Array.from(Module.FS.readFile('/issue/wahl.txt')); }"
                                   " catch (e) { return null; } })()")
    finally:
        server.stop()
    for name in ("menu.png", "article.png"):
        same_shot(native, web, name)
    same_shot(native, web, "charts.png", cursor=True)
    check(written is not None, "the charts' result file was written")
    if written is not None:
        with open(os.path.join(drive, "wahl.txt"), "rb") as f:
            expected = f.read()
        check(0x94 in written, "the name's \u00f6 is 94h in the result file")
        check(bytes(written) == expected, "the result file is the headless host's")


def canvas_size(browser):
    return browser.evaluate("(() => { const r = canvas.getBoundingClientRect();"
                            " return [kv8Page.frame.width, kv8Page.frame.height, r.width, r.height]; })()")


def wait_frame(browser, width):
    return browser.wait_for(f"kv8Page.frame.width === {width}", 30)


def sizes_case(page, work, browser):
    server = Server(page)
    try:
        for name, screen in (("1920x1080", DESKTOP), ("390x844", PHONE)):
            sizes = {}
            open_page(browser, server.url + "index.html?keys=1", screen)
            if wait_frame(browser, 720):
                sizes["text"] = canvas_size(browser)
            time.sleep(1)
            tap_key(browser, "2") if screen["mobile"] else press(browser, "Digit2", "2")
            if wait_frame(browser, 640):
                sizes["menu"] = canvas_size(browser)
            load(browser, server.url + "index.html?keys=1")
            time.sleep(1.5)
            for code, key in (("Digit1", "1"), ("KeyY", "y")):
                press(browser, code, key)
                time.sleep(1.5)
            if wait_frame(browser, 320):
                sizes["intro"] = canvas_size(browser)
            shown = {tuple(size[2:]) for size in sizes.values()}
            page_test.say(f"{name}: {sizes}")
            check(len(sizes) == 3 and len(shown) == 1, f"{name}: the three screens are shown at one size")
            width, height = next(iter(shown))
            check(abs(width * 3 - height * 4) <= 4, f"{name}: the picture is 4:3")
    finally:
        server.stop()


def press(browser, code, key):
    browser.call("Input.dispatchKeyEvent", type="keyDown", code=code, key=key, text=key if len(key) == 1 else "")
    time.sleep(0.1)
    browser.call("Input.dispatchKeyEvent", type="keyUp", code=code, key=key)


def click(browser, x, y):
    browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    time.sleep(0.05)
    browser.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    time.sleep(0.1)
    browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)


def controls_case(page, work, browser):
    server = Server(page)
    try:
        open_page(browser, server.url + "index.html", DESKTOP)
        time.sleep(1)
        click(browser, *center(browser, "#pause"))
        time.sleep(0.3)
        first = browser.evaluate("kv8Page.biosTicks()")
        time.sleep(1.5)
        second = browser.evaluate("kv8Page.biosTicks()")
        click(browser, *center(browser, "#pause"))
        time.sleep(1.5)
        third = browser.evaluate("kv8Page.biosTicks()")
        check(first == second and third > second + 10, f"paused the ticks stand ({first}, {second}), then go on ({third})")

        # Music 1 from the menu: sound, then muted none while it still plays.
        # On a loaded machine the menu may come late: a click before it waits for the mouse is lost.
        press(browser, "Digit2", "2")
        check(browser.wait_for("kv8Page.frame.width === 640", 60), "2 shows the menu")
        time.sleep(2)
        click(browser, *page_point(browser, 598, 195, 640, 480))
        check(browser.wait_for("kv8Page.soundChanges > 1000", 30), "music 1 starts")
        time.sleep(1)
        browser.evaluate("kv8Page.loudest = 0")
        time.sleep(1)
        loud = browser.evaluate("kv8Page.loudest")
        click(browser, *center(browser, "#mute"))
        time.sleep(0.5)
        changes = browser.evaluate("kv8Page.loudest = 0, kv8Page.soundChanges")
        time.sleep(1)
        muted, later = browser.evaluate("[kv8Page.loudest, kv8Page.soundChanges]")
        check(loud > 0.01 and muted == 0 and later > changes + 1000,
              f"music sounds ({loud:.3f}), muted it plays silently ({muted}, {later - changes} changes)")
        browser.evaluate("(() => { const s = document.getElementById('volume'); s.value = 35;"
                         " s.dispatchEvent(new Event('input')); })()")

        # The reader's quit button ends the launcher; Start again starts it afresh.
        click(browser, *page_point(browser, 30, 195, 640, 480))
        check(browser.wait_for("!document.getElementById('again').hidden", 30), "the end offers Start again")
        browser.evaluate("window.kv8Old = true")
        click(browser, *center(browser, "#again"))
        time.sleep(1)
        check(browser.wait_for("!window.kv8Old && Module.calledRun && kv8Page.biosTicks() > 0 &&"
                               " kv8Page.frame.width === 720", 30), "Start again shows the start screen")
        check(browser.evaluate("[document.getElementById('volume').value, document.getElementById('mute')"
                               ".getAttribute('aria-pressed')]") == ["35", "true"], "volume and mute are kept")

        status = load(browser, server.url + "index.html?adapter=cga",
                      "document.getElementById('status').classList.contains('error') &&"
                      " document.getElementById('status').textContent")
        check(bool(status) and "adapter" in status, f"a bad parameter is told in the page: {status!r}")
    finally:
        server.stop()


def app_case(page, work, browser):
    served = os.path.join(work, "served")
    shutil.copytree(page, served, ignore=shutil.ignore_patterns("cmake", "drive", "*.log"))
    server = Server(served)
    port = server.port
    try:
        browser.call("Network.enable")
        open_page(browser, server.url, PHONE)
        check(browser.wait_for("navigator.serviceWorker.controller !== null ||"
                               " navigator.serviceWorker.ready.then(() => true)", 30), "the service worker is ready")
        statuses = {e["params"]["response"]["url"].rsplit("/", 1)[1]: e["params"]["response"]["status"]
                    for e in browser.events if e.get("method") == "Network.responseReceived"}
        manifest = browser.evaluate("document.querySelector('link[rel=manifest]').href").rsplit("/", 1)[1]
        icon = browser.evaluate("document.querySelector('link[rel=icon]').href").rsplit("/", 1)[1]
        for name in (manifest, icon):
            with urllib.request.urlopen(server.url + name) as answer:
                check(answer.status == 200, f"{name} is served")
        check(all(code < 400 for code in statuses.values()), f"no request failed: {statuses}")
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        check(errors == [], f"no installability errors: {errors}")
        check(load(browser, until=f"{RUNNING} && navigator.serviceWorker.controller !== null"),
              "the reloaded page is the worker's")
    finally:
        server.stop()
    check(load(browser, until=f"{RUNNING} && kv8Page.frame.width === 720"), "offline, a reload shows the start screen")

    # A new build: the page's marker changes; the next load shows it.
    with open(os.path.join(served, "index.html")) as f:
        html = f.read()
    with open(os.path.join(served, "index.html"), "w") as f:
        f.write(html.replace("<title>", '<meta name="build" content="new">\n<title>'))
    subprocess.run([sys.executable, os.path.join(os.path.dirname(SERVER), "page_files.py"), served], check=True)
    server = Server(served, port)
    try:
        check(load(browser, until=f"{RUNNING} && document.querySelector('meta[name=build]') !== null"),
              "a new build served is the page at the next load")
    finally:
        server.stop()


def readme_download(readme):
    with open(readme) as f:
        for line in f:
            if line.startswith("| the download"):
                return float(re.match(r"\s*([\d.]+) MB", line.split("|", 4)[3]).group(1)) * 1e6
    return None


def served_case(page, readme):
    server = Server(page)
    total = 0
    try:
        with open(os.path.join(page, "page-files.txt")) as f:
            names = f.read().split()
        for name in names:
            request = urllib.request.Request(server.url + name, headers={"Accept-Encoding": "gzip"})
            with urllib.request.urlopen(request) as answer:
                body = answer.read()
                encoding = answer.headers.get("Content-Encoding")
                if name.endswith((".wasm", ".data", ".js")):
                    check(encoding == "gzip", f"{name} is sent gzipped ({encoding}, {answer.headers['Content-Type']})")
                total += len(body)
        request = urllib.request.Request(server.url + "kv8.wasm", headers={"Accept-Encoding": "br, gzip"})
        with urllib.request.urlopen(request) as answer:
            page_test.say(f"kv8.wasm asked for brotli: {answer.headers.get('Content-Encoding')}, "
                          f"{len(answer.read())} bytes, Vary: {answer.headers.get('Vary')}")
    finally:
        server.stop()
    figure = readme_download(readme)
    check(figure is not None and abs(total - figure) <= 0.05 * figure,
          f"the download as sent, {total / 1e6:.2f} MB, is the README's {figure and figure / 1e6} MB within 5 %")


def main():
    name, page, issue, work = sys.argv[1:5]
    readme = sys.argv[5] if len(sys.argv) > 5 else None
    if not shutil.which("emcc"):
        page_test.skip("emscripten is not installed (scripts/install-deps.sh installs it)")
    if not shutil.which("chromium"):
        page_test.skip("chromium is not installed (scripts/install-deps.sh installs it)")
    if not os.path.exists(os.path.join(page, "kv8.wasm")):
        page_test.say(f"no page in {page}: the web_page_build test makes it")
        return 1
    work = os.path.abspath(os.path.join(work, f"app-{name}"))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if name == "served":
        served_case(page, readme)
    else:
        browser = cdp.Chromium(os.path.join(work, "profile"))
        try:
            if name == "touch":
                touch_case(page, issue, work, browser)
            elif name == "sizes":
                sizes_case(page, work, browser)
            elif name == "controls":
                controls_case(page, work, browser)
            elif name == "app":
                app_case(page, work, browser)
        finally:
            browser.close()
    if failures:
        page_test.say(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
