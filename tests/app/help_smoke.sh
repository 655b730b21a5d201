#!/usr/bin/env bash
# "Help" in the real application of a brand without a help document: an information box says
# so (nothing is opened). Screenshot to build/artefacts/dialogs/help.png.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
home="$scratch/home"
data="$home/HalvernZuvovaz"
log="$data/DevoziSystem.log"
mkdir -p "$data"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE" LANGUAGE="0"/></QUELTA>\n' \
    > "$data/Settings.xml"

HOME="$home" HV_LOG_LEVEL=3 XDG_DATA_HOME="$home" "$app" >"$scratch/out.txt" 2>&1 &
pid=$!

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# "Help" is the second entry from the end of the "File" menu (the last is "Exit Application").
bar_menu 0 -2
wait_for_window "Application Information" >/dev/null || fail "no information box for Help"
save_screenshot help.png
answer_box "Application Information" "No help document is available for this edition." Return

quit_through_menu
echo "PASS"
