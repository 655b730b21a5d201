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
    fail_with_steps "$*" "Start-up complete| Go (ON|OFF)LINE|tile\(s\) selected|project editor panel|xsaveProject: saved|shows the child panel|XMessageBox: shown|project closed|the project is (on|off)line|design panel|design read back|did not load|view 0 shown" \
        200 40 30
}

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
cx=40
cy=560

# The network view's first tile is at (20, 35) of the view, below the 24-pixel menu bar and the
# view's 34-pixel button row; its "Open Device Panel" runs along its bottom, 30 to 10 pixels
# above its lower edge (the tile is 140 high).
panel_button_x=130
panel_button_y=$((24 + 34 + 35 + 140 - 20))

run_family() {
    family=$1
    local model=$2 simulated=$3 shown line px py gx gy before last
    # 1. A project from the device's tile, saved, closed, given a Gain module, opened again and
    #    taken online: the device now runs that design.
    family_project_with_modules DesignPanel.pjxml "$model"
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
