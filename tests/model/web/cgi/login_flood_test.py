#!/usr/bin/python3
"""The page gate against a LAN host with endless fresh addresses, through PHP's own server.

Usage: login_flood_test.py SOURCE_DIR

Serves a two-page site (Main_Room.html, password "letmein"; Zone_A.html, password "zone") with
the server pages of SOURCE_DIR/resources/web/cgi on 127.0.0.1 (twelve workers), and plays the
hosts of the LAN by loopback source addresses (127.x.y.z): twelve attacker connections send wrong
passwords, each from the next of 1,100 (then 250) addresses never seen, round and round. A
browser that entered the page before (it carries its known-browser cookie) must get in within a
few seconds; a stolen cookie buys its few wrong passwords and no more; a forged or altered one
none; the records and the queue file stay bounded. A browser new to the device is measured, not
checked: it waits in the fair queue with the attacker's addresses. Run inside
scripts/isolated-net; every loop and wait is bounded.
"""
import hashlib
import http.client
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

ROUNDS = 100000     # as the program writes them
WORKERS = 12
FAILURES = []


def check(name, ok, detail=""):
    print("%s - %s%s" % ("ok" if ok else "FAILED", name, " (%s)" % detail if detail else ""), flush=True)
    if not ok:
        FAILURES.append(name)


def password_record(name, index, password):
    salt = os.urandom(16)
    digest = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, ROUNDS, dklen=32).hex()
    return ("<PAGE>\n  <PAGE_NAME>%s</PAGE_NAME>\n  <PAGE_INDEX>%d</PAGE_INDEX>\n  <PASSWORD>pbkdf2-sha256$%d$%s$%s</PASSWORD>\n</PAGE>\n"
            % (name, index, ROUNDS, salt.hex(), digest))


class Site:
    def __init__(self, source, root):
        self.root = root
        os.makedirs(os.path.join(root, "www", "cgi"))
        os.makedirs(os.path.join(root, "conf"))
        shutil.copy(os.path.join(source, "resources", "web", "cgi", "XLogin.php"), os.path.join(root, "www", "cgi"))
        for page in ("Main_Room.html", "Zone_A.html", "index.html"):
            with open(os.path.join(root, "www", page), "w") as file:
                file.write("<!DOCTYPE html><html><body>%s</body></html>\n" % page)
        with open(os.path.join(root, "conf", "password.conf"), "w") as file:
            file.write("<PASSWORDS>\n" + password_record("Main_Room.html", 0, "letmein") + password_record("Zone_A.html", 1, "zone")
                       + "</PASSWORDS>\n")
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.server = subprocess.Popen(["php", "-S", "127.0.0.1:%d" % self.port, "-t", os.path.join(root, "www")],
                                       cwd=os.path.join(root, "www"), env=dict(os.environ, PHP_CLI_SERVER_WORKERS=str(WORKERS)),
                                       start_new_session=True, stdout=open(os.path.join(root, "php.log"), "w"),
                                       stderr=subprocess.STDOUT)
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.5).close()
                break
            except OSError:
                time.sleep(0.05)

    def stop(self):
        try:
            os.killpg(self.server.pid, signal.SIGTERM)
            self.server.wait(timeout=10)
        except ProcessLookupError:
            pass
        except subprocess.TimeoutExpired:
            os.killpg(self.server.pid, signal.SIGKILL)

    def state(self, store):
        folder = os.path.join(self.root, "tmp", "web", store)
        return [name for name in os.listdir(folder) if name != "queue"] if os.path.isdir(folder) else []

    def login(self, source, password, cookie=None, page="Main_Room.html", timeout=15):
        """A password posted from source: (status, checked (the answer is the wrong-password page),
        the cookies set)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout, source_address=(source, 0))
        headers = {"Content-Type": "application/x-www-form-urlencoded"}
        if cookie:
            headers["Cookie"] = "XBROWSER=" + cookie
        try:
            connection.request("POST", "/cgi/XLogin.php?PAGE=" + page, body=urllib.parse.urlencode({"password": password}), headers=headers)
            reply = connection.getresponse()
            cookies = {}
            for name, value in reply.getheaders():
                if name.lower() == "set-cookie" and "=" in value.split(";", 1)[0]:
                    pair = value.split(";", 1)[0]
                    cookies[pair.split("=", 1)[0]] = (pair.split("=", 1)[1], value)
            return reply.status, "Incorrect Password" in reply.read().decode("utf-8", "replace"), cookies
        except (socket.timeout, TimeoutError, ConnectionError):
            return 0, False, {}
        finally:
            connection.close()


class Flood:
    """Twelve connections sending wrong passwords from the given addresses in turn, until stopped
    (at most 120 s)."""

    def __init__(self, site, addresses):
        self.site, self.addresses = site, addresses
        self.stop_event = threading.Event()
        self.lock = threading.Lock()
        self.statuses = {}
        self.checked = 0
        self.next = 0
        self.largest = (0, 0)      # the queue file's largest size seen, and its most tries waiting
        self.threads = [threading.Thread(target=self.attack, daemon=True) for _ in range(WORKERS)]
        self.threads.append(threading.Thread(target=self.watch_queue, daemon=True))
        self.started = time.monotonic()
        for thread in self.threads:
            thread.start()

    def attack(self):
        deadline = time.monotonic() + 120
        while not self.stop_event.is_set() and time.monotonic() < deadline:
            with self.lock:
                source = self.addresses[self.next % len(self.addresses)]
                self.next += 1
            status, checked, _ = self.site.login(source, "guess%d" % self.next)
            with self.lock:
                self.statuses[status] = self.statuses.get(status, 0) + 1
                self.checked += 1 if checked else 0

    def watch_queue(self):
        path = os.path.join(self.site.root, "tmp", "web", "logins", "queue")
        for _ in range(1200):
            if self.stop_event.wait(0.1):
                return
            try:
                with open(path) as file:
                    text = file.read()
                waiting = len(json.loads(text).get("waiting", {}))
            except (OSError, ValueError):
                continue     # being written
            self.largest = (max(self.largest[0], len(text)), max(self.largest[1], waiting))

    def stop(self):
        self.stop_event.set()
        for thread in self.threads:
            thread.join(timeout=30)
        return time.monotonic() - self.started


def entered(reply):
    return reply[0] == 303 and "PHPSESSID" in reply[2]


def until_entered(site, source, cookie, seconds):
    """Right passwords from source until one is let in (half a second apart, bounded):
    (seconds from the first try to the one let in or None, the statuses)."""
    started = time.monotonic()
    statuses = []
    while time.monotonic() - started < seconds:
        reply = site.login(source, "letmein", cookie, timeout=seconds)
        statuses.append(reply[0])
        if entered(reply):
            return time.monotonic() - started, statuses
        time.sleep(0.5)
    return None, statuses


def flood_round(site, count, prefix, user_cookie, stolen_cookie, forged_cookies, together):
    addresses = ["%s.%d.%d" % (prefix, n // 250, n % 250 + 1) for n in range(count)]
    flood = Flood(site, addresses)
    try:
        time.sleep(3)      # the queue full of the flood's tries
        took, statuses = until_entered(site, "127.0.0.1", user_cookie, 10)
        check("%d fresh addresses: the browser that entered the page before gets in within 3 s" % count,
              took is not None and took <= 3, "let in after %s s, answers %s" % ("%.2f" % took if took is not None else "-", statuses))

        # A thief holding a copy of another browser's cookie, at an address of its own: its lane
        # checks its few wrong passwords, at once, and then no more; sent all at once, the same.
        thief = "127.0.9.%d" % (count % 200 + 1)
        if together:
            answers = [None] * 8
            def guess(n):
                answers[n] = site.login(thief, "stolen%d" % n, stolen_cookie)
            threads = [threading.Thread(target=guess, args=(n,)) for n in range(8)]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join(timeout=30)
            answers = sorted(answers, key=lambda a: not a[1])
        else:
            answers = [site.login(thief, "stolen%d" % n, stolen_cookie) for n in range(8)]
        checked = [1 if a[1] else 0 for a in answers]
        check("%d fresh addresses: a stolen cookie's wrong passwords%s are checked five times, then refused"
              % (count, " sent at once" if together else ""),
              checked == [1, 1, 1, 1, 1, 0, 0, 0] and all(a[0] in (429, 503) for a in answers[5:]),
              "checked %s, statuses %s" % (checked, [a[0] for a in answers]))

        # Without a lane a try waits in the fair queue with the flood's, which now and then lets
        # one in (the right password enters then, as it should). A lane never answers "busy" or
        # "wait": a cookie that opened one would have all ten tries checked at once.
        for what, cookie in forged_cookies:
            answers = [site.login("127.0.9.%d" % (count % 200 + 1), "letmein", cookie) for n in range(10)]
            check("%d fresh addresses: %s opens no lane" % (count, what),
                  any(a[0] in (429, 503) and not a[1] for a in answers), "statuses %s" % [a[0] for a in answers])

        # Measured only: a browser new to the device waits in the fair queue with the flood.
        took, statuses = until_entered(site, "127.0.0.3", None, 10)
        print("measured - %d fresh addresses: a browser new to the device %s (%d tries: %s)"
              % (count, "got in after %.1f s" % took if took is not None else "did not get in within 10 s", len(statuses),
                 ",".join(str(s) for s in statuses)), flush=True)
    finally:
        elapsed = flood.stop()
    print("measured - %d fresh addresses: %d attacker tries in %.1f s, %d of them checked (%s)"
          % (count, sum(flood.statuses.values()), elapsed, flood.checked,
             ", ".join("%s: %d" % item for item in sorted(flood.statuses.items()))), flush=True)
    check("%d fresh addresses: passwords from the flood are checked at most about one a second" % count,
          flood.checked <= elapsed + 2, "%d in %.1f s" % (flood.checked, elapsed))

    check("%d fresh addresses: the records and the queue file stay bounded" % count,
          len(site.state("logins")) <= 1024 and len(site.state("browsers")) <= 1024
          and 0 < flood.largest[0] < 1024 and flood.largest[1] <= 3,
          "%d address records, %d browser records, queue file at most %d bytes and %d tries"
          % (len(site.state("logins")), len(site.state("browsers")), flood.largest[0], flood.largest[1]))


def main():
    source = sys.argv[1]
    root = tempfile.mkdtemp(prefix="hv-login-flood-")
    site = Site(source, root)
    try:
        # The user's browser and two others enter the page once; a third knows only Zone A's
        # password. The cookie is kept for 90 days, HttpOnly and SameSite=Strict (no Secure over
        # plain http).
        status, _, cookies = site.login("127.0.0.1", "letmein")
        cookie, attributes = cookies.get("XBROWSER", ("", ""))
        check("a right password hands a known-browser cookie", status == 303 and cookie != ""
              and all(a in attributes for a in ("HttpOnly", "SameSite=Strict", "path=/", "Max-Age=7776000"))
              and "secure" not in attributes.lower(), attributes)
        victims = [site.login("127.0.0.%d" % n, "letmein")[2].get("XBROWSER", ("",))[0] for n in (2, 5)]
        zone_only = site.login("127.0.0.4", "zone", page="Zone_A.html")[2].get("XBROWSER", ("",))[0]
        fields = cookie.split(".") if cookie.count(".") == 3 else ["0" * 32, "0", "0", "0" * 64]
        forged = [("an altered cookie", ".".join(fields[:3] + [fields[3][:-1] + ("0" if fields[3][-1] != "0" else "1")])),
                  ("a cookie of another page", zone_only),
                  ("a cookie made up", "%s.%d.0.%s" % ("ab" * 16, int(time.time()), "cd" * 32))]

        flood_round(site, 1100, "127.1", cookie, victims[0], forged, False)
        flood_round(site, 250, "127.2", cookie, victims[1], [], True)
    finally:
        site.stop()
        shutil.rmtree(root, ignore_errors=True)
    print("login flood test: %d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
