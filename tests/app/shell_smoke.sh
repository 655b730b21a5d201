#!/usr/bin/env bash
# Starts the real application the way a user does, waits for its own "start-up complete" log
# line, checks that the network services listen on their ports, then quits it once through
# the menu's exit command and once by closing the window. Each run must end with exit code 0
# and with "Vevidez->~Vevidez: Exiting Vevidez Application" as the last line of its log.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$xclose" --intern-atoms || { echo "FAIL: no X display"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Waits until the log holds the given text, at most 120 s (the program's own pace decides).
wait_for_log() {
    local log=$1 text=$2 pid=$3
    for _ in $(seq 1 1200); do
        grep -qF "$text" "$log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Quits through the menu bar: opens "File" and picks "Exit Application" with the keyboard.
quit_by_menu() {
    local window
    window=$(xdotool search --name "^$title\$" | head -1)
    [ -n "$window" ] || return 1
    # The menu bar's second menu is "File"; its last item is "Exit Application".
    xdotool mousemove --window "$window" 90 12 click 1 || return 1
    sleep 0.5
    xdotool key Up Return
}

# Opens "Device Management" (no entries without a project) and then "File": the empty menu must
# not keep the bar from opening the next one. Each opening is seen by the bar's own log line;
# the screens are kept as build/artefacts/menu-*.png.
check_menus_after_empty_one() {
    local log=$1 pid=$2 window dir
    window=$(xdotool search --name "^$title\$" | head -1)
    [ -n "$window" ] || return 1
    dir=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}
    mkdir -p "$dir"
    local round
    for round in 1 2; do
        # Device Management is the last title (about 305 to 425 pixels from the left).
        xdotool mousemove --window "$window" 363 12 click 1 || return 1
        wait_for_log_count "$log" 'menu "Device Management" painted' "$round" "$pid" \
            || { echo "the empty menu did not open (round $round)"; return 1; }
        [ "$round" -eq 1 ] && xwd -root -silent | /usr/bin/python3 "$(dirname "$0")/xwd_to_png.py" "$dir/menu-empty-device-management.png" 0 0 700 300
        xdotool key Escape
        xdotool mousemove --window "$window" 90 12 click 1 || return 1
        wait_for_log_count "$log" 'menu "File" painted' "$round" "$pid" \
            || { echo "File did not open after the empty menu (round $round)"; return 1; }
        [ "$round" -eq 1 ] && xwd -root -silent | /usr/bin/python3 "$(dirname "$0")/xwd_to_png.py" "$dir/menu-file-after-empty.png" 0 0 700 400
        xdotool key Escape
    done
}

# Waits until the log holds the given text at least n times, at most 60 s.
wait_for_log_count() {
    local log=$1 text=$2 n=$3 pid=$4
    for _ in $(seq 1 600); do
        [ "$(grep -cF "$text" "$log" 2>/dev/null)" -ge "$n" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

run_once() {
    local label=$1 how=$2 offline=${3:-}
    local home="$scratch/$label"
    local data="$home/HalvernZuvovaz"
    local log="$data/DevoziSystem.log"
    mkdir -p "$data"
    printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"/></QUELTA>\n' \
        > "$data/Settings.xml"

    if [ -n "$offline" ]; then
        # A network namespace of its own with no usable interface: the program must ask
        # whether to go on offline; the first button ("Yes") is the default.
        HV_LOG_LEVEL=3 XDG_DATA_HOME="$home" unshare -n "$app" >"$scratch/$label.out" 2>&1 &
    else
        HV_LOG_LEVEL=3 XDG_DATA_HOME="$home" "$app" >"$scratch/$label.out" 2>&1 &
    fi
    local pid=$!

    if [ -n "$offline" ]; then
        local asked=0
        for _ in $(seq 1 600); do
            if xwininfo -root -tree 2>/dev/null | grep -q '"Please Select"'; then asked=1; break; fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        [ $asked -eq 1 ] || fail "$label: no offline question"
        xdotool search --name "^Please Select\$" windowactivate --sync 2>/dev/null
        xdotool key Return
    fi

    wait_for_log "$log" "Vevidez->timerCallback: Start-up complete" "$pid" \
        || fail "$label: start-up did not complete"

    if [ -n "$offline" ]; then
        grep -q "No network interface detected" "$log" || fail "$label: the missing interface was not logged"
        ! grep -q "xconnectManagersToServices" "$log" || fail "$label: network services started in an offline run"
    else
        local listening
        listening=$(ss -uanp 2>/dev/null | grep "pid=$pid," || true)
        for port in 10002 10006 10003 19153 1500; do
            echo "$listening" | grep -q ":$port " || fail "$label: nothing listens on UDP port $port"
        done
    fi

    case "$how" in
        menu)
            check_menus_after_empty_one "$log" "$pid" || fail "$label: the menu bar stopped opening menus"
            quit_by_menu || fail "$label: could not use the menu" ;;
        close) "$xclose" "$title" || fail "$label: could not ask the window to close" ;;
    esac

    local exited=0
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || { exited=1; break; }
        sleep 0.1
    done
    if [ $exited -eq 0 ]; then
        fail "$label: application still running 60 s after the quit request"
        kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid"; local rc=$?
    [ $rc -eq 0 ] || { fail "$label: exit code $rc"; cat "$scratch/$label.out"; }

    local last
    last=$(tail -n 1 "$log" | tr -d '\r')
    case "$last" in
        *"*INFO   * Vevidez->~Vevidez: Exiting Vevidez Application") ;;
        *) fail "$label: last log line is \"$last\"" ;;
    esac
    grep -q '<SYSTEM_SETTINGS ' "$data/Settings.xml" || fail "$label: Settings.xml not saved at exit"
    [ -f "$data/DeviceLinks.xml" ] || fail "$label: DeviceLinks.xml not written at exit"
}

if command -v xdotool >/dev/null; then
    run_once menu menu
else
    fail "xdotool is missing (scripts/setup.sh installs it)"
fi
run_once close close
if unshare -n true 2>/dev/null; then
    run_once offline close offline
else
    echo "note: no private namespace for the offline run (needs root); skipped"
fi

if [ $failures -eq 0 ]; then
    echo "shell smoke test passed"
    exit 0
fi
echo "$failures shell check(s) failed"
exit 1
