#!/usr/bin/env bash
# "Help" in the real application of a brand without a help document: an information box says
# so (nothing is opened). Screenshot to build/artefacts/dialogs/help.png.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools
scratch_data_folder ' LANGUAGE="0"'
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs
start_program_until_ready

# "Help" is the second entry from the end of the "File" menu (the last is "Exit Application").
bar_menu 0 -2
wait_for_window "Application Information" >/dev/null || fail "no information box for Help"
save_screenshot help.png
answer_box "Application Information" "No help document is available for this edition." Return

quit_through_menu
echo "PASS"
