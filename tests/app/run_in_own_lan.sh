#!/usr/bin/env bash
# Runs one end-to-end test in a network namespace of its own (made by scripts/isolated-net, nested
# in the one ctest runs in) and on an X display of its own, so that such tests can run side by
# side: each has its own fixed service ports, simulator addresses 10.77.0.x and screen.
# Usage: run_in_own_lan.sh COMMAND [ARGS...]
# Like the scripts it runs, it is skipped (exit 0) outside the private namespace of the suite.
# Its X server takes a display number no other server holds (its lock file in /tmp decides, which
# every namespace shares), so two tests started at once never meet on one display. It is
# the virtual screen of the suite: 1280 x 1024, no TCP, -noreset (the window-manager atoms the
# start-up test creates must outlive the client that made them).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ "${1:-}" != "--own-display" ]; then
    if [ "${HV_ISOLATED_NET:-}" != "1" ]; then
        echo "not inside the private network namespace (scripts/isolated-net); skipped"
        exit 0
    fi
    [ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
    exec "$here/../../scripts/isolated-net" "$0" --own-display "$@"
fi
shift

scratch=$(mktemp -d)
xvfb_pid=
test_pid=
end() {
    [ -n "$test_pid" ] && kill "$test_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
    rm -rf "$scratch"
}
trap end EXIT
trap 'exit 143' TERM INT

# The server ends with this script even when it is killed (a ctest timeout): no display and no
# namespace outlive the test. It takes the first number from 200 up whose lock file
# (/tmp/.X<n>-lock, made atomically by the server before it opens any socket) no live server
# holds; a server that loses that race ends at once and the next number is tried. (-displayfd
# would not do: with it the server takes no lock and, in a fresh namespace, finds display 0 free
# every time.) The display is ready once it answers and the lock names this server.
xvfb_started=
for number in $(seq 200 299); do
    setpriv --pdeathsig KILL Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset \
        2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 1 600); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" = "$xvfb_pid" ] \
            && xdpyinfo -display ":$number" >/dev/null 2>&1; then
            xvfb_started=1
            break
        fi
        sleep 0.1
    done
    [ -n "$xvfb_started" ] && break
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "the test's own X server did not start within 60 s:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    grep -q "already active" "$scratch/xvfb.log" || { cat "$scratch/xvfb.log" >&2; exit 1; }
done
[ -n "$xvfb_started" ] || { echo "no free X display number from 200 to 299" >&2; exit 1; }
DISPLAY=":$number"
export DISPLAY
# A cookie of the suite's display would not match this one; the server asks for none.
unset XAUTHORITY
echo "own network namespace and X display $DISPLAY"

"$@" &
test_pid=$!
status=0
wait "$test_pid" || status=$?
test_pid=
exit "$status"
