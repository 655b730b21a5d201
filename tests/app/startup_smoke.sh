#!/usr/bin/env bash
# Starts the real application with an empty data folder under the virtual display, checks what
# the first start leaves on disk and on screen, closes the window the way a window manager does
# and expects a clean exit. Then repeats with damaged settings files, which must never stop the
# start. Runs inside the private network namespace (see scripts/isolated-net).
# Each start (the first one and each damaged file) is a case of its own, on a display and in a
# network namespace of its own (tests/app/run_in_own_lan.sh), and the six run side by side: one
# start's worth of waiting instead of six in a row. "startup_smoke.sh APP XCLOSE CASE" runs one.
set -u
app=$1
xclose=$2
case_name=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
title="Halvern Vevidez"
failures=0
cases="first truncated binary huge_values instruction deep"

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ -z "$case_name" ]; then
    pids=()
    for name in $cases; do
        "$here/run_in_own_lan.sh" "$here/startup_smoke.sh" "$app" "$xclose" "$name" >"$scratch/$name.result" 2>&1 &
        pids+=($!)
    done
    set -- $cases
    for pid in "${pids[@]}"; do
        wait "$pid" || fail "case $1 failed"
        sed "s/^/[$1] /" "$scratch/$1.result"
        shift
    done
    if [ $failures -eq 0 ]; then
        echo "start-up smoke test passed"
        exit 0
    fi
    echo "$failures start-up case(s) failed"
    exit 1
fi

"$xclose" --intern-atoms || { echo "FAIL: no X display"; exit 1; }

# Waits until the start-up has come to rest: the message thread sleeps in its event wait for
# three polls in a row, 0.2 s apart (with the start-up over, or with the start-up choice shown
# after damaged settings). Its CPU time is no measure of that: the program's timers wake it
# several times a second, so waiting for it to stay unchanged took minutes on a loaded machine.
# At most 60 s by the clock.
wait_until_idle() {
    local pid=$1 still=0 state deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$pid" 2>/dev/null || return 0
        state=$(awk '{ print $3 }' "/proc/$pid/task/$pid/stat" 2>/dev/null)
        if [ "$state" = S ] && grep -q poll "/proc/$pid/task/$pid/wchan" 2>/dev/null; then
            still=$((still + 1))
            [ $still -ge 3 ] && return 0
        else
            still=0
        fi
        sleep 0.2
    done
    echo "note: still busy after 60 s"
}

# Starts the application with the given data home, waits for its window and for the start-up
# to finish, closes it, and checks that it exits with 0 within the time limit.
run_once() {
    local home=$1 label=$2
    local started=$SECONDS
    XDG_DATA_HOME="$home" "$app" >"$scratch/$label.out" 2>&1 &
    local pid=$!

    local shown=0
    for _ in $(seq 1 600); do
        if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then shown=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    [ $shown -eq 1 ] || fail "$label: no window titled \"$title\" appeared within 120 s"

    local shown_at=$SECONDS
    wait_until_idle "$pid"
    local idle_at=$SECONDS
    "$xclose" "$title" || fail "$label: could not ask the window to close"

    local exited=0
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || { exited=1; break; }
        sleep 0.1
    done
    if [ $exited -eq 0 ]; then
        fail "$label: application still running 60 s after the close request"
        kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid"; local rc=$?
    echo "$label: window after $((shown_at - started)) s, idle after $((idle_at - started)) s, ended after $((SECONDS - started)) s"
    [ $rc -eq 0 ] || { fail "$label: exit code $rc"; cat "$scratch/$label.out"; }
}

# 1. First start in an empty data folder.
first_start() {
    local home="$scratch/first"
    mkdir -p "$home"
    run_once "$home" first
    local data="$home/HalvernZuvovaz"
    for d in FirmwareCache LuaDriverCache DSPDesignTemplate; do
        [ -d "$data/$d" ] || fail "first start: sub-folder $d missing"
    done
    local settings="$data/Settings.xml"
    if [ -f "$settings" ]; then
        head -c 40 "$settings" | grep -q '^<?xml version="1.0" encoding="utf-8" ?>$' || fail "declaration"
        grep -q '<QUELTA_HEADER XML_TYPE="4" XML_ZUVOVAZ_APP="DevoziZuvovaz" XML_APP_VERSION="4.6.3 Beta2" XML_OEM_ID="8"></QUELTA_HEADER>' "$settings" || fail "header line"
        grep -q ' REGION="6"' "$settings" || fail "REGION is not 6 after the first start"
        grep -q ' DISPLAY_STARTUP="FALSE"' "$settings" || fail "DISPLAY_STARTUP is not FALSE after the first start"
        [ "$(tail -c 9 "$settings")" = "</QUELTA>" ] || fail "footer"
        [ ! -e "$data/temp_Settings.xml" ] || fail "temporary settings file left behind"
    else
        fail "first start: Settings.xml not written"
    fi
}

# 2. Damaged settings files never stop the start, and the exit writes a readable file again.
#    A file that cannot be read is kept beside it, byte for byte, as "Settings.xml.damaged"; a
#    readable one with odd values is not.
damage_case() {
    local label=$1 kept=${2:-}
    local home="$scratch/$label"
    mkdir -p "$home/HalvernZuvovaz"
    tee "$scratch/$label.input" > "$home/HalvernZuvovaz/Settings.xml"
    run_once "$home" "$label"
    grep -q '<SYSTEM_SETTINGS LANGUAGE="' "$home/HalvernZuvovaz/Settings.xml" \
        || fail "$label: Settings.xml not rewritten at exit"
    case $kept in
        kept) cmp -s "$scratch/$label.input" "$home/HalvernZuvovaz/Settings.xml.damaged" \
                  || fail "$label: the damaged file was not kept as Settings.xml.damaged" ;;
        none) [ ! -e "$home/HalvernZuvovaz/Settings.xml.damaged" ] || fail "$label: a readable file was moved aside" ;;
    esac
}

case $case_name in
    first) first_start ;;
    truncated) printf '<?xml version="1.0"?>\n<QUELTA><SYSTEM_SETTINGS LANGUAGE="3" REG' | damage_case truncated kept ;;
    binary) head -c 65536 /dev/urandom | damage_case binary kept ;;
    huge_values) printf '<QUELTA><SYSTEM_SETTINGS LANGUAGE="99999999999" REGION="-7" FONT_SIZE_0="2147483648" OFFLINE_TORANCE="99999999999999"/></QUELTA>' | damage_case huge_values none ;;
    instruction) printf '<QUELTA><?x?>b</QUELTA>' | damage_case instruction ;;
    deep) head -c 300000 /dev/zero | tr '\0' 'a' | sed 's/a/<a>/g' | damage_case deep ;;
    *) fail "unknown case $case_name" ;;
esac

if [ $failures -eq 0 ]; then
    echo "$case_name: passed"
    exit 0
fi
echo "$case_name: $failures check(s) failed"
exit 1
