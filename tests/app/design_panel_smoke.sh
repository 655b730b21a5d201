#!/usr/bin/env bash
# shellcheck disable=SC2046  # at() gives a screen point as two words, split on purpose
# The network view's panel of a processor that runs a design, in the real application. For a
# simulated VIRENTOL-A1608 (hv_simulate_devices --dsp-writes: every DSP write with its address)
# and then a simulated DEVOZI-DSP-1U (--log-sets: every target set), a project is made from the
# device's tile, module_wide_fixture.py writes a Gain module into its schematic, the project is
# opened again and taken online (the design goes to the device). In the network view the tile's
# "Open Device Panel" opens the design the device holds, read back from it, in the schematic
# editor at zoom 0.7; a double-click on the Gain module opens its page there, its dial is turned
# and the device ends at the program's last value at the module's address. Screenshots go to
# build/artefacts/design-panel/. Runs inside the private network namespace only; the simulator
# stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
host=41

fail() {
    echo "FAIL: $* (after $SECONDS s)"
    if [ -f "${log:-}" ]; then
        echo "--- the steps in the program's log:"
        grep -E "Start-up complete| Go (ON|OFF)LINE|tile\(s\) selected|project editor panel|xsaveProject: saved|shows the child panel|XMessageBox: shown|project closed|the project is (on|off)line|design panel|design read back|did not load|view 0 shown" \
            "$log" | tr -d '\r' | cut -c1-200 | tail -n 40
        echo "--- the log's end:"
        tail -n 30 "$log" | tr -d '\r'
    fi
    exit 1
}
step() { echo "[$SECONDS s] $*"; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
enter_own_namespace HV_DESIGN_PANEL_OWN_NET "$0" "$@"

check_display_tools
ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/design-panel"
mkdir -p "$shots"

# The processor's block on the drawing (which starts at (253, 78) on the screen), the control
# device the fixture adds below it.
bx=40
by=40

# The network view's first tile is at (20, 35) of the view, below the 24-pixel menu bar and the
# view's 34-pixel button row; its "Open Device Panel" runs along its bottom, 30 to 10 pixels
# above its lower edge (the tile is 140 high).
panel_button_x=130
panel_button_y=$((24 + 34 + 35 + 140 - 20))

# Presses at (x, y), moves by dy one pixel at a time 20 times, 20 ms apart, then one pixel across
# 200 ms later (a move within the filter's period waits for the next event) and lets go.
turn() {
    local x=$1 y=$2 dy=$3 moves=() i
    for i in $(seq 1 20); do
        moves+=(mousemove "$x" $((y + i * dy)) sleep 0.02)
    done
    xdotool mousemove $((x + 3)) "$y" mousemove "$x" "$y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.2
    xdotool "${moves[@]}" sleep 0.2 mousemove $((x + 1)) $((y + 20 * dy)) sleep 0.2 mouseup 1
}

# The value the simulated device took last at a module's parameter (module name, ID, channel,
# aux, parameter), from its output: a Virentol write's address is the module's name in 8 bytes,
# its ID in the next 3, then channel, aux and parameter; a Devozi device is set by target.
device_value() {
    /usr/bin/python3 - "$scratch/simulator.txt" "$family" "$@" <<'PY'
import sys
lines, family = sys.argv[1], sys.argv[2]
name, module, channel, aux, parameter = sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7])
value = None
for line in open(lines, encoding="utf-8", errors="replace"):
    words = line.split()
    if family == "virentol" and len(words) >= 7 and words[2:4] == ["dsp", "write"]:
        a = bytes.fromhex(words[4])
        if (len(a) >= 14 and a[:8].decode("latin-1") == name and int.from_bytes(a[8:11], "big") == module
                and list(a[11:14]) == [channel, aux, parameter]):
            value = words[6]
    elif family == "devozi" and len(words) >= 4 and words[0] == "Set":
        if words[2] == "/DSP/%s/%d/0/%d/%d/%d" % (name, module, channel, aux, parameter):
            value = words[3]
print(value if value is not None else "nothing")
PY
}

# Waits until the device's last value at the parameter (as device_value) is the value given
# last, at most 20 s.
device_holds() {
    for _ in $(seq 1 100); do
        [ "$(device_value "$1" "$2" "$3" "$4" "$5")" = "$6" ] && return 0
        sleep 0.2
    done
    return 1
}

run_family() {
    family=$1
    local model=$2 simulated=$3 shown line px py gx gy before last attempt
    scratch_data_folder
    project="$home/DesignPanel.pjxml"
    step "$family: start"
    start_program 4
    wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
    if [ "$family" = virentol ]; then
        "$simulator" --devozi 0 --virentol 1 --virentol-models "$model" --per-address 1 --first-host $host \
            --firmware 9.9.9 --seconds 400 --dsp-writes >"$scratch/simulator.txt" 2>&1 &
    else
        "$simulator" --devozi 1 --virentol 0 --devozi-models "$model" --per-address 1 --first-host $host \
            --firmware 9.9.9 --seconds 400 --log-sets >"$scratch/simulator.txt" 2>&1 &
    fi
    sim_pid=$!
    wait_for_log "Go ONLINE" 1 || fail "the simulated processor did not come online"
    wait_for_log "tile shown for" 1 30 || fail "no tile for the simulated processor"

    # 1. A project from the device's tile, saved, closed, given a Gain module, opened again and
    #    taken online: the device now runs that design.
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    wait_for_screen_to_settle
    for attempt in 1 2; do
        xdotool mousemove --window "$window" $((20 + 110)) $((24 + 34 + 35 + 40)) click 1
        wait_for_log "XNetworkViewDisplay: 1 tile(s) selected" 1 30 && break
        [ "$attempt" -eq 2 ] && fail "the tile was not selected"
    done
    xdotool mousemove --window "$window" $((WIDTH - 842 + 130)) $((24 + 17)) click 1
    wait_for_log "the project editor panel for a new project" 1 120 || fail "no project was created from the tile"
    saves=0
    save_project
    file_menu 5
    wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
    read -r gain_id _ < <(/usr/bin/python3 "$(dirname "$0")/module_wide_fixture.py" "$project" "$bx" "$by" 40 560)
    [ -n "${gain_id:-}" ] || fail "the modules could not be written"
    file_menu 2
    choose_file "Please select the project file to open." "$project"
    wait_for_log "the project editor panel for" 2 || fail "the project did not open again"
    go_online 1
    step "$family: online with the design"

    # 2. The network view: the tile's panel button opens the design the device holds.
    shown=$(count_log "Vevidez->xselectView: view 0 shown")
    bar_menu 2 1
    wait_for_log "Vevidez->xselectView: view 0 shown" $((shown + 1)) || fail "the network view was not shown"
    wait_for_screen_to_settle
    click_until_logged "$panel_button_x" "$panel_button_y" "opened the design panel of $simulated" \
        || { save_screenshot "design-panel/$family-no-panel.png"; fail "the tile's panel button opened no design panel"; }
    line=$(grep -F "opened the design panel of" "$log" | tail -1 | tr -d '\r')
    echo "$line" | grep -qF ", 500 x 400 at " || fail "the design panel has another size: $line"
    read -r px py <<<"$(echo "$line" | sed -E 's/.* at ([0-9]+), ([0-9]+)$/\1 \2/')"
    [ -n "$py" ] || fail "no panel position in: $line"
    save_screenshot "design-panel/$family-design.png"
    step "$family: the design panel at ($px, $py)"

    # 3. The Gain module (at (300, 40) of the schematic, shown at 0.7 below the 18-pixel title
    #    bar) opens its page over the design, live for the device.
    gx=$((px + 3 + 300 * 7 / 10 + 30))
    gy=$((py + 18 + 40 * 7 / 10 + 8))
    shown=$(count_log "XEditorPanel: shows the child panel \"Gain\"")
    double_click_until_logged "$gx" "$gy" "XEditorPanel: shows the child panel \"Gain\"" $((shown + 1)) \
        || { save_screenshot "design-panel/$family-no-page.png"; fail "the Gain module's page did not open"; }
    line=$(grep -F "XEditorPanel: shows the child panel \"Gain\"" "$log" | tail -1 | tr -d '\r')
    read -r gx gy <<<"$(echo "$line" | sed -E 's/.* at (-?[0-9]+) (-?[0-9]+) [0-9]+ [0-9]+$/\1 \2/')"
    save_screenshot "design-panel/$family-page.png"
    step "$family: the Gain page at ($gx, $gy) of the design panel"

    # 4. The page's dial turned: live, and the device ends at the program's last value at the
    #    module's own address (the gain at channel 255).
    before=$(count_log "XControlBaseComponent: control ")
    turn $((px + gx + C_dialX)) $((py + gy + C_dialY)) 1
    wait_for_log "XControlBaseComponent: control " $((before + 1)) 20 || fail "$family: the dial sent nothing online"
    wait_for_program_idle 30 || echo "note: the program is still busy after the turn"
    last=$(grep -F "XControlBaseComponent: control " "$log" | tail -1 | tr -d '\r' | sed -E 's/.* sends (-?[0-9]+) to ([0-9]+) proxies.*/\1 \2/')
    echo "$family: the last write: $last"
    [ "${last#* }" -ge 1 ] || fail "$family: the last write reached no proxy"
    device_holds Level__0 "$gain_id" 255 0 0 "${last% *}" \
        || fail "$family: the device does not hold the program's last value ${last% *} ($(device_value Level__0 "$gain_id" 255 0 0))"
    save_screenshot "design-panel/$family-turned.png"
    cp "$scratch/simulator.txt" "$shots/$family-device.txt"
}

# Where the Gain page's dial is on the page (below its title bar).
C_dialX=${HV_DIAL_X:-60}
C_dialY=${HV_DIAL_Y:-60}

run_family virentol VIRENTOL-A1608 "Simulated Virentol"
end_scratch
run_family devozi DEVOZI-DSP-1U "Simulated Devozi"
echo "[$SECONDS s] design panel smoke test passed"
