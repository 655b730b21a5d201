#!/usr/bin/python3
"""Sessions against an insider who knows one page's password, through PHP's own server.

Usage: login_sessions_test.py SOURCE_DIR

Serves the two-page site of login_flood_test.py (Main_Room.html, password "letmein"; Zone_A.html,
password "zone") with the event page, one parameter on Main Room and the pipe folder. A Main Room
user keeps its event stream open. An insider who knows only Zone A's password takes four Zone A
cookies through the queue and sends right passwords through their lanes (twelve connections, no
session cookie, at least 540 tries and 10 s): the user's session and stream must stay, each insider browser holds one
session, and the lanes take their tries at their pace (a few at once, then one a second per
cookie). Then with the session folder full of sessions in use (the user's the longest idle, as a
page with its stream open is heard once a minute) a new browser's login waits and pushes no one
out, a known browser's login replaces its own session, and once a session expires the new browser
gets in. Run inside scripts/isolated-net; every loop and wait is bounded.
"""
import http.client
import os
import shutil
import socket
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_flood_test import FAILURES, Site, check, entered  # noqa: E402

SESSION_SECONDS = 1800
SESSION_MAX = 500
INSIDER_COOKIES = 4
BURST_TRIES = 540
VALUE = '<DSP DEV="0x12AB" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="5" V="%d"></DSP>'


class StreamSite(Site):
    """The site with Main Room's event stream: the event page, the pages' object lists, one
    parameter on page 0 and the device's pipe folder."""

    def __init__(self, source, root):
        super().__init__(source, root)
        shutil.copy(os.path.join(source, "resources", "web", "cgi", "XDSPUpdate.php"), os.path.join(root, "www", "cgi"))
        os.makedirs(os.path.join(root, "www", "javascript"))
        for page in (0, 1):
            with open(os.path.join(root, "www", "javascript", "XObjectList_%d.js" % page), "w") as file:
                file.write("var G_pageIndex = %d;\n" % page)
        with open(os.path.join(root, "conf", "webserver.conf"), "w") as file:
            file.write('<DSP DEV="0x12AB" NAME="GAIN___1" MT="3" MOD="17" CH="0" AUX="0" PARAM="5" PAGE="0" ></DSP>\n')
        self.pipes = os.path.join(root, "tmp", "pipe")
        os.makedirs(self.pipes)
        self.sessions = os.path.join(root, "tmp", "web", "sessions")

    def send(self, line):
        """Writes one line into every open event pipe, as the device does."""
        for name in os.listdir(self.pipes):
            try:
                descriptor = os.open(os.path.join(self.pipes, name), os.O_WRONLY | os.O_NONBLOCK)
            except OSError:
                continue
            try:
                os.write(descriptor, (line + "\n").encode())
            finally:
                os.close(descriptor)

    def session_files(self):
        return [name for name in os.listdir(self.sessions) if name.startswith("sess_")] if os.path.isdir(self.sessions) else []

    def post(self, source, page, password, cookies=""):
        """A password posted with the given Cookie header: (status, Retry-After, the cookies set)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=20, source_address=(source, 0))
        headers = {"Content-Type": "application/x-www-form-urlencoded"}
        if cookies:
            headers["Cookie"] = cookies
        try:
            connection.request("POST", "/cgi/XLogin.php?PAGE=" + page, body=urllib.parse.urlencode({"password": password}), headers=headers)
            reply = connection.getresponse()
            reply.read()
            set_cookies = dict(value.split(";", 1)[0].split("=", 1) for name, value in reply.getheaders()
                               if name.lower() == "set-cookie" and "=" in value.split(";", 1)[0])
            return reply.status, reply.getheader("Retry-After"), set_cookies
        except (OSError, http.client.HTTPException):
            return 0, None, {}
        finally:
            connection.close()

    def gate(self, source, page, cookies):
        """The gate asked for a page with the given Cookie header: its status (303 once entered)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=20, source_address=(source, 0))
        try:
            connection.request("GET", "/cgi/XLogin.php?PAGE=" + page, headers={"Cookie": cookies})
            reply = connection.getresponse()
            reply.read()
            return reply.status
        except (OSError, http.client.HTTPException):
            return 0
        finally:
            connection.close()


class Stream:
    """Page 0's event stream held open in a session, from a host of the LAN."""

    def __init__(self, site, session, source):
        self.site = site
        self.socket = socket.create_connection(("127.0.0.1", site.port), timeout=10, source_address=(source, 0))
        self.socket.sendall(("GET /cgi/XDSPUpdate.php?PAGE=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                             "Cookie: PHPSESSID=%s\r\n\r\n" % session).encode())
        received = b""
        while b": open" not in received and len(received) < 65536:
            try:
                chunk = self.socket.recv(4096)
            except OSError:
                break
            if not chunk:
                break
            received += chunk
        self.open = received.startswith(b"HTTP/1.1 200") and b": open" in received

    def carries(self, value):
        """True when a value line sent into the pipes arrives within 5 s."""
        self.socket.settimeout(0.3)
        received, end = b"", time.monotonic() + 5
        while time.monotonic() < end:
            self.site.send(VALUE % value)
            try:
                chunk = self.socket.recv(65536)
            except (socket.timeout, TimeoutError):
                continue
            except OSError:
                return False
            if not chunk:
                return False
            received += chunk
            if b'V="%d"' % value in received:
                return True
        return False

    def close(self):
        self.socket.close()


def burst(site, cookies):
    """Starts twelve connections sending Zone A's right password through the insider's lanes, the
    cookies in turn, no session cookie: at least BURST_TRIES tries and for at least 10 s (at most
    20,000 tries and 60 s). Answers the threads, when they started and the statuses (filled in as
    the answers come) once the burst has run for 3 s."""
    lock = threading.Lock()
    statuses = []
    started = time.monotonic()

    def insider():
        while time.monotonic() < started + 60:
            with lock:
                if len(statuses) >= 20000 or (len(statuses) >= BURST_TRIES and time.monotonic() >= started + 10):
                    return
                n = len(statuses)
                statuses.append(None)
            statuses[n] = site.post("127.0.0.%d" % (n % INSIDER_COOKIES + 4), "Zone_A.html", "zone",
                                    "XBROWSER=" + cookies[n % INSIDER_COOKIES])[0]

    threads = [threading.Thread(target=insider, daemon=True) for _ in range(12)]
    for thread in threads:
        thread.start()
    time.sleep(3)
    return threads, started, statuses


def main():
    source = sys.argv[1]
    root = tempfile.mkdtemp(prefix="hv-login-sessions-")
    site = StreamSite(source, root)
    streams = []
    try:
        # The Main Room user, with its page's stream open; another browser that entered Main Room.
        status, _, cookies = site.post("127.0.0.1", "Main_Room.html", "letmein")
        user = cookies.get("PHPSESSID", "")
        stream = Stream(site, user, "127.0.0.1")
        streams.append(stream)
        check("the Main Room user logs in and its page's stream opens", status == 303 and user and stream.open and stream.carries(1),
              "%d, stream %s" % (status, stream.open))
        other = site.post("127.0.0.2", "Main_Room.html", "letmein")[2].get("XBROWSER", "")

        # The insider takes four Zone A cookies through the queue.
        insider = []
        for n in range(INSIDER_COOKIES):
            insider.append(site.post("127.0.0.%d" % (n + 4), "Zone_A.html", "zone")[2].get("XBROWSER", ""))
        check("the insider holds four Zone A cookies", len(set(c.split(".")[0] for c in insider if c)) == INSIDER_COOKIES, str(insider))

        threads, started, statuses = burst(site, insider)
        tried = time.monotonic()
        status = site.post("127.0.0.2", "Main_Room.html", "letmein", "XBROWSER=" + other)[0]
        took = time.monotonic() - tried
        for thread in threads:
            thread.join(timeout=70)
        elapsed = time.monotonic() - started
        let_in = statuses.count(303)
        print("measured - %d insider tries in %.1f s: %s; another known browser let in after %.2f s"
              % (len(statuses), elapsed, ", ".join("%s: %d" % (s, statuses.count(s)) for s in sorted(set(statuses), key=str)), took),
              flush=True)
        check("during the burst another known browser gets in within 3 s", status == 303 and took <= 3, "%d after %.2f s" % (status, took))
        check("the insider's lanes take their tries at their pace (a few at once, then one a second per cookie)",
              0 < let_in <= INSIDER_COOKIES * (5 + elapsed + 1) and statuses.count(429) > 0,
              "%d let in in %.1f s" % (let_in, elapsed))
        check("each browser holds one session", len(site.session_files()) <= 2 + INSIDER_COOKIES, "%d sessions" % len(site.session_files()))
        check("the burst keeps the user's session (its page is not asked for the password again)",
              os.path.exists(os.path.join(site.sessions, "sess_" + user)) and site.gate("127.0.0.1", "Main_Room.html", "PHPSESSID=" + user) == 303)
        check("the burst keeps the user's stream", stream.carries(2))
        stream.close()

        # The folder full of sessions in use, a user's the longest idle: its page's stream was
        # last heard 59 s ago (a stream refreshes its session once a minute).
        user = site.post("127.0.0.3", "Main_Room.html", "letmein")[2].get("PHPSESSID", "")
        stream = Stream(site, user, "127.0.0.3")
        streams.append(stream)
        check("a Main Room user logs in and its page's stream opens", user and stream.open and stream.carries(3))
        now = time.time()
        os.utime(os.path.join(site.sessions, "sess_" + user), (now - 59, now - 59))
        fill = max(1, SESSION_MAX - len(site.session_files()))
        for n in range(fill):
            path = os.path.join(site.sessions, "sess_inuse%03d" % n)
            with open(path, "w") as file:
                file.write('token|s:32:"%032x";entered|a:1:{i:0;b:1;}' % n)
            os.utime(path, (now - 30 + n * 29.0 / fill, now - 30 + n * 29.0 / fill))
        before = sorted(site.session_files())
        status, retry, cookies = site.post("127.0.0.8", "Main_Room.html", "letmein")
        check("with every place taken by sessions in use, a new browser's login waits (503, Retry-After)",
              status == 503 and retry is not None and 1 <= int(retry) <= 300 and "PHPSESSID" not in cookies, "%d, Retry-After %s" % (status, retry))
        check("and pushes no session out", sorted(site.session_files()) == before,
              "gone: %s" % sorted(set(before) - set(site.session_files()))[:5])
        newcomer = cookies.get("XBROWSER", "")

        replaced = (0, None, {})
        for _ in range(20):
            replaced = site.post("127.0.0.4", "Zone_A.html", "zone", "XBROWSER=" + insider[0])
            if replaced[0] != 429:
                break
            time.sleep(0.5)
        check("a known browser's login replaces its own session, the folder full", entered((replaced[0], False, replaced[2]))
              and len(site.session_files()) == SESSION_MAX, "%d, %d sessions" % (replaced[0], len(site.session_files())))
        check("the user's session and stream stay", site.gate("127.0.0.3", "Main_Room.html", "PHPSESSID=" + user) == 303 and stream.carries(4))

        expired = os.path.join(site.sessions, "sess_inuse%03d" % (fill - 1))
        if os.path.exists(expired):
            os.utime(expired, (now - SESSION_SECONDS - 60, now - SESSION_SECONDS - 60))
        status = site.post("127.0.0.8", "Main_Room.html", "letmein", "XBROWSER=" + newcomer)[0]
        check("once a session expires the new browser gets in", status == 303 and not os.path.exists(expired), str(status))
    finally:
        for stream in streams:
            stream.close()
        site.stop()
        shutil.rmtree(root, ignore_errors=True)
    print("login sessions test: %d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
