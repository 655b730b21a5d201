#!/usr/bin/python3
"""One page's password never keeps another page's users out of the gate, through PHP's own server.

Usage: login_pages_test.py SOURCE_DIR pace|places

Serves the two-page site of login_flood_test.py (Main_Room.html, password "letmein"; Zone_A.html,
password "zone").

pace: a Main Room user logs in and out, keeping its known-browser cookie. Someone with a copy of
that cookie and only Zone A's password enters Zone A through the queue (the copy keeps the user's
id) and then sends Zone A's right password through that id's lane, at 3 and then 20 a second.
Meanwhile the user tries Main Room once every two seconds, logging out after each: every single
try must be let in at once (no retrying). Then the copy sends wrong passwords for both pages as
fast: the id's lanes check five of them in all, and the user, whose cookie is then locked, is let
in through the queue under a new id.

places: the session folder holds 248 Main Room sessions of other users, and an insider who knows
only Zone A's password fills Zone A's share of the places (planted as the gate tags them, the last
three through the queue). Its next Zone A logins wait (503, Retry-After) and push no session out,
while its own known browser still replaces its session; a Main Room user who logged out and a
browser new to the device get in, after which the folder is full and a further login waits. Run
inside scripts/isolated-net; every loop and wait is bounded.
"""
import http.client
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_flood_test import FAILURES, Site, check, entered  # noqa: E402

SESSION_MAX = 500
PAGE_SESSION_MAX = 250
BROWSER_FAILURES = 5
USER_TRIES = 5


def cookie_of(reply, name="XBROWSER"):
    return reply[2].get(name, ("",))[0]


def fields(cookie):
    """A known-browser cookie's id and pages: ("", "") when it is none."""
    parts = cookie.split(".")
    return (parts[0], parts[2]) if len(parts) == 4 else ("", "")


def logout(site, source, session):
    connection = http.client.HTTPConnection("127.0.0.1", site.port, timeout=15, source_address=(source, 0))
    try:
        connection.request("GET", "/cgi/XLogin.php?LOGOUT=1", headers={"Cookie": "PHPSESSID=" + session})
        reply = connection.getresponse()
        reply.read()
        return reply.status
    except (OSError, http.client.HTTPException):
        return 0
    finally:
        connection.close()


def refused(site, source, page, password):
    """A password posted without cookies: (status, Retry-After or 0, the page's text)."""
    connection = http.client.HTTPConnection("127.0.0.1", site.port, timeout=15, source_address=(source, 0))
    try:
        connection.request("POST", "/cgi/XLogin.php?PAGE=" + page, body=urllib.parse.urlencode({"password": password}),
                           headers={"Content-Type": "application/x-www-form-urlencoded"})
        reply = connection.getresponse()
        return reply.status, int(reply.getheader("Retry-After") or 0), reply.read().decode("utf-8", "replace")
    except (OSError, http.client.HTTPException, ValueError):
        return 0, 0, ""
    finally:
        connection.close()


def sessions_folder(site):
    return os.path.join(site.root, "tmp", "web", "sessions")


def session_files(site):
    folder = sessions_folder(site)
    return sorted(name for name in os.listdir(folder) if name.startswith("sess_")) if os.path.isdir(folder) else []


def browser_record(site, browser):
    """The words of a cookie id's record in the gate's store ([] when there is none)."""
    try:
        with open(os.path.join(site.root, "tmp", "web", "browsers", browser)) as file:
            return file.read().split()
    except OSError:
        return []


class Copy:
    """Tries sent with a copy of a cookie at a steady rate from four connections, until stopped
    (at most 60 s): the statuses of its answers."""

    def __init__(self, site, source, page, password, cookie, rate):
        self.site, self.source, self.page, self.password, self.cookie, self.rate = site, source, page, password, cookie, rate
        self.stop_event = threading.Event()
        self.lock = threading.Lock()
        self.statuses = []
        self.next = 0
        self.started = time.monotonic()
        self.threads = [threading.Thread(target=self.send, daemon=True) for _ in range(4)]
        for thread in self.threads:
            thread.start()

    def send(self):
        while not self.stop_event.is_set() and time.monotonic() < self.started + 60:
            with self.lock:
                when = self.started + self.next / self.rate
                self.next += 1
            if self.stop_event.wait(max(0.0, when - time.monotonic())):
                return
            reply = self.site.login(self.source, self.password, self.cookie, page=self.page)
            with self.lock:
                self.statuses.append(reply[0])

    def stop(self):
        self.stop_event.set()
        for thread in self.threads:
            thread.join(timeout=30)
        return time.monotonic() - self.started


def pace(site):
    # The user enters Main Room and logs out, keeping its cookie.
    reply = site.login("127.0.0.2", "letmein")
    user = cookie_of(reply)
    check("the Main Room user gets in", entered(reply) and user != "", str(reply[0]))
    logout(site, "127.0.0.2", cookie_of(reply, "PHPSESSID"))

    # The copy enters Zone A through the queue and keeps the user's id.
    reply = site.login("127.0.6.1", "zone", user, page="Zone_A.html")
    copy = cookie_of(reply)
    check("a copy of the user's cookie enters Zone A with Zone A's password and keeps the user's id",
          entered(reply) and fields(copy) == (fields(user)[0], "0_1"), "%s -> %s" % (fields(user), fields(copy)))

    for rate in (3, 20):
        flood = Copy(site, "127.0.6.1", "Zone_A.html", "zone", copy, rate)
        time.sleep(2.5)     # the copy's lane past its free tries: its every try now waits for its pace
        answers = []
        try:
            for n in range(USER_TRIES):
                tried = time.monotonic()
                reply = site.login("127.0.0.2", "letmein", user)
                answers.append((reply[0], time.monotonic() - tried))
                if entered(reply):
                    user = cookie_of(reply) or user
                    logout(site, "127.0.0.2", cookie_of(reply, "PHPSESSID"))
                time.sleep(2)
        finally:
            elapsed = flood.stop()
        statuses = flood.statuses
        print("measured - the copy at %d a second: %d tries in %.1f s (%s); the user's tries: %s"
              % (rate, len(statuses), elapsed, ", ".join("%s: %d" % (s, statuses.count(s)) for s in sorted(set(statuses))),
                 ", ".join("%d after %.2f s" % answer for answer in answers)), flush=True)
        check("the copy sending Zone A's password %d a second through the id's lane is paced (some tries 429)" % rate,
              statuses.count(429) > 0 and 0 < statuses.count(303) <= BROWSER_FAILURES + elapsed + 1,
              "%d let in, %d refused" % (statuses.count(303), statuses.count(429)))
        check("meanwhile each single Main Room try of the user is let in at once (%d of %d)"
              % (sum(1 for status, took in answers if status == 303 and took <= 3), USER_TRIES),
              all(status == 303 and took <= 3 for status, took in answers), str(answers))

    # The copy's wrong passwords, for either page and sent as fast: five checked in the id's
    # lanes, and then none (a round more once the five are spent).
    before = browser_record(site, fields(user)[0])
    spent = 0
    for _ in range(6):
        flood = [Copy(site, "127.0.6.%d" % (n + 2), page, "guess", copy, 20) for n, page in enumerate(("Zone_A.html", "Main_Room.html"))]
        time.sleep(1.5)
        for one in flood:
            one.stop()
        time.sleep(1)
        spent += 1 if browser_record(site, fields(user)[0])[:1] == [str(BROWSER_FAILURES)] else 0
        if spent == 2:
            break
    record = browser_record(site, fields(user)[0])
    print("measured - the id's record before the wrong passwords %s, after %s" % (before, record), flush=True)
    check("the copy has five wrong passwords checked in the id's lanes in all, for both pages", record[:1] == [str(BROWSER_FAILURES)], str(record))
    reply = site.login("127.0.6.9", "zone", copy, page="Zone_A.html")
    check("and then its cookie is locked: let in through the queue under a new id", entered(reply)
          and fields(cookie_of(reply))[0] not in ("", fields(user)[0]), str(fields(cookie_of(reply))))
    reply = site.login("127.0.0.2", "letmein", user)
    check("the user whose cookie the copy burnt is let in through the queue under a new id", entered(reply)
          and fields(cookie_of(reply))[0] not in ("", fields(user)[0]) and fields(cookie_of(reply))[1] == "0",
          "%d, %s" % (reply[0], fields(cookie_of(reply))))


def session_text(site, session):
    with open(os.path.join(sessions_folder(site), "sess_" + session)) as file:
        return file.read()


def plant(site, text, count, prefix):
    """count session files made from the text of a session file of the gate (its tag's id and its
    token changed), last heard within the last minute."""
    tag = re.search(r'browser\|s:\d+:"([0-9a-f]{32})\.', text)
    token = re.search(r'token\|s:32:"([0-9a-f]{32})"', text)
    if tag is None or token is None:
        check("the gate's session file has its tag and token", False, text[:200])
        return
    now = time.time()
    for n in range(count):
        path = os.path.join(sessions_folder(site), "sess_%s%04d" % (prefix, n))
        with open(path, "w") as file:
            file.write(text.replace(tag.group(1), "%s%028x" % (prefix, n)).replace(token.group(1), "%032x" % n))
        os.utime(path, (now - 60 + 55.0 * n / count, now - 60 + 55.0 * n / count))


def places(site):
    # The Main Room user enters and logs out, keeping its cookie; its session shows how the gate
    # tags a Main Room session.
    reply = site.login("127.0.0.2", "letmein")
    user, session = cookie_of(reply), cookie_of(reply, "PHPSESSID")
    check("the Main Room user gets in", entered(reply) and user != "", str(reply[0]))
    main_room = session_text(site, session)
    logout(site, "127.0.0.2", session)

    # Other users' Main Room sessions; the insider's first Zone A session, through the queue.
    plant(site, main_room, SESSION_MAX - PAGE_SESSION_MAX - 2, "aaaa")
    reply = site.login("127.0.7.1", "zone", page="Zone_A.html")
    insider = cookie_of(reply)
    check("the insider gets into Zone A", entered(reply), str(reply[0]))

    # The insider's sessions, as the gate tags them, up to three short of Zone A's share; the
    # last three through the queue from fresh addresses.
    plant(site, session_text(site, cookie_of(reply, "PHPSESSID")), PAGE_SESSION_MAX - 1 - 3, "bbbb")
    replies = [site.login("127.0.7.%d" % (n + 2), "zone", page="Zone_A.html") for n in range(3)]
    check("the insider's last three Zone A sessions are let in through the queue", all(entered(r) for r in replies),
          str([r[0] for r in replies]))
    held = session_files(site)
    print("measured - %d sessions, %d of them Zone A's" % (len(held), PAGE_SESSION_MAX), flush=True)

    # Zone A's share is full: the insider's further logins wait and push nothing out.
    replies = [refused(site, "127.0.7.%d" % (n + 5), "Zone_A.html", "zone") for n in range(2)]
    check("with Zone A's share full the insider's next Zone A logins wait (503, Retry-After)",
          all(r[0] == 503 and 1 <= r[1] <= 300 and "Too many sessions are open" in r[2] for r in replies),
          str([r[:2] for r in replies]))
    check("and push no session out", session_files(site) == held, "%d -> %d" % (len(held), len(session_files(site))))
    reply = site.login("127.0.7.1", "zone", insider, page="Zone_A.html")
    check("the insider's known browser still replaces its own session", entered(reply) and len(session_files(site)) == len(held),
          "%d, %d sessions" % (reply[0], len(session_files(site))))

    # Main Room's users get in: the one who logged out, and a browser new to the device.
    reply = site.login("127.0.0.2", "letmein", user)
    check("meanwhile the Main Room user who logged out gets in", entered(reply), str(reply[0]))
    reply = site.login("127.0.0.3", "letmein")
    check("and a browser new to the device gets into Main Room", entered(reply), str(reply[0]))

    # The folder is full now: a further new login waits, and the 500 stay.
    reply = site.login("127.0.0.4", "letmein")
    check("with the folder's 500 places taken a further new login waits", reply[0] == 503 and len(session_files(site)) == SESSION_MAX,
          "%d, %d sessions" % (reply[0], len(session_files(site))))


def main():
    source, part = sys.argv[1], sys.argv[2]
    root = tempfile.mkdtemp(prefix="hv-login-pages-")
    site = Site(source, root)
    try:
        {"pace": pace, "places": places}[part](site)
    finally:
        site.stop()
        shutil.rmtree(root, ignore_errors=True)
    print("login pages test (%s): %d failed" % (part, len(FAILURES)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
