#!/usr/bin/env bash
# The device setup dialogs of four more kinds of device in the real application, each against a
# simulator of its own (hv_simulate_devices at 10.77.0.20 with --state, in a private namespace of
# the test's own), one run of the program per device with a fresh data folder, so that its tile
# is the view's first:
#   - a "KPL-IO-USB" wall panel: "USB Config" takes a new device name and connection type, the
#     device holds both and the page reads them back;
#   - an "AUREL-AMP" amplifier: "Amp Config" takes a channel name and a test volume, the device
#     holds both and the page's poll reads them back;
#   - a serial adapter: "Serial Interface" takes a new mode and baud rate, the adapter holds them
#     and answers with them;
#   - a Devozi control device: a gateway on another segment is refused with its warning and
#     nothing is sent (the program's log, the simulator's --log-sets output); mended, the new
#     address reaches the device (its Virentol port, --control-port);
#   - closing the amplifier's window stops its poll within 1.1 s (the simulator's timed reads);
#   - every tab of each dialog is saved as a screenshot.
# The fourth argument names the one device to drive (usb, amp, adapter, devozi; ctest runs each
# as a test of its own); without it all four run in turn. Every step is confirmed from the
# program's log (a lost click is made again); screenshots go to build/artefacts/device-setup/.
# Runs inside the private network namespace only; the simulators stop by themselves in any case.
set -u
title="Halvern Vevidez"
first_host=20

fail() { echo "FAIL ($phase): $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }
phase="start"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_SETUP_DEVICES_OWN_NET "$0" "$@"
kinds=${4:-usb amp adapter devozi}
for kind in $kinds; do
    case "$kind" in usb|amp|adapter|devozi) ;; *) fail "unknown device \"$kind\" (usb, amp, adapter or devozi)" ;; esac
done

scratch_data_folder
state="$scratch/state.txt"
phases_head
mkdir -p "$(dirname "$app")/../artefacts/device-setup"

# Starts the program on a fresh data folder (the log of the run before kept beside it) and the
# simulator with the arguments given; waits for the first tile.
start_phase() {
    start_phase_program_and_simulator "$@"
    wait_for_log "tile shown for" 1 60 || fail "no tile shown"
    wait_for_state "mac=" 30 || fail "the simulator wrote no state"
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    wait_for_screen_to_settle
}

# Ends the setup with Escape (as "Done"), quits the program and stops the simulator.
end_phase() {
    end_setup_with_escape
    finish_phase
}

#==================================================================================================
# KPL-IO-USB: "USB Config", 4th tab. The page is 576 wide: the name field at (195, 30) and the
# type list at (195, 55), each 265 wide; "Modify" at (225, 85) and, while editing, "Apply" at
# (295, 85), both 100 x 20.
phase_usb() {
    start_phase usb --devozi 1 --virentol 0 --devozi-models KPL-IO-USB
    open_device_setup menu 4 "$phase"
    save_every_setup_tab "$phase" 75 170 290
    read="XDeviceSetupWallPage: USB settings read back: "
    n=$(($(count_log "$read") + 1))
    setup_show_tab "USB Config" 290 310 270 || fail "the USB page was not shown"
    wait_for_log "$read" "$n" 60 || fail "the USB page read nothing"
    save_screenshot device-setup/e2e-usb.png

    usb_type="Line In/Out"
    applied='XDeviceSetupWallPage: USB settings applied with the name "Desk USB"'
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        opened="XDeviceSetupWallPage: USB settings opened for editing"
        setup_click_until_logged 275 120 "$opened" $(($(count_log "$opened") + 1)) || continue
        setup_type_into 320 64 "Desk USB"
        choice="XDeviceSetupWallPage: USB list choice \"$usb_type\""
        pick_list_entry_until_logged "$dialog" 320 89 2 3 "$choice" $(($(count_log "$choice") + 1)) || continue
        setup_click 345 120
        wait_for_log "$applied" 1 30 && break
        echo "note: the USB settings were not applied; again ($(grep -F 'XDeviceSetupWallPage:' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
        # A page left editing shows "Cancel" at (155, 85); otherwise nothing is there.
        setup_click 205 120
        [ "$attempt" -eq 3 ] && fail "the USB settings were not applied"
    done
    wait_for_state "/CPU/USB/ID=2" 60 || fail "the device does not hold the new type ($(cat "$state"))"
    wait_for_state "/CPU/USB/Name=Desk USB" 60 || fail "the device does not hold the new name ($(cat "$state"))"
    wait_for_log 'XDeviceSetupWallPage: USB settings read back: name "Desk USB", type 2' 1 60 \
        || fail "the page did not read the settings back"
    save_screenshot device-setup/e2e-usb-applied.png
    end_phase
}

#==================================================================================================
# AUREL-AMP: "Amp Config", 4th tab, 500 high in a 381-pixel view. Rows of names at y 30 (the
# microphone) and 120 (channel 1): field at x 195 (200 wide), "Modify" and then "Apply" at x 405
# (50 x 20). The volume slider (195, 390) is reached with the view scrolled to its end.
phase_amp() {
    start_phase amp --devozi 1 --virentol 0 --devozi-models AUREL-AMP --log-reads
    open_device_setup menu 4 "$phase"
    save_every_setup_tab "$phase" 75 170 290
    read="XDeviceSetupAurelAmpScreen: the amplifier reports "
    n=$(($(count_log "$read") + 1))
    setup_show_tab "Amp Config" 290 310 270 || fail "the amplifier page was not shown"
    wait_for_log "$read" "$n" 60 || fail "the amplifier page read nothing"
    save_screenshot device-setup/e2e-amp.png

    queued='XDeviceSetupAurelAmpScreen: Channel 1 name "Stage Left" queued for the device'
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        opened="XDeviceSetupAurelAmpScreen: Channel 1 name opened for editing"
        setup_click_until_logged 430 155 "$opened" $(($(count_log "$opened") + 1)) || continue
        setup_type_into 295 155 "Stage Left"
        setup_click 430 155
        wait_for_log "$queued" 1 30 && break
        echo "note: the channel name was not applied; again ($(grep -F 'XDeviceSetupAurelAmpScreen:' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
        # A row left editing shows "Cancel" at x 465; otherwise nothing is there.
        setup_click 490 155
        [ "$attempt" -eq 3 ] && fail "the channel name was not applied"
    done
    wait_for_state "/CPU/AUREL-AMP/Ch1Name=Stage Left" 60 || fail "the device does not hold the channel name ($(cat "$state"))"
    wait_for_log '"Stage Left", "' 1 60 || fail "the page's poll did not read the channel name back"

    # The wheel over the captions' column scrolls the view to its end (119 pixels down); the slider
    # row then sits at 271 + 25 in the window. Where the click lands sets the value: the log says
    # which went out.
    sent="XDeviceSetupAurelAmpScreen: test volume "
    for attempt in 1 2 3; do
        xdotool mousemove --window "$dialog" 60 200
        for _ in 1 2 3 4 5 6 7 8; do xdotool click 5; sleep 0.05; done
        wait_for_screen_to_settle
        n=$(($(count_log "$sent") + 1))
        setup_click 330 306
        wait_for_log "$sent" "$n" 20 && break
        [ "$attempt" -eq 3 ] && fail "no test volume was sent"
    done
    volume=$(grep -F "$sent" "$log" | tail -1 | sed -E 's/.*test volume ([0-9]+) sent.*/\1/' | tr -d '\r')
    [ -n "$volume" ] && [ "$volume" -gt 0 ] && [ "$volume" -le 50 ] || fail "the volume sent is no level of the slider: \"$volume\""
    wait_for_state "/CPU/AUREL-AMP/TestVol=$volume" 60 || fail "the device does not hold test volume $volume ($(cat "$state"))"
    wait_for_log ", test volume $volume" 1 60 \
        || fail "the page's poll did not read test volume $volume back"
    save_screenshot device-setup/e2e-amp-applied.png

    # Closing the window stops the page's poll: the simulator prints each read it takes with the
    # clock (--log-reads); the amplifier's figures were read in the 5 s before the close's log line
    # and never later than 1.1 s after it.
    end_setup_with_escape
    closed=$(grep -F "XDeviceSetupTabbedDialog: setup of " "$log" | grep -F " ended" | tail -1 | cut -c1-23)
    closed_ms=$(date -d "$closed" +%s%3N) || fail "no time on the close's log line (\"$closed\")"
    grep -qF "XDeviceSetupAurelAmpScreen: the amplifier poll stopped" "$log" || fail "the page did not say that its poll stopped"
    sleep 3
    reads=$(grep -E "^Get 0 /CPU/AUREL-AMP/" "$scratch/simulator-$phase.txt" | awk '{ print $NF }')
    before=$(awk -v c="$closed_ms" '$1 > c - 5000 && $1 <= c' <<<"$reads" | wc -l)
    last=$(sort -n <<<"$reads" | tail -1)
    [ "$before" -ge 2 ] || fail "the amplifier was not polled before the close ($before reads in the last 5 s)"
    [ "$last" -le $((closed_ms + 1100)) ] \
        || fail "the amplifier was read $((last - closed_ms)) ms after the close ($(tail -3 <<<"$reads" | tr '\n' ' '))"
    echo "amplifier poll: $before reads in the 5 s before the close, the last $((last - closed_ms)) ms from it"
    finish_phase
}

#==================================================================================================
# The serial adapter: "Serial Interface", 3rd tab. The page is 576 wide: the mode list at
# (195, 30) and the baud list at (195, 145), each 311 wide; "Modify" centred 150 wide at 285
# (mode 3) and "Apply" at (158, 375) once the target rows of mode 1 show.
phase_adapter() {
    start_phase adapter --devozi 0 --virentol 0 --zu232 1
    wait_for_state "mode=3" 10 || fail "the adapter does not start in mode 3 ($(cat "$state"))"
    open_device_setup double 3 "$phase"
    save_every_setup_tab "$phase" 75 170
    read="XIP232DeviceSetupSerialScreen: the adapter reports mode 3, baud 9600"
    n=$(($(count_log "$read") + 1))
    setup_show_tab "Serial Interface" 170 150 190 || fail "the serial page was not shown"
    wait_for_log "$read" "$n" 60 || fail "the serial page read nothing"
    save_screenshot device-setup/e2e-adapter-serial.png

    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        opened="XIP232DeviceSetupSerialScreen: serial settings opened for editing"
        setup_click_until_logged 288 322 "$opened" $(($(count_log "$opened") + 1)) || continue
        choice='XIP232DeviceSetupSerialScreen: list choice "Controlling ethernet equipment through TCP"'
        pick_list_entry_until_logged "$dialog" 350 65 1 2 "$choice" $(($(count_log "$choice") + 1)) || continue
        choice='XIP232DeviceSetupSerialScreen: list choice "115200"'
        pick_list_entry_until_logged "$dialog" 350 180 9 10 "$choice" $(($(count_log "$choice") + 1)) || continue
        wait_for_screen_to_settle
        save_screenshot device-setup/e2e-adapter-serial-editing.png
        setup_click 198 412
        wait_for_log "XIP232DeviceSetupSerialScreen: serial settings sent: mode 1, baud 115200" 1 30 && break
        echo "note: the serial settings were not sent; again ($(grep -F 'XIP232DeviceSetupSerialScreen:' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
        # A page left editing shows "Cancel" at x 338 of either button row; otherwise nothing is there.
        setup_click 378 412
        setup_click 378 322
        [ "$attempt" -eq 3 ] && fail "the serial settings were not sent"
    done
    answer_box "Application Information" "Device IP setup successful." Return
    wait_for_state $'mode=1\tbaud=115200' 30 || fail "the adapter does not hold mode 1 at 115200 baud ($(cat "$state"))"
    wait_for_log "XIP232DeviceSetupSerialScreen: the adapter reports mode 1, baud 115200" 1 60 \
        || fail "the adapter's answer did not reach the page"
    save_screenshot device-setup/e2e-adapter-serial-applied.png
    end_phase
}

#==================================================================================================
# A Devozi control device: "Network", 2nd tab. Address, mask and gateway fields at x 195 from
# y 30, 25 apart; "Change" centred at 155 and then "Apply" at (158, 155). A control device
# speaks the Virentol protocol over TCP, where its address setup goes: the simulator answers
# that port (--control-port) and writes the setup it took into the state file.
phase_devozi() {
    start_phase devozi --devozi 1 --virentol 0 --devozi-models DEVOZI-CONTROL --log-sets --control-port
    open_device_setup double 4 "$phase"
    save_every_setup_tab "$phase" 75 170 290
    setup_show_tab "Network" 77 60 95 || fail "the network page was not shown"
    save_screenshot device-setup/e2e-devozi-network.png

    opened="XDeviceSetupNetworkScreen: network settings opened for editing"
    refused='XMessageBox: shown "Warning Detected.": IP and gateway need to be on the same network segment. Please fix the issue and try again.'
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        setup_click_until_logged 291 192 "$opened" $(($(count_log "$opened") + 1)) || continue
        setup_type_into 450 66 "10.0.0.5"
        setup_type_into 450 91 "255.255.255.0"
        setup_type_into 450 116 "10.0.1.1"
        setup_click 199 192
        wait_for_log "$refused" 1 30 && break
        echo "note: the refusal did not come; again ($(grep -F 'XDeviceSetupNetworkScreen:' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
        # A page left editing shows "Cancel" at x 342; otherwise nothing is there.
        setup_click 382 192
        [ "$attempt" -eq 3 ] && fail "the gateway on another segment was not refused"
    done
    grep -qF "XDeviceSetupNetworkScreen: network settings not sent (the addresses do not fit together)" "$log" \
        || fail "the page does not say that nothing was sent"
    answer_box "Warning Detected." "IP and gateway need to be on the same network segment." Return
    sleep 2
    grep -qF "XDeviceSetupNetworkScreen: network settings sent" "$log" && fail "a refused network setup was sent"
    grep -qF "/Sys/NetworkConfig" "$scratch/simulator-$phase.txt" && fail "a refused network setup reached the device"

    # Nor did the program try: no setup request left for the device by either protocol.
    grep -qE "EthernetSetup|/Sys/NetworkConfig" "$log" && fail "the program tried to send the refused network setup"
    grep -qE "^(Set|Upload) 0 /Sys/" "$scratch/simulator-$phase.txt" && fail "the device received network settings"
    grep -qF "ethernet.ip=" "$state" && fail "the device took a network setup ($(cat "$state"))"
    save_screenshot device-setup/e2e-devozi-network-refused.png

    # Mended (the page stays open for editing after the refusal): a new address on the device's
    # own segment goes out and the device holds it.
    sent="XDeviceSetupNetworkScreen: network settings sent: 10.77.0.60 mask 255.255.255.0 gateway 10.77.0.1"
    for attempt in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        grep -F "XDeviceSetupNetworkScreen: network settings" "$log" | tail -1 | grep -qF "not sent (the addresses" \
            || setup_click_until_logged 291 192 "$opened" $(($(count_log "$opened") + 1)) || continue
        setup_type_into 450 66 "10.77.0.60"
        setup_type_into 450 91 "255.255.255.0"
        setup_type_into 450 116 "10.77.0.1"
        setup_click 199 192
        wait_for_log "$sent" 1 30 && break
        echo "note: the network settings were not sent; again ($(grep -F 'XDeviceSetupNetworkScreen:' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
        setup_click 382 192
        [ "$attempt" -eq 3 ] && fail "the mended network settings were not sent"
    done
    answer_box "Application Information" "Device IP setup successful." Return
    wait_for_state "ethernet.ip=10.77.0.60" 30 || fail "the device does not hold the new address ($(cat "$state"))"
    grep -F "ethernet.ip=10.77.0.60" "$state" | grep -F "ethernet.gateway=10.77.0.1" | grep -F "ethernet.mask=255.255.255.0" \
        | grep -qF "ethernet.dhcp=0" || fail "the device holds another network setup ($(cat "$state"))"
    save_screenshot device-setup/e2e-devozi-network-sent.png
    end_phase
}

for kind in $kinds; do
    "phase_$kind"
done

echo "device setup devices smoke test passed ($kinds)"
