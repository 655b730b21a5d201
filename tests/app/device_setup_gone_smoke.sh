#!/usr/bin/env bash
# The device setup dialog of a simulated Virentol processor (10.77.0.74) in the real program while
# the device is destroyed: the dialog is opened by a double-click on the tile and shows its
# "Network" page; the device falls silent (SIGUSR2 to its simulator) and, once offline, a forger
# at 10.77.0.98 claims its MAC with another model, so the program replaces its proxy and destroys
# the physical device. The dialog must stay open with its tabs and say the device is gone: the
# program logs the notice it shows, and the screen shows the notice's band above the page where
# the page was before (its colour, probed in a picture of the dialog); a click on the "General"
# tab then hands nothing to a page, Escape ends the dialog without touching the device, and the
# program keeps running and quits normally. The tile, selected by the double-click, goes with its
# device and the network view is told that nothing is selected. Pictures: build/artefacts/device-setup/.
# Runs inside the private network namespace only; every simulator stops by itself.
set -u
title="Halvern Vevidez"
first_host=74
forger_host=98

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }
probe="$(cd "$(dirname "$0")/.." && pwd)/tools/png_probe.py"
notice_text="This device is no longer on the network: nothing on this page reaches it any more."
notice_colour="246 217 138"     # the notice's band (XSetupDialogFrame::C_goneNoticeColour)

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_SETUP_GONE_OWN_NET "$0" "$@"

# Saves the dialog as it is now (once the screen has settled) into build/artefacts/<name> and
# prints the colour "r g b" of the dialog's point x y: in the notice's band, left of its text.
dialog_colour_at() {
    local name=$1 x=$2 y=$3 dump X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    wait_for_screen_to_settle "" 4
    dump=$(mktemp)
    grab_screen "$dump"
    save_grabbed_screen "$dump" "$name" "$X" "$Y" "$WIDTH" "$HEIGHT"
    /usr/bin/python3 "$probe" "${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/$name" "$x" "$y" | awk '{ print $1, $2, $3 }'
}

file_has() { grep -qF -- "$2" "$1" 2>/dev/null; }

scratch_data_folder
forger_pid=
trap 'kill "$forger_pid" 2>/dev/null; end_scratch' EXIT
ip addr add "10.77.0.$first_host/24" dev lan0 2>/dev/null || true
ip addr add "10.77.0.$forger_host/24" dev lan0 2>/dev/null || true

start_program_until_ready 4
"$simulator" --devozi 0 --virentol 1 --first-host $first_host --seconds 240 >"$scratch/devices.txt" 2>&1 &
sim_pid=$!
wait_for_log "tile shown for" 1 60 || fail "no tile shown"

window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
open_device_setup double 4 gone
setup_show_tab Network 75 90 60 || fail "the Network page was not shown"
# Where the notice's band will be, the page shows its own grey now.
before=$(dialog_colour_at device-setup/e2e-gone-before.png 5 30)
[ "$before" != "$notice_colour" ] || fail "the page already shows the notice's colour ($before)"

# The device falls silent; once the program has it offline, the forger claims it with another model.
kill -USR2 "$sim_pid"
wait_until 10 file_has "$scratch/devices.txt" "devices paused" || fail "the simulated device did not fall silent"
mac=02-00-EE-00-00-00
wait_for_log "Go OFFLINE" 1 90 || fail "the silent device never went offline"
"$simulator" --devozi 0 --virentol 0 --forger-host $forger_host --forge-family virentol \
    --forge-mac "$mac" --forge-model VIRENTOL-A0808 --forge-name Spoof --forge-tcp --seconds 90 >"$scratch/forger.txt" 2>&1 &
forger_pid=$!
wait_for_log "XDeviceSetupTabbedDialog: the device being set up is gone" 1 60 \
    || fail "the physical device was not destroyed while its setup was open"
echo "the device was destroyed with its setup dialog open"
# The double-click selected its tile: the tile's going empties the selection, and the network
# view hears it ("Create New Project from Selected Device(s)" is no longer offered).
grep -qF "XNetworkViewDisplay: 1 tile(s) selected" "$log" || fail "the double-click did not select the tile"
wait_for_log "XNetworkViewDisplay: 0 tile(s) selected" 1 20 || fail "the selected tile went and the network view was not told"
xdotool search --onlyvisible --name "^Device Setup" >/dev/null 2>&1 || fail "the setup window closed with the device"

# The dialog says it on its page: the notice it logs as shown, in its band above the page.
wait_for_log "XSetupDialogFrame: notice shown: $notice_text" 1 20 || fail "the dialog showed no notice that the device is gone"
after=$(dialog_colour_at device-setup/e2e-gone-after.png 5 30)
[ "$after" = "$notice_colour" ] || fail "the notice is not on the screen (colour $after where its band belongs, $before before)"
echo "the dialog says on its page that the device is gone"

# A tab click hands nothing to a page; Escape ends the dialog; nothing touches the device.
shown=$(count_log 'XDeviceSetupTabbedDialog: page "')
setup_click 30 12
setup_click 30 12
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended after the tab click"
[ "$(count_log 'XDeviceSetupTabbedDialog: page "')" -eq "$shown" ] || fail "a page was shown for the destroyed device"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
xdotool key Escape
for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "^Device Setup" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Device Setup" >/dev/null 2>&1 && fail "the setup window stayed open"
[ "$(count_log 'XDeviceSetupTabbedDialog: setup of ')" -eq 0 ] || fail "closing the window touched the destroyed device"
kill -0 "$pid" 2>/dev/null || fail "the program ended after closing the dialog"
save_screenshot device-setup/e2e-gone-closed.png
quit_through_menu
wait_for_screenshots
echo "PASS: the setup dialog outlived its device and touched nothing of it"
