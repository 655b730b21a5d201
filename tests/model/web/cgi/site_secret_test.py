#!/usr/bin/python3
"""The site secret of the server pages (tmp/web/secret/key) made, damaged and mended, through PHP's
own server.

Usage: site_secret_test.py SOURCE_DIR

Serves the two-page site of login_flood_test.py. Several first requests at once must agree on one
key (every open-page token they hand out verifies under the key left in the file). A key file
that is not whole (empty, 63 digits, not hexadecimal, or missing beside the unfinished file of a
write a crash cut short) must not shut the gate: a right password gets in, the key is replaced
whole (0600), with a log line; a whole key is never replaced. Run inside scripts/isolated-net;
every loop and wait is bounded.
"""
import hashlib
import hmac
import http.client
import os
import shutil
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_flood_test import FAILURES, Site, check, entered  # noqa: E402


def gate_token(site, source):
    """The open-page token the gate hands a browser without a session: (status, token)."""
    connection = http.client.HTTPConnection("127.0.0.1", site.port, timeout=15, source_address=(source, 0))
    try:
        connection.request("GET", "/cgi/XLogin.php?PAGE=Main_Room.html")
        reply = connection.getresponse()
        reply.read()
        tokens = [value.split(";", 1)[0].split("=", 1)[1] for name, value in reply.getheaders()
                  if name.lower() == "set-cookie" and value.startswith("XTOKEN=")]
        return reply.status, tokens[-1] if tokens else ""
    except (OSError, http.client.HTTPException):
        return 0, ""
    finally:
        connection.close()


def token_valid(token, key):
    return len(token) == 96 and hmac.compare_digest(hmac.new(key.encode(), token[:32].encode(), hashlib.sha256).hexdigest(), token[32:])


def main():
    source = sys.argv[1]
    root = tempfile.mkdtemp(prefix="hv-site-secret-")
    site = Site(source, root)
    folder = os.path.join(root, "tmp", "web", "secret")
    key_path = os.path.join(folder, "key")

    def key():
        try:
            with open(key_path) as file:
                return file.read()
        except OSError:
            return None

    def whole(text):
        return text is not None and len(text) == 64 and all(c in "0123456789abcdef" for c in text)

    def unfinished():
        return [name for name in os.listdir(folder) if name.startswith("key.")]

    def log_lines():
        with open(os.path.join(root, "php.log"), errors="replace") as file:
            return sum(1 for line in file if "site secret was not whole" in line)

    try:
        # Twelve first requests at once, from twelve hosts: one key, and every token under it.
        answers = [None] * 12
        threads = [threading.Thread(target=lambda n=n: answers.__setitem__(n, gate_token(site, "127.0.1.%d" % (n + 1))))
                   for n in range(12)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(timeout=30)
        made = key()
        check("twelve first requests at once are answered", all(a is not None and a[0] == 200 for a in answers),
              str([a[0] if a else None for a in answers]))
        check("they agree on one whole key: every token they handed out verifies under it",
              whole(made) and all(a is not None and token_valid(a[1], made) for a in answers),
              "key %r, %d of 12 tokens verify" % (made, sum(1 for a in answers if a and made and token_valid(a[1], made))))
        check("the key is readable by the server only, and no unfinished key file is left",
              unfinished() == [] and (os.stat(key_path).st_mode & 0o777) == 0o600,
              "%s, mode %o" % (sorted(os.listdir(folder)), os.stat(key_path).st_mode & 0o777))

        # A whole key stays as it is.
        status = site.login("127.0.2.1", "letmein")[0]
        check("a whole key is kept by a login", status == 303 and key() == made, "%d, key %s" % (status, "kept" if key() == made else "changed"))

        # Keys a crash, a power cut or a full disk can leave: each replaced at the next request.
        damaged = [("an empty key file", ""), ("a key of 63 digits", made[:63]), ("a key of 64 characters not all hexadecimal", made[:63] + "g")]
        for n, (what, text) in enumerate(damaged):
            with open(key_path, "w") as file:
                file.write(text)
            logged = log_lines()
            status, _, cookies = site.login("127.0.3.%d" % (n + 1), "letmein")
            now = key()
            check("%s: a right password gets in" % what, entered((status, False, cookies)), "%d %s" % (status, sorted(cookies)))
            check("%s: the key is replaced whole, with a log line" % what,
                  whole(now) and now != text.strip() and (os.stat(key_path).st_mode & 0o777) == 0o600 and log_lines() == logged + 1,
                  "key %r, %d log lines" % (now, log_lines() - logged))

        # A write that a crash cut short: no key, its unfinished file beside it.
        os.remove(key_path)
        with open(os.path.join(folder, "key.5e1f0c2a9b7d3e48"), "w") as file:
            file.write(made[:20])
        status, _, cookies = site.login("127.0.4.1", "letmein")
        check("a write cut short: a right password gets in and its unfinished file is gone",
              entered((status, False, cookies)) and whole(key()) and unfinished() == [],
              "%d, %s" % (status, sorted(os.listdir(folder))))
    finally:
        site.stop()
        shutil.rmtree(root, ignore_errors=True)
    print("site secret test: %d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
