#!/usr/bin/env bash
# The force-Dante setup dialog in the real application against a simulated Devozi processor
# (hv_simulate_devices at 10.77.0.20 with --state and --log-sets, in a private namespace of the
# test's own) that reports a Dante option card (--cards Dante=1) but no Dante device is paired
# with it on the network:
#   - its tile's setup entry opens the dialog with five tabs; every tab is saved as a screenshot;
#   - "Dante Network Setup": a new address for the primary Dante interface typed and applied
#     reaches the device with the secondary interface at 0.0.0.0 and DHCP on (the simulator's
#     sets and --state), and the success box is shown.
# Then the with-Dante dialog of the same processor paired with a simulated Dante module: eight
# tabs, each saved as a screenshot; a receive channel name typed on the channel page and a new
# address applied on the Dante network page reach the module (the program's Dante simulation),
# with the success box and no "not available" refusal; an address typed there and left for
# another tab is taken back, never sent (e2e-with-dante-network-left.png).
# Every step is confirmed from the program's log (a lost click is made again); screenshots go to
# build/artefacts/device-setup/ (e2e-force-dante-*.png, e2e-with-dante-*.png). Runs inside the
# private network namespace only; the simulator stops by itself in any case.
# A fourth argument runs one of the two dialogs alone: "force-dante" or "with-dante" (each has a
# program run and a simulator of its own, so the two are separate tests that run side by side).
set -u
title="Halvern Vevidez"
sim_host=20

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_SETUP_DANTE_OWN_NET "$0" "$@"
command -v xwd >/dev/null || fail "xwd is missing (scripts/setup.sh installs x11-apps)"

scratch_data_folder
state="$scratch/state.txt"
mkdir -p "$(dirname "$app")/../artefacts/device-setup"
ip addr add "10.77.0.$sim_host/24" dev lan0 2>/dev/null || true
part=${4:-}
case "$part" in ""|force-dante|with-dante) ;; *) fail "unknown part \"$part\"" ;; esac

if [ "$part" != with-dante ]; then
    start_program 4
    wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
    "$simulator" --devozi 1 --virentol 0 --first-host $sim_host --devozi-models DEVOZI-TL1616 --cards Dante=1 \
        --log-sets --seconds 600 --state "$state" >"$scratch/simulator.txt" 2>&1 &
    sim_pid=$!
    wait_for_log "tile shown for" 1 60 || fail "no tile shown"
    wait_for_state "mac=" 30 || fail "the simulator wrote no state"
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    wait_for_screen_to_settle
    grep -F "devozi" "$state" | head -1 >"$scratch/state-before.txt"

    # 1. Five tabs, each saved (tabs as wide as their titles: points on the bar from the second on).
    open_device_setup menu 5 force-dante
    save_every_setup_tab force-dante 75 170 300 420

    # 2. "Dante Network Setup": the fields at x 195 from y 125 of the page, 25 apart; "Change"
    #    centred at 225 and then "Apply" at (158, 225), 80 x 25 (the page starts below the 25-pixel
    #    tab bar).
    setup_show_tab "Dante Network Setup" 420 440 400 460 || fail "the Dante network page was not shown"
    wait_for_screen_to_settle
    opened="XDeviceSetupForceDanteNetworkScreen: Dante network settings opened for editing"
    question='XMessageBox: shown "Please Select": Setting IP address for Dante Device :'
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        setup_click_until_logged 291 262 "$opened" $(($(count_log "$opened") + 1)) || continue
        setup_type_into 273 160 "10.77.0.70"
        setup_type_into 273 185 "255.255.255.0"
        setup_type_into 273 210 "10.77.0.1"
        save_screenshot device-setup/e2e-force-dante-editing.png
        setup_click 201 262
        wait_for_log "$question" 1 30 && break
        echo "note: the question did not come; again ($(grep -F 'XDeviceSetupForceDanteNetworkScreen' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
        # A page left editing shows "Cancel" at (338, 225); otherwise nothing is there.
        setup_click 381 262
        [ "$attempt" -eq 3 ] && fail "Apply asked nothing"
    done
    answer_box "Please Select" "Setting IP address for Dante Device :" Return
    wait_for_log "XDeviceSetupForceDanteNetworkScreen: Dante network settings sent: 10.77.0.70 mask 255.255.255.0 gateway 10.77.0.1" 1 30 \
        || fail "the program did not send the Dante settings"
    wait_for_log 'XMessageBox: shown "Application Information": Dante Network configuration successful.' 1 60 \
        || fail "no success box ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
    save_screenshot device-setup/e2e-force-dante-sent.png
    answer_box "Application Information" "Dante Network configuration successful." Return

    # The device took both interfaces (one set, and what it holds): the primary as typed, the
    # secondary with no address and DHCP on; its own address is unchanged.
    expected="/Sys/Dante1/Ip=10.77.0.70 /Sys/Dante1/Subnet=255.255.255.0 /Sys/Dante1/Gateway=10.77.0.1 /Sys/Dante1/Dhcp=0"
    expected="$expected /Sys/Dante2/Ip=0.0.0.0 /Sys/Dante2/Subnet=0.0.0.0 /Sys/Dante2/Gateway=0.0.0.0 /Sys/Dante2/Dhcp=1"
    field_of() { tr '\t' '\n' <"$1" | grep -E "^$2=" | head -1; }
    held() {
        grep -F "devozi" "$state" | head -1 | tr '\t' '\n' >"$scratch/state-now.txt"
        for field in $expected; do
            grep -qxF -- "$field" "$scratch/state-now.txt" || return 1
        done
    }
    for _ in $(seq 1 100); do held && break; sleep 0.2; done
    held || fail "the device does not hold the Dante settings ($(grep -F devozi "$state" | head -1))"
    grep -qF "Set 0 /Sys/Dante1/Ip 10.77.0.70" "$scratch/simulator.txt" || fail "the simulator saw no set of the Dante address"
    grep -qE "^Upload .*/Sys/NetworkConfig" "$scratch/simulator.txt" && fail "the device's own network record was sent"
    [ "$(field_of "$scratch/state-now.txt" /Sys/Ip)" = "$(field_of "$scratch/state-before.txt" /Sys/Ip)" ] \
        || fail "the device's own address changed"

    end_setup_with_escape
    quit_through_menu
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=
    mv "$log" "$scratch/log-force-dante.txt"
    rm -f "$state"
fi

#==================================================================================================
# The with-Dante dialog: the processor reports the MAC of a Dante module that the program's Dante
# simulation (HV_DANTE_SIMULATION, a fixture of that module alone) finds, so the two are paired
# and the processor's setup gets the four Dante pages after its own four.
if [ "$part" != force-dante ]; then
    "$simulator" --devozi 1 --virentol 0 --first-host $sim_host --devozi-models DEVOZI-TL1616 --dante-mac 02-00-00-00-14-01 \
        --log-sets --seconds 600 --state "$state" >"$scratch/simulator-with-dante.txt" 2>&1 &
    sim_pid=$!
    wait_for_state "mac=" 30 || fail "the simulator wrote no state"
    export HV_DANTE_SIMULATION HV_DANTE_SIMULATION_STATE
    HV_DANTE_SIMULATION="$(cd "$(dirname "$0")" && pwd)/data/DanteModuleSimulation.xml"
    HV_DANTE_SIMULATION_STATE="$scratch/dante-state.xml"
    start_program 4
    wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete (with Dante)"
    wait_for_log "Dante devices are SIMULATED" 1 10 || fail "the Dante simulation did not start"
    wait_for_log "tile shown for" 1 60 || fail "no tile shown (with Dante)"
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    wait_for_screen_to_settle
    grep -F "tile shown for" "$log" | head -3 | tr -d '\r'
    open_device_setup menu 8 with-dante
    # Eight tabs share the bar, narrower than their titles: points from the second tab on.
    save_every_setup_tab with-dante 68 157 261 320 393 474 552

    # The Dante pages ask the paired module (the program's Dante simulation, whose state file
    # and log lines say what it took), never the processor. The channel page: receive row 2's
    # name field at (90, 118) of the page.
    dante_state="$HV_DANTE_SIMULATION_STATE"
    setup_show_tab "Dante Channel Setup" 552 560 540 || fail "the Dante channel page was not shown"
    wait_for_screen_to_settle
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        setup_type_into 120 153 "Talkback"
        xdotool key Return
        state="$dante_state" wait_for_state 'NAME="Talkback"' 10 && break
        [ "$attempt" -eq 3 ] && fail "the receive channel name did not reach the Dante module"
    done
    save_screenshot device-setup/e2e-with-dante-channel-named.png

    # The Dante network page: "Change Network Configuration" centred at (291, 187) of the page,
    # the first interface's address at (270, 85), "Apply" at (201, 187), "Cancel" at (381, 187).
    setup_show_tab "Dante Network Setup" 393 400 385 || fail "the Dante network page was not shown"
    wait_for_screen_to_settle

    # An address typed and left for another tab was never sent: the page takes it back, and
    # shows the module's address again with "Change Network Configuration" when shown again.
    focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
    setup_click 291 212
    setup_type_into 270 110 "10.77.0.99"
    setup_show_tab "Dante Config" 474 480 470 || fail "the Dante configuration page was not shown"
    wait_for_log "XDanteDeviceSetupNetworkScreen: the edit was left unsent" 1 10 \
        || fail "the Dante network page kept its edit when it was left"
    setup_show_tab "Dante Network Setup" 393 400 385 || fail "the Dante network page was not shown again"
    save_screenshot device-setup/e2e-with-dante-network-left.png
    grep -qF "10.77.0.99" "$dante_state" && fail "the typed address reached the Dante module"

    question='XMessageBox: shown "Please Select": Setting IP address for Dante Device :'
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        setup_click 291 212
        setup_type_into 270 110 "10.77.0.71"
        save_screenshot device-setup/e2e-with-dante-network-editing.png
        setup_click 201 212
        wait_for_log "$question" 1 20 && break
        echo "note: the question did not come; again"
        setup_click 381 212
        [ "$attempt" -eq 3 ] && fail "Apply on the Dante network page asked nothing"
    done
    answer_box "Please Select" "Setting IP address for Dante Device :" Return
    wait_for_log 'XMessageBox: shown "Application Information": Dante Network configuration successful.' 1 30 \
        || fail "no success box ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
    save_screenshot device-setup/e2e-with-dante-network-sent.png
    answer_box "Application Information" "Dante Network configuration successful." Return
    state="$dante_state" wait_for_state 'DANTE_IP_ADDRESS_0="10.77.0.71"' 30 \
        || fail "the Dante module does not hold the new address"
    grep -F "XMessageBox: shown" "$log" | grep -qF "Function not available" && fail "a Dante request was refused as not available"
    grep -qF "/Sys/Dante1/Ip" "$scratch/simulator-with-dante.txt" && fail "the processor was asked for the module's address"
    end_setup_with_escape
    quit_through_menu
fi
echo "${part:-force-Dante and with-Dante} setup smoke test passed"
