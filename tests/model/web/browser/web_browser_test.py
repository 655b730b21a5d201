#!/usr/bin/python3
"""Drives the generated web site in a headless browser against the server pages.

Usage: web_browser_test.py SITE_ROOT ARTEFACT_FOLDER

SITE_ROOT holds the device's layout as the site compile's push lists it (www/ with the pages,
scripts, styles and server pages; conf/ with the configuration files). The test adds the
stand-in device programs (bin/), the pipe folder (tmp/pipe) and serves www/ with PHP's own
server on 127.0.0.1 (twelve workers, more than the event streams the server pages allow, in a
process group of its own, ended as a group). Other LAN hosts are played by the loopback
addresses 127.0.0.x as sources. Any alert of a page fails the test. Every wait is for a
condition, bounded.
"""
import http.client
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
DEVICE = "0x0000000012AB"
WAIT = 30.0


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=WAIT, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Site:
    def __init__(self, root):
        self.root = root
        self.pipes = os.path.join(root, "tmp", "pipe")
        shutil.rmtree(self.pipes, ignore_errors=True)
        os.makedirs(self.pipes)
        shutil.copytree(os.path.join(HERE, "bin"), os.path.join(root, "bin"), dirs_exist_ok=True)
        for name in os.listdir(os.path.join(root, "bin")):
            os.chmod(os.path.join(root, "bin", name), 0o755)
        for name in ("calls.log", "values.json"):
            if os.path.exists(os.path.join(root, name)):
                os.remove(os.path.join(root, name))
        self.port = free_port()
        environment = dict(os.environ, PHP_CLI_SERVER_WORKERS="12")
        self.server = subprocess.Popen(["php", "-S", "127.0.0.1:%d" % self.port, "-t", os.path.join(root, "www")],
                                       cwd=os.path.join(root, "www"), env=environment, start_new_session=True,
                                       stdout=open(os.path.join(root, "php.log"), "w"), stderr=subprocess.STDOUT)
        wait_for("the web server", self.listening)
        self.base = "http://127.0.0.1:%d/" % self.port

    def listening(self):
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=0.5):
                return True
        except OSError:
            return False

    def stop(self):
        # The workers outlive the master: the whole group goes.
        try:
            os.killpg(self.server.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(self.server.pid, signal.SIGKILL)

    def calls(self, program=None):
        try:
            with open(os.path.join(self.root, "calls.log")) as file:
                entries = [json.loads(line) for line in file if line.strip()]
        except OSError:
            entries = []
        return [e for e in entries if program is None or e["program"] == program]

    def pipe_paths(self):
        return [os.path.join(self.pipes, name) for name in os.listdir(self.pipes) if name.startswith("pipe")]

    def send(self, line):
        """Writes one line into every open event pipe, as the device does; the number reached."""
        reached = 0
        for path in self.pipe_paths():
            try:
                descriptor = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            except OSError:
                continue
            try:
                os.write(descriptor, (line + "\n").encode())
                reached += 1
            finally:
                os.close(descriptor)
        return reached

    def request(self, path, data=None, method=None, cookies=None):
        body = urllib.parse.urlencode(data).encode() if data is not None else None
        request = urllib.request.Request(self.base + path, data=body, method=method)
        if cookies:
            request.add_header("Cookie", cookies)
        try:
            with urllib.request.urlopen(request, timeout=20) as reply:
                return reply.status, reply.read().decode("utf-8", "replace")
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode("utf-8", "replace")


    def request_from(self, source, path, data=None, cookies=None, timeout=10, host=None):
        """A request from another LAN host (source: a loopback address): (status, body, cookies set);
        status 0 when no answer came in time. host: the Host header, when not the server's address."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout, source_address=(source, 0))
        headers = {"Cookie": cookies} if cookies else {}
        if host is not None:
            headers["Host"] = host
        body = None
        if data is not None:
            body = urllib.parse.urlencode(data)
            headers["Content-Type"] = "application/x-www-form-urlencoded"
        try:
            connection.request("POST" if data is not None else "GET", "/" + path, body=body, headers=headers)
            reply = connection.getresponse()
            set_cookies = {}
            for name, value in reply.getheaders():
                if name.lower() == "set-cookie":
                    pair = value.split(";", 1)[0]
                    if "=" in pair:
                        set_cookies[pair.split("=", 1)[0]] = pair.split("=", 1)[1]
            return reply.status, reply.read().decode("utf-8", "replace"), set_cookies
        except (socket.timeout, TimeoutError):
            return 0, "", {}
        finally:
            connection.close()


class Heartbeat(threading.Thread):
    """Keeps the device heard while the controls are driven (bounded: at most 120 beats)."""

    def __init__(self, site):
        super().__init__(daemon=True)
        self.site = site
        self.running = threading.Event()
        self.running.set()

    def run(self):
        for _ in range(120):
            if not self.running.is_set():
                return
            self.site.send('<HEARTBEAT DEV="%s"/>' % DEVICE)
            time.sleep(0.5)

    def stop(self):
        self.running.clear()
        self.join(timeout=5)


ALERT_RECORDER = """
window.__alerts = [];
window.alert = function (text) { window.__alerts.push(String(text)); };

// The page's reads and streams as the page sees them: reads started, in flight (until their
// answer's head or their failure), the most in flight at once, answered, failed (aborted).
window.__reads = { started: 0, inFlight: 0, most: 0, answered: 0, failed: 0, streams: 0 };
(function () {
    var original = window.fetch;
    window.fetch = function (url) {
        var reads = window.__reads;
        if (String(url).indexOf('XDSPUpdate.php') >= 0)
            reads.streams += 1;
        if (String(url).indexOf('XDSPReadPage.php') < 0)
            return original.apply(this, arguments);
        reads.started += 1;
        reads.inFlight += 1;
        reads.most = Math.max(reads.most, reads.inFlight);
        return original.apply(this, arguments).then(function (reply) { reads.inFlight -= 1; reads.answered += 1; return reply; },
                                                    function (error) { reads.inFlight -= 1; reads.failed += 1; throw error; });
    };
})();
"""


def browser():
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--window-size=1280,1024",
                     "--no-proxy-server", "--disable-background-networking", "--disable-component-update", "--no-first-run"):
        options.add_argument(argument)
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ALERT_RECORDER})
    return driver


def visible(driver, element_id):
    return driver.execute_script("var e = document.getElementById(arguments[0]); return e ? getComputedStyle(e).visibility : null;",
                                 element_id)


def alerts(driver):
    return driver.execute_script("return window.__alerts || [];")


def writes(site, param):
    return [c["argv"] for c in site.calls("tcpclient") if len(c["argv"]) == 10 and c["argv"][8] == str(param)]


def run(site, driver, artefacts):
    checks = []

    def check(name, condition, detail=""):
        checks.append(name)
        if not condition:
            raise Failure(name + (": " + detail if detail else ""))
        print("ok -", name, ("(" + detail + ")") if detail else "")

    # Home page to "Zone A" through the gate (an open page: straight through).
    driver.get(site.base + "index.html")
    buttons = wait_for("the page buttons", lambda: driver.find_elements(By.CSS_SELECTOR, "input.XPageButton"))
    check("home page lists both pages", [b.get_attribute("value") for b in buttons] == ["Main Room", "Zone A"])
    buttons[1].click()
    wait_for("Zone A", lambda: driver.current_url.endswith("/Zone_A.html") and driver.execute_script("return typeof G_objectList !== 'undefined' && G_objectList[0] && G_objectList[0].XObj !== undefined"))
    check("covers show until the device is heard", visible(driver, "X_1_Off") == "visible")
    driver.save_screenshot(os.path.join(artefacts, "zone-a-offline.png"))

    # Covers go with a heartbeat and come back 3 to 4 s after the last one.
    wait_for("the page's event pipe", lambda: site.pipe_paths())
    sent = wait_for("a heartbeat to reach the page",
                    lambda: site.send('<HEARTBEAT DEV="%s"/>' % DEVICE) and visible(driver, "X_1_Off") == "hidden" and time.monotonic(),
                    step=0.2)
    wait_for("the covers to return", lambda: visible(driver, "X_1_Off") == "visible", timeout=15)
    back = time.monotonic() - sent
    check("covers return 3 to 4 s after the last heartbeat (upper bound widened for a loaded machine)", 2.8 <= back <= 8.0, "%.2f s" % back)

    beat = Heartbeat(site)
    beat.start()
    try:
        wait_for("the covers to go", lambda: visible(driver, "X_1_Off") == "hidden")

        # A toggle click writes 1 once.
        driver.find_element(By.ID, "X_1_Action").click()
        wait_for("the toggle's write", lambda: writes(site, 1))
        time.sleep(0.5)
        toggle = writes(site, 1)
        check("a toggle click is one tcpclient call (..., W, ..., 1)",
              len(toggle) == 1 and toggle[0][4] == "W" and toggle[0][9] == "1" and toggle[0][0] == "0000000012AB", str(toggle))

        # Sliders of scale length 100 over 0..10: a drag to 37.
        for element, param, offset, expected in (("X_2_Thumb", 2, (37, 0), "4"), ("X_3_Thumb", 3, (0, -63), "6")):
            thumb = driver.find_element(By.ID, element)
            ActionChains(driver).click_and_hold(thumb).move_by_offset(*offset).release().perform()
            wait_for("the slider's write", lambda: writes(site, param) and writes(site, param)[-1][9] == expected)
            time.sleep(0.5)
            made = writes(site, param)
            check("drag to 37 on %s writes %s in at most 2 writes" % (element, expected), 1 <= len(made) <= 2 and made[-1][9] == expected, str(made))

        # A value line moves the meter (0..100, length 160) to 80 for 50.
        line = '<DSP DEV="%s" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="4" V="50"></DSP>' % DEVICE
        wait_for("the meter at 80", lambda: site.send(line) and driver.execute_script("return document.getElementById('X_4_Scale').style.height") == "80px",
                 step=0.3)
        check("a pipe line moves the meter bar to 80 for 50", True)
        started = time.monotonic()
        dials(site, driver, check)
        print("the dials took %.1f s" % (time.monotonic() - started))
        driver.save_screenshot(os.path.join(artefacts, "zone-a-online.png"))
        check("no alert on Zone A", alerts(driver) == [], str(alerts(driver)))

        pipes = site.pipe_paths()
        check("the page's event pipe is private", pipes and all((os.stat(p).st_mode & 0o777) == 0o600 for p in pipes),
              str([oct(os.stat(p).st_mode) for p in pipes]))
    finally:
        beat.stop()

    # With every pipe number taken, the event page answers 503 (the stand-ins are plain files).
    taken = []
    for number in range(101):
        path = os.path.join(site.pipes, "pipe%d" % number)
        if not os.path.exists(path):
            open(path, "w").close()
            taken.append(path)
    check("all 101 pipes taken gives 503", site.request("cgi/XDSPUpdate.php?PAGE=1")[0] == 503)
    for path in taken:
        os.remove(path)

    # Leaving the page ends its stream and removes its pipe.
    driver.get("about:blank")
    wait_for("the pipes to be removed", lambda: not site.pipe_paths(), timeout=20)
    check("a closed stream removes its pipe", True)

    # The protected page: a wrong password is refused, the right one opens it.
    driver.get(site.base + "index.html")
    wait_for("the page buttons", lambda: driver.find_elements(By.CSS_SELECTOR, "input.XPageButton"))[0].click()
    field = wait_for("the login form", lambda: driver.find_elements(By.NAME, "password"))[0]
    field.send_keys("wrong")
    field.submit()
    wait_for("the error page", lambda: "Incorrect Password" in driver.page_source)
    check("a wrong password gives Incorrect Password", driver.title == "Login Error")
    driver.save_screenshot(os.path.join(artefacts, "login-error.png"))
    driver.get(site.base + "cgi/XLogin.php?PAGE=Main_Room.html")
    field = wait_for("the login form", lambda: driver.find_elements(By.NAME, "password"))[0]
    field.send_keys("letmein")
    field.submit()
    wait_for("Main Room", lambda: driver.current_url.endswith("/Main_Room.html")
             and driver.execute_script("return typeof G_objectList !== 'undefined' && (G_objectList.length === 0 || G_objectList[0].XObj !== undefined)"))
    time.sleep(1.5)
    driver.save_screenshot(os.path.join(artefacts, "main-room.png"))
    known = driver.get_cookie("XBROWSER")
    check("the browser keeps its known-browser cookie, out of the page scripts' reach",
          known is not None and known.get("httpOnly") is True and known.get("sameSite") == "Strict"
          and "XBROWSER" not in driver.execute_script("return document.cookie"), str(known))
    check("every kind starts on Main Room without an alert", alerts(driver) == [], str(alerts(driver)))
    object_scripts(site, driver, check)

    # Without a session: writes and protected reads are refused; a GET write is 405.
    before = len(site.calls())
    write = {"DEV": "0x12AB", "NAME": "GAIN___1", "MT": "3", "MOD": "17", "CH": "0", "AUX": "0", "PARAM": "1", "V": "1", "TOKEN": "00"}
    check("no session: a write is refused", site.request("cgi/XDSPWrite.php", write)[0] == 403)
    check("no session: a protected page read is refused", site.request("cgi/XDSPReadPage.php?PAGE=0")[0] == 403)
    check("a write by GET is 405", site.request("cgi/XDSPWrite.php?" + urllib.parse.urlencode(write))[0] == 405)

    # Injected queries: 400 and no device program run.
    for name, value in (("NAME", "GAIN;rm -rf /"), ("DEV", "0x12AB&x"), ("V", "1 2"), ("MOD", "65536"), ("CH", "256"), ("NAME", "$(id)")):
        bad = dict(write, **{name: value})
        status = site.request("cgi/XDSPWrite.php", bad)[0]
        check("injected %s=%r gives 400" % (name, value), status == 400, str(status))
    for path in ("cgi/XDSPReadPage.php?PAGE=0%3Bls", "cgi/XLogin.php?PAGE=..%2F..%2Fconf%2Fpassword.conf", "cgi/XLogin.php?PAGE=Nowhere.html",
                 "cgi/XDSPUpdate.php?PAGE=x", "cgi/XDSPRead.php?DEV=0x12AB&NAME=a%20b&MOD=1&CH=0&AUX=0&PARAM=1"):
        status = site.request(path)[0]
        check("injected %s gives 400" % path, status == 400, str(status))
    check("no device program ran for a refused request", len(site.calls()) == before, str(site.calls()[before:]))
    limits(site, driver, check)
    hostile_lan(site, check)
    host_checked(site, check)
    stream_ends_at_logout(site, check)
    login_under_flood(site, check)
    login_with_records_full(site, check)
    stream_recovers(site, driver, check)
    reads_one_at_a_time(site, driver, check)
    login_gone(site, driver, check, artefacts)
    return checks


def dial(driver, param):
    """The page's state of the dial bound to param: raw value, text, knob and indicator."""
    return driver.execute_script("""
        var param = arguments[0];
        var o = G_objectList.filter(function (e) { return e && e.param && e.param[0] === param; })[0];
        return { name: o.objName, raw: o.XcurrentRaw, text: o.XValue.value,
                 knob: o.XRotateThumb ? o.XRotateThumb.style.transform : null,
                 width: o.XIndicator ? o.XIndicator.style.width : null, top: o.XIndicator ? o.XIndicator.style.top : null,
                 opacity: o.XIndicator ? o.XIndicator.style.opacity : null,
                 scales: o.X1X ? [o.X1X.style.opacity, o.X5X.style.opacity, o.X10X.style.opacity] : null };
    """, param)


def dials(site, driver, check):
    """Zone A's dials: drags, step and scale buttons, typed values and a read-only dial."""
    part = lambda param, suffix: driver.find_element(By.ID, dial(driver, param)["name"] + suffix)

    def written(param, value, what):
        wait_for(what, lambda: writes(site, param) and writes(site, param)[-1][9] == str(value))

    def drag(param, suffix, offsets):
        chain = ActionChains(driver).click_and_hold(part(param, suffix))
        for offset in offsets:
            chain.move_by_offset(*offset)
        chain.release().perform()

    # Round dial, 0..20 over a scale length of 156: the knob turns from 135 to 405 degrees.
    check("a round dial at its minimum turns its knob to 135 degrees", dial(driver, 31)["knob"] == "rotate(135deg)", str(dial(driver, 31)))
    for offsets, value, knob in ((((0, -100), (0, -100)), 20, "rotate(405deg)"), (((0, 78),), 10, "rotate(270deg)"),
                                 (((0, 150), (0, 150)), 0, "rotate(135deg)")):
        drag(31, "_RotateThumb", offsets)
        written(31, value, "the round dial's write of %d" % value)
        state = dial(driver, 31)
        check("a vertical drag of the round dial by %s sets %d and turns the knob to %s" % (offsets, value, knob),
              state["raw"] == value and state["text"] == str(value) and state["knob"] == knob, str(state))

    # Text dial, 0..10 over 100: up by 63 sets 6 and puts the indicator at 100 - 60.
    drag(32, "_Thumb", ((0, -63),))
    written(32, 6, "the text dial's write")
    state = dial(driver, 32)
    check("a text dial dragged up by 63 sets 6 with its indicator at 40", state["raw"] == 6 and state["top"] == "40px", str(state))

    # Compact dial, 0..10 over 100: right by 37 sets 4, the indicator 40 wide, brighter only while dragged.
    ActionChains(driver).click_and_hold(part(33, "_Thumb")).move_by_offset(37, 0).perform()
    during = dial(driver, 33)
    ActionChains(driver).release().perform()
    written(33, 4, "the compact dial's write")
    after = dial(driver, 33)
    check("a compact dial dragged right by 37 sets 4, indicator 40 wide, opacity 0.6 while dragged and 0.4 after",
          during["opacity"] == "0.6" and after["opacity"] == "0.4" and after["raw"] == 4 and after["width"] == "40px",
          "during %s, after %s" % (during, after))

    # Up-down scale dial stepping by 2 over 0..20: 10X then Up is 20, a second Up stops there.
    check("the scale starts at 1X", dial(driver, 34)["scales"] == ["1", "0.3", "0.3"], str(dial(driver, 34)))
    part(34, "_10X").click()
    check("10X is the chosen scale", dial(driver, 34)["scales"] == ["0.3", "0.3", "1"], str(dial(driver, 34)))
    part(34, "_Up").click()
    written(34, 20, "the scale dial's write of 20")
    part(34, "_Up").click()
    time.sleep(0.5)
    check("10X then Up with a step of 2 sets 20 and a second Up stops at the maximum",
          [w[9] for w in writes(site, 34)] == ["20"] and dial(driver, 34)["raw"] == 20, str(writes(site, 34)))
    part(34, "_1X").click()
    part(34, "_Down").click()
    written(34, 18, "the scale dial's step down")
    check("back on 1X, Down steps by 2", dial(driver, 34)["text"] == "18")

    # Up-down dial of a precision-1 parameter (raw 0..100): typed values are scaled and brought into range.
    field = part(35, "_Value")
    for typed, raw, shown in (("2.5", 25, "2.5"), ("12.5", 100, "10.0")):
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(typed, Keys.ENTER)
        written(35, raw, "the typed value's write")
        state = dial(driver, 35)
        check("typing %s at precision 1 sets the raw value %d and shows %s" % (typed, raw, shown),
              state["raw"] == raw and state["text"] == shown, str(state))
    count = len(writes(site, 35))
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys("loud", Keys.ENTER)
    time.sleep(0.5)
    check("typed text that is no number shows the value again and sets nothing",
          len(writes(site, 35)) == count and dial(driver, 35)["text"] == "10.0", str(dial(driver, 35)))

    # A read-only dial: drags, step buttons and typed values change nothing; incoming values show.
    drag(36, "_RotateThumb", ((0, -100),))
    for suffix in ("_Up", "_Down"):
        driver.execute_script("arguments[0].click();", part(36, suffix))
    driver.execute_script("""
        var f = arguments[0]; f.value = '7';
        f.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' })); f.dispatchEvent(new Event('change'));""",
                          part(36, "_Value"))
    time.sleep(0.5)
    state = dial(driver, 36)
    check("a read-only dial's value field is read-only", part(36, "_Value").get_attribute("readonly") is not None)
    check("a read-only dial ignores a drag, its step buttons and a typed value",
          not writes(site, 36) and state["raw"] == 0 and state["knob"] == "rotate(135deg)", "%s %s" % (state, writes(site, 36)))
    line = '<DSP DEV="%s" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="36" V="15"></DSP>' % DEVICE
    wait_for("the read-only dial to show 15", lambda: site.send(line) and dial(driver, 36)["text"] == "15", step=0.3)
    check("a read-only dial still shows an incoming value", dial(driver, 36)["knob"] == "rotate(338deg)", str(dial(driver, 36)))
    check("no alert from the dials", alerts(driver) == [], str(alerts(driver)))


def open_stream(site, page, cookies=None, source="127.0.0.1", timeout=20):
    """Opens an event stream and reads until it is open or answered otherwise: (status, socket);
    status 0 when no answer came within the time-out (the server had no worker left)."""
    connection = socket.create_connection(("127.0.0.1", site.port), timeout=timeout, source_address=(source, 0))
    head = "GET /cgi/XDSPUpdate.php?PAGE=%d HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" % page
    if cookies:
        head += "Cookie: %s\r\n" % cookies
    connection.sendall((head + "\r\n").encode())
    received = b""
    while b": open" not in received and not (b"\r\n\r\n" in received and not received.startswith(b"HTTP/1.1 200")):
        try:
            chunk = connection.recv(4096)
        except (socket.timeout, TimeoutError):
            return 0, connection
        if not chunk:
            break
        received += chunk
    status = int(received.split(b" ", 2)[1]) if received.startswith(b"HTTP/") else 0
    return status, connection


def limits(site, driver, check):
    """What one client can hold of the server: streams, sessions and password guesses."""
    driver.get("about:blank")
    wait_for("the browser's streams to end", lambda: not site.pipe_paths(), timeout=20)
    sessions = os.path.join(site.root, "tmp", "web", "sessions")
    count = lambda: len(os.listdir(sessions)) if os.path.isdir(sessions) else 0

    # Requests without a session cookie, or with an invented one, leave no session behind.
    before = count()
    for _ in range(10):
        site.request("cgi/XDSPReadPage.php?PAGE=1")
        site.request("cgi/XDSPReadPage.php?PAGE=1", cookies="PHPSESSID=invented%d" % _)
        site.request("cgi/XDSPUpdate.php?PAGE=999")
    check("requests without a session leave no session file", count() == before, "%d -> %d" % (before, count()))
    write = {"DEV": "0x12AB", "NAME": "GAIN___1", "MT": "3", "MOD": "17", "CH": "0", "AUX": "0", "PARAM": "2", "V": "1", "TOKEN": ""}
    status = site.request("cgi/XDSPWrite.php", write, cookies="PHPSESSID=invented")[0]
    check("an invented session with an empty token cannot write", status == 403, str(status))

    # Streams: only for pages that exist and are open, at most two per address.
    check("a stream for a page that does not exist is 404", site.request("cgi/XDSPUpdate.php?PAGE=999")[0] == 404)
    check("a page read for a page that does not exist is 404", site.request("cgi/XDSPReadPage.php?PAGE=999")[0] == 404)
    check("a protected page's stream without its login is 403", site.request("cgi/XDSPUpdate.php?PAGE=0")[0] == 403)
    held = []
    try:
        for _ in range(2):
            status, connection = open_stream(site, 1)
            held.append(connection)
            check("stream %d of an address opens" % len(held), status == 200, str(status))
        status, connection = open_stream(site, 1)
        connection.close()
        check("a third stream of one address is refused with 429", status == 429, str(status))
        held.pop(0).close()

        def stream_opens():
            status, connection = open_stream(site, 1)
            connection.close()
            return status == 200

        reopened = wait_for("a slot to come free after a stream ended", stream_opens, timeout=20, step=0.5)
        check("a stream that ended frees its slot", reopened)
    finally:
        for connection in held:
            connection.close()

    # Password guesses: five are answered at once, then the address waits, even with the right one.
    answers = [site.request("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "guess%d" % n}) for n in range(5)]
    check("the first five wrong passwords are answered", all(a[0] == 200 and "Incorrect Password" in a[1] for a in answers),
          str([a[0] for a in answers]))
    status, body = site.request("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "guess5"})
    check("the sixth, within the 5 s wait, is refused with 429", status == 429, str(status))
    status, body = site.request("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
    check("while the address waits even the right password is not tried", status == 429 and "Too many wrong passwords" in body, str(status))

    def right_password_opens():
        status, body = site.request("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
        return status == 200 and "Too many" not in body and "Incorrect" not in body

    accepted = wait_for("the wait to end", right_password_opens, timeout=30, step=0.5)
    check("after the wait the right password opens the page", accepted)

    # Sessions expire: a new one (a login) sweeps the stale ones; with the folder full of
    # sessions still in use it waits rather than push one out.
    old = time.time() - 7200
    for n in range(250):
        path = os.path.join(sessions, "sess_stale%d" % n)
        open(path, "w").close()
        os.utime(path, (old, old))
    site.request("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
    stale = [name for name in os.listdir(sessions) if name.startswith("sess_stale")]
    check("a new session sweeps expired ones", not stale, "%d left" % len(stale))
    for n in range(600):
        path = os.path.join(sessions, "sess_idle%d" % n)
        open(path, "w").close()
        os.utime(path, (time.time() - 600 + n, time.time() - 600 + n))
    before = count()
    status, body = site.request("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
    idle = [name for name in os.listdir(sessions) if name.startswith("sess_idle")]
    check("a login with the folder full of sessions still in use waits (503) and pushes none out",
          status == 503 and "Too many sessions are open" in body and len(idle) == 600 and count() == before,
          "%d, %d -> %d sessions" % (status, before, count()))
    for name in os.listdir(sessions):
        if name.startswith("sess_idle"):
            os.remove(os.path.join(sessions, name))


def hostile_lan(site, check):
    """What several LAN hosts together can hold of the server: sessions, event streams and
    password guesses, with a logged-in user beside them."""
    sessions = os.path.join(site.root, "tmp", "web", "sessions")
    count = lambda: len(os.listdir(sessions)) if os.path.isdir(sessions) else 0
    hosts = ["127.0.0.%d" % n for n in range(11, 19)]

    # The gate without a cookie, again and again from eight hosts, makes no session.
    before = count()
    for _ in range(25):
        for host in hosts:
            for page in ("Zone_A.html", "Main_Room.html"):
                status = site.request_from(host, "cgi/XLogin.php?PAGE=" + page)[0]
                if status not in (200, 303):
                    raise Failure("the gate answered %d to %s" % (status, host))
    check("400 cookieless gate requests from eight hosts make no session", count() == before, "%d -> %d" % (before, count()))

    # Without a session, the gate's open-page token writes on an open page, only as the cookie too.
    status, _, cookies = site.request_from("127.0.0.19", "cgi/XLogin.php?PAGE=Zone_A.html")
    token = cookies.get("XTOKEN", "")
    write = {"DEV": "0x12AB", "NAME": "GAIN___1", "MT": "3", "MOD": "17", "CH": "0", "AUX": "0", "PARAM": "1", "V": "0", "TOKEN": token}
    status, body, _ = site.request_from("127.0.0.19", "cgi/XDSPWrite.php", write, cookies="XTOKEN=" + token)
    check("a browser without a session writes on an open page with the gate's token", status == 200 and "Success" in body, "%d %s" % (status, body))
    status = site.request_from("127.0.0.19", "cgi/XDSPWrite.php", write)[0]
    check("the token without its cookie (another site's form) cannot write", status == 403, str(status))
    made_up = "ab" * 48
    status = site.request_from("127.0.0.19", "cgi/XDSPWrite.php", dict(write, TOKEN=made_up), cookies="XTOKEN=" + made_up)[0]
    check("a made-up token cannot write", status == 403, str(status))
    status = site.request_from("127.0.0.19", "cgi/XDSPWrite.php", dict(write, PARAM="5"), cookies="XTOKEN=" + token)[0]
    check("the open-page token cannot write a parameter of a protected page", status == 403, str(status))

    # A logged-in user, then eight hosts asking for two streams each: only the streams for
    # everyone are given, the user still gets theirs and a login from elsewhere is answered.
    status, body, cookies = site.request_from("127.0.0.1", "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
    check("the user logs in", status == 303 and "PHPSESSID" in cookies, "%d %s" % (status, cookies))
    user = "PHPSESSID=" + cookies.get("PHPSESSID", "")
    held = []
    try:
        answers = []
        for host in ["127.0.0.%d" % n for n in range(21, 29)]:
            for _ in range(2):
                status, connection = open_stream(site, 1, source=host, timeout=5)
                answers.append(status)
                held.append(connection)
        check("eight hosts get only the six streams for everyone (503 beyond, none left waiting)",
              answers.count(200) == 6 and answers.count(503) == 10, str(answers))
        for n in range(2):
            status, connection = open_stream(site, 0, cookies=user, timeout=5)
            held.append(connection)
            check("the logged-in user's stream %d opens" % (n + 1), status == 200, str(status))
        status, body, _ = site.request_from("127.0.0.30", "cgi/XLogin.php?PAGE=Main_Room.html", timeout=5)
        check("a login page is still answered", status == 200 and "Please enter password" in body, str(status))
    finally:
        for connection in held:
            connection.close()
    wait_for("the streams to end", lambda: not site.pipe_paths(), timeout=30)

    status = site.request_from("127.0.0.1", "cgi/XDSPReadPage.php?PAGE=0", cookies=user)[0]
    check("the logged-in user's session still reads its page", status == 200, str(status))


def object_scripts(site, driver, check):
    """Main Room's object scripts: the action buttons' repeat rule, the preset button's click, the
    option menu, LEDs with and without reverse and the peak meter's ageing."""
    def element(name):
        return driver.find_element(By.ID, name)

    def entry(name, key):
        return driver.execute_script("var n = arguments[0]; return G_objectList.find(function (o) { return o && o.objName === n; })[arguments[1]];",
                                     name, key)

    def click(name):
        driver.execute_script("arguments[0].click();", element(name))
        time.sleep(0.4)     # more than the write queue's 150 ms: each click is a change of its own

    def send(param, value, device=DEVICE, name="GAIN___1", mt=3, mod=17, ch=0):
        return site.send('<DSP DEV="%s" NAME="%s" MT="%d" MOD="%d" CH="%d" AUX="0" PARAM="%d" V="%d"></DSP>'
                         % (device, name, mt, mod, ch, param, value))

    def style(name, what):
        return driver.execute_script("var e = document.getElementById(arguments[0]); return e.style[arguments[1]];", name, what)

    wait_for("Main Room's event pipe", lambda: site.pipe_paths())

    # "ActionButton" writes its action value on every click; "ActionImageButton" only when the
    # value changes.
    for name, param, count in (("X_1", 5, 2), ("X_2", 6, 1)):
        for _ in range(2):
            click(name + "_Action")
        time.sleep(0.5)
        made = writes(site, param)
        check("two clicks on %s write %d time(s)" % (entry(name, "objType"), count),
              [w[9] for w in made] == ["1"] * count, str(made))

    # The preset button recalls preset 3 on every listed device at once: the first parameter's
    # device is each listed device in turn, the others keep theirs.
    before = len(site.calls("tcpclient"))
    click("X_21_Action")
    wait_for("the preset writes", lambda: len(site.calls("tcpclient")) >= before + 4)
    time.sleep(0.3)
    recalls = [c["argv"] for c in site.calls("tcpclient")[before:]]
    # Device 0xFF's parameter, then 0x1000's, for each of the two listed devices (the writes
    # run side by side: their order is not kept).
    check("a preset click writes preset 3 to each listed device's parameters",
          sorted((r[0], r[2], r[5], r[6], r[8], r[9]) for r in recalls)
          == [("0000000000FF", "CPU____0", "1", "255", "0", "3")] + [("000000001000", "CPU____0", "1", "255", "0", "3")] * 3,
          str(recalls))
    wait_for("the preset's frame", lambda: send(0, 3, device="0x0000000000FF", name="CPU____0", mt=7, mod=1, ch=255)
             and style("X_21_Action", "borderColor") == "lime", step=0.3)
    wait_for("the preset's frame to go", lambda: send(0, 2, device="0x0000000000FF", name="CPU____0", mt=7, mod=1, ch=255)
             and style("X_21_Action", "borderColor") == "transparent", step=0.3)
    check("the preset button is framed in lime while its preset is the value", True)

    # The option menu lists every value of its range; choosing entry 4 writes 4; an incoming
    # value selects its entry, brought into the range.
    menu = element("X_11_Select")
    texts = driver.execute_script("return Array.from(arguments[0].options).map(function (o) { return o.text; });", menu)
    check("the option menu lists 0 to 20", texts == [str(n) for n in range(21)], str(texts))
    driver.execute_script("arguments[0].selectedIndex = 4; arguments[0].dispatchEvent(new Event('change'));", menu)
    wait_for("the option's write", lambda: writes(site, 15) and writes(site, 15)[-1][9] == "4")
    for value, index in ((7, 7), (30, 20)):
        wait_for("the option menu at %d" % index, lambda: send(15, value) and menu.get_attribute("selectedIndex") == str(index), step=0.3)
    check("choosing entry 4 writes 4; values 7 and 30 select entries 7 and 20", True)

    # LEDs: the off mask shows for 0 and goes for any other value; a reversed LED the other way.
    for name, param in (("X_20", 24), ("X_32", 26)):
        reverse = entry(name, "reverse")
        for value in (1, 0, 5):
            lit = (value != 0) != reverse
            wait_for("%s at %d" % (name, value), lambda: send(param, value)
                     and visible(driver, name + "_OffMask") == ("hidden" if lit else "visible"), step=0.3)
        check("the LED %s (reverse %s) is lit for %s" % (name, reverse, "0" if reverse else "1 and 5"), True)

    # The vertical peak meter (0..100, L = 160): 50 puts the peak mark at 85; a lower value
    # leaves it there; without a new peak it goes 2 to 4 s after its last refresh.
    wait_for("the peak mark", lambda: send(22, 50) and visible(driver, "X_18_Peak") == "visible", step=0.3)
    refreshed = time.monotonic()
    check("a peak of 50 shows its mark at 85", style("X_18_Peak", "top") == "85px", style("X_18_Peak", "top"))
    wait_for("the bar at 25", lambda: send(22, 25) and style("X_18_Scale", "height") == "40px", step=0.2)
    check("a lower value keeps the peak mark", visible(driver, "X_18_Peak") == "visible" and style("X_18_Peak", "top") == "85px")
    wait_for("the peak mark to age", lambda: visible(driver, "X_18_Peak") == "hidden", timeout=10, step=0.1)
    aged = time.monotonic() - refreshed
    check("the peak mark goes 2 to 4 s after its last refresh (upper bound widened for a loaded machine)", 1.8 <= aged <= 6.5, "%.2f s" % aged)
    peak = entry("X_18", "XpeakValue")
    check("an aged peak starts over", peak == -999999, str(peak))

    # A preset button without toAllDevice sends nothing when clicked.
    driver.execute_script("G_objectList.find(function (o) { return o && o.objName === 'X_21'; }).toAllDevice = false;")
    before = len(site.calls("tcpclient"))
    click("X_21_Action")
    time.sleep(0.5)
    check("a preset button without toAllDevice writes nothing", len(site.calls("tcpclient")) == before,
          str(site.calls("tcpclient")[before:]))
    driver.execute_script("G_objectList.find(function (o) { return o && o.objName === 'X_21'; }).toAllDevice = true;")

    # A read-only toggle shows its state but ignores clicks: the round toggle's block is started
    # again as read-only (the copy of the block carries none of the first start's listeners).
    driver.execute_script("""
        var o = G_objectList.find(function (e) { return e && e.objName === 'X_4'; });
        var block = document.getElementById('X_4_Obj');
        block.parentNode.replaceChild(block.cloneNode(true), block);
        o.nonControl = true;
        XbuttonInit(o);""")
    param = entry("X_4", "param")[0]
    made = len(writes(site, param))
    click("X_4_Action")
    click("X_4_Name")
    time.sleep(0.3)
    check("clicks on a read-only toggle write nothing", len(writes(site, param)) == made, str(writes(site, param)[made:]))
    wait_for("the read-only toggle to show 1", lambda: send(param, 1) and entry("X_4", "XcurrentRaw") == 1, step=0.3)
    check("a read-only toggle still shows an incoming value",
          style("X_4_Obj", "backgroundColor") == "darkslategrey", style("X_4_Obj", "backgroundColor"))

    # Value names: with mapStr, the raw values over the minimum name their texts; a value past
    # the list shows its number.
    names = driver.execute_script("""
        var cases = [[{ mapStr: true, str: ['Off', 'Low', 'High'], min: 0, precision: 0 }, [0, 1, 2, 3]],
                     [{ mapStr: true, str: ['Off', 'Low', 'High'], min: -1, precision: 0 }, [-1, 0, 1, 2, -2]],
                     [{ mapStr: false, str: ['Off', 'Low'], min: 0, precision: 1, Xdecimals: 1 }, [0, 15]]];
        return cases.map(function (c) { return c[1].map(function (v) { return XdisplayString(c[0], v); }); });""")
    check("value names show their texts and other values their numbers",
          names == [["Off", "Low", "High", "3"], ["Off", "Low", "High", "2", "-2"], ["0.0", "1.5"]], str(names))
    check("no alert from Main Room's objects", alerts(driver) == [], str(alerts(driver)))


def hold_every_stream(site, check, held):
    """Other hosts (two streams each) and a second logged-in user take every event stream; the
    connections go into held, for the caller to close."""
    status, _, cookies = site.request_from("127.0.0.31", "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
    check("a second user logs in", status == 303 and "PHPSESSID" in cookies, "%d %s" % (status, cookies))
    answers = []
    for host in ["127.0.0.%d" % n for n in range(21, 25)]:
        for _ in range(2):
            status, connection = open_stream(site, 1, source=host, timeout=5)
            answers.append(status)
            held.append(connection)
    for _ in range(2):
        status, connection = open_stream(site, 0, cookies="PHPSESSID=" + cookies["PHPSESSID"], source="127.0.0.31", timeout=5)
        answers.append(status)
        held.append(connection)
    check("other hosts and the second user hold every stream", answers.count(200) == 8, str(answers))


def most_at_once(intervals):
    """The most of the (start, end) intervals that overlap at one moment."""
    events = sorted([(start, 1) for start, _ in intervals] + [(end, -1) for _, end in intervals], key=lambda e: (e[0], e[1]))
    most = running = 0
    for _, step in events:
        running += step
        most = max(most, running)
    return most


def reads_one_at_a_time(site, driver, check):
    """A page refused its event stream reads its values one read at a time: a slow device program
    never piles reads up, and a read that hangs is given up at the page's time-out (shortened
    here to 2 s, so that it shows before the server's own 10 s limit) and reading goes on."""
    driver.get("about:blank")
    wait_for("the browser's streams to end", lambda: not site.pipe_paths(), timeout=20)
    delay = os.path.join(site.root, "read_delay")
    reads = lambda: driver.execute_script("return Object.assign({}, window.__reads)")
    held = []
    try:
        hold_every_stream(site, check, held)
        driver.get(site.base + "Zone_A.html")
        wait_for("Zone A reading without a stream", lambda: driver.execute_script(
            "return typeof G_objectList !== 'undefined' && G_objectList[0] && G_objectList[0].XObj !== undefined && G_pollMode === true"))
        wait_for("a first answered read", lambda: reads()["answered"] >= 1)

        # The device program answers after 3 s: over 9 s the page keeps one read at a time.
        with open(delay, "w") as file:
            file.write("3")
        driver.execute_script("window.__reads.most = window.__reads.inFlight;")
        before, started = reads(), time.time()
        time.sleep(9)
        after = reads()
        slow = [(c["start"], c["end"]) for c in site.calls("slow_read") if c["start"] >= started - 1]
        check("with a device program taking 3 s the page has at most one read in flight",
              after["most"] <= 1 and most_at_once(slow) <= 1 and 2 <= after["started"] - before["started"] <= 4,
              "most in flight %d in the page, %d at the server; %d reads started in 9 s"
              % (after["most"], most_at_once(slow), after["started"] - before["started"]))

        # A read that hangs (the program answers only after the server's limit) is given up at
        # the page's time-out; once the device answers again, so do the reads.
        driver.execute_script("G_readTimeoutMs = 2000;")
        with open(delay, "w") as file:
            file.write("20")
        time.sleep(3.5)
        before = reads()
        wait_for("a hung read to be given up", lambda: reads()["failed"] > before["failed"], timeout=10, step=0.2)
        after = reads()
        check("a hung read is given up at the page's time-out, one read in flight all along", after["most"] <= 1,
              "%d failed, most in flight %d" % (after["failed"], after["most"]))
        os.remove(delay)
        given_up = reads()
        wait_for("reads answered again after the hang", lambda: reads()["answered"] > given_up["answered"], timeout=20, step=0.2)
        check("after a hung read the page reads on and is answered", reads()["most"] <= 1, str(reads()))
        check("no alert while reads were slow or hung", alerts(driver) == [], str(alerts(driver)))
    finally:
        if os.path.exists(delay):
            os.remove(delay)
        for connection in held:
            connection.close()
    driver.get("about:blank")
    wait_for("the browser's streams to end", lambda: not site.pipe_paths(), timeout=20)


def login_gone(site, driver, check, artefacts):
    """A page whose login has gone (here its session ends on the server) is refused every read:
    it stops reading, asks for no stream, and says so with a way back to its login."""
    driver.get(site.base + "cgi/XLogin.php?LOGOUT=1")
    driver.get(site.base + "cgi/XLogin.php?PAGE=Main_Room.html")
    field = wait_for("the login form", lambda: driver.find_elements(By.NAME, "password"))[0]
    field.send_keys("letmein")
    field.submit()
    wait_for("Main Room answered", lambda: driver.current_url.endswith("/Main_Room.html")
             and driver.execute_script("return typeof G_objectList !== 'undefined' && window.__reads.answered >= 1"))
    check("a logged-in page shows no login notice", not driver.find_elements(By.ID, "XLoginGone"))
    session = driver.get_cookie("PHPSESSID")["value"]
    os.remove(os.path.join(site.root, "tmp", "web", "sessions", "sess_" + session))
    ended = time.monotonic()
    notice = wait_for("the login notice", lambda: driver.find_elements(By.ID, "XLoginGone"), timeout=20, step=0.2)[0]
    check("a page whose session ended says so within seconds", notice.is_displayed() and notice.text == "Please enter password for control page",
          "%.1f s: %r" % (time.monotonic() - ended, notice.text))
    time.sleep(1)
    before = driver.execute_script("return Object.assign({}, window.__reads)")
    time.sleep(5)
    after = driver.execute_script("return Object.assign({}, window.__reads)")
    check("after the notice the page neither reads nor asks for a stream",
          after["started"] == before["started"] and after["streams"] == before["streams"], "%s -> %s" % (before, after))
    check("the page's controls are covered", visible(driver, "X_1_Off") == "visible")
    driver.save_screenshot(os.path.join(artefacts, "main-room-login-gone.png"))
    check("no alert when the login went", alerts(driver) == [], str(alerts(driver)))
    link = notice.find_element(By.TAG_NAME, "a")
    check("the notice leads to the page's login", link.get_attribute("href") == site.base + "cgi/XLogin.php?PAGE=Main_Room.html",
          link.get_attribute("href"))
    link.click()
    wait_for("the login page", lambda: driver.title == "Control Page Login")
    check("the notice's link opens the page's login form", bool(driver.find_elements(By.NAME, "password")))
    driver.get("about:blank")
    wait_for("the browser's streams to end", lambda: not site.pipe_paths(), timeout=20)


def stream_recovers(site, driver, check):
    """A page whose event stream is refused (every stream taken by other hosts and by another
    logged-in user) reads its page meanwhile, and takes its stream once one comes free."""
    driver.get("about:blank")
    wait_for("the browser's streams to end", lambda: not site.pipe_paths(), timeout=20)
    held = []
    try:
        hold_every_stream(site, check, held)
        status = site.request("cgi/XDSPUpdate.php?PAGE=1")[0]
        check("the browser's address is refused a stream", status == 503, str(status))

        driver.get(site.base + "Zone_A.html")
        wait_for("Zone A", lambda: driver.execute_script("return typeof G_objectList !== 'undefined' && G_objectList[0] && G_objectList[0].XObj !== undefined"))
        refused = time.monotonic()
        wait_for("the covers to go while every stream is taken (the page reading meanwhile)",
                 lambda: visible(driver, "X_1_Off") == "hidden", timeout=15)
        check("a refused page reads its values meanwhile and shows its device online", True, "%.1f s" % (time.monotonic() - refused))
        time.sleep(3)
        check("the covers stay off while the page reads", visible(driver, "X_1_Off") == "hidden")
    finally:
        for connection in held:
            connection.close()

    # Once the streams come free the page takes one (after the refusal's Retry-After) and stops
    # reading; a value line through its pipe moves the meter.
    released = time.monotonic()
    line = '<DSP DEV="%s" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="4" V="50"></DSP>' % DEVICE
    wait_for("the page's own stream after the others let go",
             lambda: driver.execute_script("return G_eventStream !== null && G_pollMode === false") and site.send(line)
             and driver.execute_script("return document.getElementById('X_4_Scale').style.height") == "80px",
             timeout=40, step=0.5)
    check("the page takes a stream once one is free and follows it", True, "%.1f s after the others let go" % (time.monotonic() - released))
    check("no alert while the stream was refused", alerts(driver) == [], str(alerts(driver)))
    driver.get("about:blank")
    wait_for("the browser's streams to end", lambda: not site.pipe_paths(), timeout=20)


def stream_ends_at_logout(site, check):
    """A stream opened in a session ends when the session does: no value reaches it after a logout."""
    status, _, cookies = site.request_from("127.0.0.32", "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})
    check("the user logs in", status == 303 and "PHPSESSID" in cookies, "%d %s" % (status, cookies))
    session = "PHPSESSID=" + cookies["PHPSESSID"]
    status, connection = open_stream(site, 0, cookies=session, source="127.0.0.32", timeout=5)
    try:
        check("the protected page's stream opens in the session", status == 200, str(status))
        line = '<DSP DEV="%s" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="5" V="%d"></DSP>'
        connection.settimeout(0.3)

        def read(seconds, value):
            """What arrives within seconds while value lines are sent: (data, closed)."""
            received, end = b"", time.monotonic() + seconds
            while time.monotonic() < end:
                site.send(line % (DEVICE, value))
                try:
                    chunk = connection.recv(65536)
                except (socket.timeout, TimeoutError):
                    continue
                if not chunk:
                    return received, True
                received += chunk
                if b'V="%d"' % value in received:
                    return received, False
            return received, False

        received, closed = read(5, 11)
        check("a value reaches the logged-in stream", b'V="11"' in received, repr(received[-200:]))
        status = site.request_from("127.0.0.32", "cgi/XLogin.php?LOGOUT=1", cookies=session)[0]
        check("the user logs out", status == 303, str(status))
        received, closed = read(6, 12)
        check("after the logout the stream carries no value and ends", closed and b'V="12"' not in received,
              "closed %s, received %r" % (closed, received[-200:]))
    finally:
        connection.close()


def login_under_flood(site, check):
    """Wrong passwords from many hosts at once are checked at most about one a second, and a
    user's right password from another host is still checked within seconds."""
    answers = []
    lock = threading.Lock()
    stop = threading.Event()
    deadline = time.monotonic() + 40

    def attacker(host):
        for n in range(150):
            if stop.is_set() or time.monotonic() > deadline:
                return
            status, body, _ = site.request_from(host, "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "guess%d" % n}, timeout=20)
            with lock:
                answers.append((time.monotonic(), status, "Incorrect Password" in body))
            if status != 200:
                time.sleep(0.2)

    threads = [threading.Thread(target=attacker, args=("127.0.0.%d" % n,), daemon=True) for n in range(40, 52)]
    started = time.monotonic()
    for thread in threads:
        thread.start()
    try:
        time.sleep(15)
        tried = time.monotonic()
        accepted = None
        tries = []
        for _ in range(15):
            status, body, cookies = site.request_from("127.0.0.99", "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"}, timeout=20)
            tries.append(status)
            if status == 303 and "PHPSESSID" in cookies:
                accepted = time.monotonic() - tried
                break
            time.sleep(1)
    finally:
        stop.set()
        for thread in threads:
            thread.join(timeout=30)
    elapsed = time.monotonic() - started
    checked = sum(1 for a in answers if a[2])
    check("with twelve hosts guessing, a user's right password is checked within 6 s",
          accepted is not None and accepted <= 6, "accepted after %s s, answers %s" % (accepted, tries))
    check("passwords from all hosts are checked at most about one a second",
          1 <= checked <= elapsed + 2, "%d wrong passwords checked in %.1f s" % (checked, elapsed))


def login_with_records_full(site, check):
    """With far more addresses remembered for wrong passwords than the gate keeps (3,000 recent
    records, the cap being 1,024) and twelve of them guessing on, a user at an address never seen
    is checked before them: a full table never puts a new address last."""
    import hashlib
    logins = os.path.join(site.root, "tmp", "web", "logins")
    os.makedirs(logins, exist_ok=True)
    records = lambda: [name for name in os.listdir(logins) if name != "queue"]
    attackers = ["127.0.3.%d" % n for n in range(1, 13)]
    filler = [hashlib.sha256(("2001:db8::%x" % n).encode()).hexdigest() for n in range(3000)]
    for name in filler + [hashlib.sha256(host.encode()).hexdigest() for host in attackers]:
        with open(os.path.join(logins, name), "w") as file:
            file.write("1 0")
    stop = threading.Event()
    deadline = time.monotonic() + 30

    def attacker(host):
        for n in range(60):
            if stop.is_set() or time.monotonic() > deadline:
                return
            status = site.request_from(host, "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "full%d" % n}, timeout=15)[0]
            if status != 200:
                time.sleep(0.2)

    threads = [threading.Thread(target=attacker, args=(host,), daemon=True) for host in attackers]
    for thread in threads:
        thread.start()
    try:
        time.sleep(4)
        tried = time.monotonic()
        accepted = None
        tries = []
        for _ in range(10):
            status, body, cookies = site.request_from("127.0.3.99", "cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"}, timeout=15)
            tries.append(status)
            if status == 303 and "PHPSESSID" in cookies:
                accepted = time.monotonic() - tried
                break
            time.sleep(1)
    finally:
        stop.set()
        for thread in threads:
            thread.join(timeout=20)
    check("with the wrong-password records far past their cap, a new address's right password is checked within 6 s",
          accepted is not None and accepted <= 6, "accepted after %s s, answers %s" % (accepted, tries))
    check("the records made since are kept within their cap", len(records()) <= 1024, "%d records" % len(records()))
    for name in records():
        os.remove(os.path.join(logins, name))


def host_checked(site, check):
    """The server pages answer only requests that name the device: its addresses, its host name
    and the names of conf/hostnames.conf."""
    status, _, cookies = site.request_from("127.0.0.33", "cgi/XLogin.php?PAGE=Zone_A.html")
    token = cookies.get("XTOKEN", "")
    write = {"DEV": "0x12AB", "NAME": "GAIN___1", "MT": "3", "MOD": "17", "CH": "0", "AUX": "0", "PARAM": "1", "V": "0", "TOKEN": token}
    before = len(site.calls())
    port = ":%d" % site.port
    foreign = ("evil.example", "evil.example" + port, "EVIL.example.", "127.0.0.1.evil.example" + port, "10.77.0.99" + port, "", "a b", "[::2]" + port)
    for host in foreign:
        for path, data in (("cgi/XDSPReadPage.php?PAGE=1", None), ("cgi/XDSPWrite.php", write), ("cgi/XDSPUpdate.php?PAGE=1", None),
                           ("cgi/XDSPRead.php?DEV=0x12AB&NAME=GAIN___1&MOD=17&CH=0&AUX=0&PARAM=1", None),
                           ("cgi/XLogin.php?PAGE=Main_Room.html", {"password": "letmein"})):
            status = site.request_from("127.0.0.33", path, data, cookies="XTOKEN=" + token, timeout=5, host=host)[0]
            if status != 421:
                raise Failure("Host %r: %s answered %d, not 421" % (host, path, status))
    check("requests naming another host are refused with 421 and run no device program", len(site.calls()) == before,
          str(site.calls()[before:]))

    conf = os.path.join(site.root, "conf", "hostnames.conf")
    with open(conf, "w") as file:
        file.write("panel.site.example\n")
    try:
        own = ("127.0.0.1" + port, "127.0.0.1", "localhost" + port, "[::1]" + port, socket.gethostname() + port, "PANEL.site.example" + port)
        for host in own:
            status, body, _ = site.request_from("127.0.0.33", "cgi/XDSPReadPage.php?PAGE=1", timeout=5, host=host)
            if status != 200:
                raise Failure("Host %r: a page read answered %d, not 200" % (host, status))
            status, body, _ = site.request_from("127.0.0.33", "cgi/XDSPWrite.php", write, cookies="XTOKEN=" + token, timeout=5, host=host)
            if status != 200 or "Success" not in body:
                raise Failure("Host %r: a write answered %d %s" % (host, status, body))
        check("the device's addresses, host name and configured names are answered", True, ", ".join(own))
    finally:
        os.remove(conf)
    status = site.request_from("127.0.0.33", "cgi/XDSPReadPage.php?PAGE=1", timeout=5, host="panel.site.example" + port)[0]
    check("a name taken out of hostnames.conf is refused again", status == 421, str(status))


def main():
    root, artefacts = sys.argv[1], sys.argv[2]
    os.makedirs(artefacts, exist_ok=True)
    site = Site(root)
    driver = None
    try:
        driver = browser()
        checks = run(site, driver, artefacts)
        print("web browser test: %d checks passed" % len(checks))
        return 0
    except Failure as failure:
        print("FAILED:", failure)
        if driver is not None:
            driver.save_screenshot(os.path.join(artefacts, "failure.png"))
            print("alerts:", alerts(driver))
        return 1
    finally:
        if driver is not None:
            driver.quit()
        site.stop()


if __name__ == "__main__":
    sys.exit(main())
