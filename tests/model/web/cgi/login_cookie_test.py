#!/usr/bin/python3
"""Known-browser cookies that enter another page, through PHP's own server.

Usage: login_cookie_test.py SOURCE_DIR

Serves the two-page site of login_flood_test.py (Main_Room.html, password "letmein"; Zone_A.html,
password "zone"). A cookie that is not locked and enters another page keeps its id (and so its
guesses) and names both pages. A thief who holds a copy of a Main Room user's cookie and knows
Zone A's password guesses Main Room's password through the cookie's lane, then enters Zone A with
the cookie for a fresh one, round and round for 30 s: its lanes check five wrong passwords in
all (counted in the cookie records), however many cookies Zone A hands it, and entering Zone A
with the copy ends no session of the user. A locked cookie let in
through the queue goes on under a new id that names only the page entered, so the user whose copy
was burnt keeps a lane for Main Room and the thief gets none. Run inside scripts/isolated-net;
every loop and wait is bounded.
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_flood_test import FAILURES, Site, check, entered  # noqa: E402


def fields(cookie):
    """A known-browser cookie's id and pages: ("", "") when it is none."""
    parts = cookie.split(".")
    return (parts[0], parts[2]) if len(parts) == 4 else ("", "")


def lane_failures(site):
    """The wrong passwords the cookies' lanes have checked: the first number of every cookie record."""
    folder = os.path.join(site.root, "tmp", "web", "browsers")
    total = 0
    for name in site.state("browsers"):
        with open(os.path.join(folder, name)) as file:
            total += int((file.read().split() or ["0"])[0])
    return total


def main():
    source = sys.argv[1]
    root = tempfile.mkdtemp(prefix="hv-login-cookie-")
    site = Site(source, root)
    try:
        # A browser that entered Main Room enters Zone A: the same id, both pages.
        first = site.login("127.0.0.3", "letmein")[2].get("XBROWSER", ("",))[0]
        reply = site.login("127.0.0.3", "zone", first, page="Zone_A.html")
        both = reply[2].get("XBROWSER", ("",))[0]
        check("a cookie that is not locked enters another page with its id and names both pages",
              entered(reply) and fields(both) == (fields(first)[0], "0_1") and fields(first)[0] != "", "%s -> %s" % (fields(first), fields(both)))

        # The thief's copy of the user's cookie, and Zone A's password: entering Zone A with the
        # copy adds Zone A to it (the same id and guesses) and leaves the user's session alone.
        reply = site.login("127.0.0.2", "letmein")
        stolen, session = reply[2].get("XBROWSER", ("",))[0], reply[2].get("PHPSESSID", ("",))[0]
        reply = site.login("127.0.5.2", "zone", stolen, page="Zone_A.html")
        check("a stolen cookie that enters another page keeps its id, and the user's session stays",
              entered(reply) and fields(reply[2].get("XBROWSER", ("",))[0]) == (fields(stolen)[0], "0_1")
              and os.path.exists(os.path.join(root, "tmp", "web", "sessions", "sess_" + session)),
              "%s -> %s" % (fields(stolen), fields(reply[2].get("XBROWSER", ("",))[0])))
        cookie, cycles, checked, handed = stolen, 0, 0, []
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and cycles < 20:
            for n in range(6):
                reply = site.login("127.0.5.1", "guess%d-%d" % (cycles, n), cookie)
                checked += 1 if reply[1] else 0
                if not reply[1]:
                    break
            reply = site.login("127.0.5.2", "zone", cookie, page="Zone_A.html")
            cookie = reply[2].get("XBROWSER", (cookie,))[0]
            handed.append(fields(cookie))
            cycles += 1
        lanes = lane_failures(site)
        print("measured - a stolen cookie and Zone A's password: %d wrong Main Room passwords checked in %d rounds, %d of them in lanes"
              % (checked, cycles, lanes), flush=True)
        check("a stolen cookie plus another page's password has five wrong passwords checked in lanes, no more", lanes == 5,
              "%d in lanes in %d rounds" % (lanes, cycles))
        check("a locked cookie let in through the queue gets a new id naming only the page entered",
              cycles > 0 and handed[0][0] not in ("", fields(stolen)[0]) and all(pages == "1" for _, pages in handed), str(handed[:3]))

        # The user whose copy was burnt: let in through the queue under a new id for Main Room,
        # whose lane then takes its password.
        reply = site.login("127.0.0.2", "letmein", stolen)
        renewed = reply[2].get("XBROWSER", ("",))[0]
        check("the user whose cookie was burnt gets in under a new id naming Main Room", entered(reply)
              and fields(renewed)[0] not in ("", fields(stolen)[0]) and fields(renewed)[1] == "0", str(fields(renewed)))
        reply = site.login("127.0.0.2", "letmein", renewed)
        check("and its new cookie keeps its id at the next login", entered(reply) and fields(reply[2].get("XBROWSER", ("",))[0])[0] == fields(renewed)[0])
    finally:
        site.stop()
        shutil.rmtree(root, ignore_errors=True)
    print("login cookie test: %d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
