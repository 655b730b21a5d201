#!/usr/bin/env bash
# shellcheck disable=SC2046  # at() gives a screen point as two words, split on purpose
# Module-wide and aux parameters turned online in the real application, on a processor of each
# family. For a simulated VIRENTOL-A1608 (hv_simulate_devices --dsp-writes: every DSP write with
# its address) and then a simulated DEVOZI-DSP-1U (--log-sets: every target set), a project is
# made from the device's tile; module_wide_fixture.py writes a Gain and a Matrix Mixer module into
# its schematic and a Devozi control device beside it whose page holds two dials bound as older
# files bind them (channel 0: the Gain module's gain and the matrix's second output gain), and the
# project is opened again. The processor's schematic and its Gain page are opened and the page's
# dial dragged with Ctrl onto the control device's page: a third dial, bound to the module's
# gain. Online, the Gain page's dial, the three panel dials, the matrix's first input gain (per
# channel) and its first output gain (per output) are turned in turn: each is live (no press
# swallowed, values sent) and the device ends at the program's last value at the module's own
# address (the gains and the output gains at channel 255, the second output at aux 1). Screenshots go to
# build/artefacts/module-wide/. Runs inside the private network namespace only; the simulator
# stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
host=40

fail() {
    fail_with_steps "$*" "Start-up complete| Go (ON|OFF)LINE|tile\(s\) selected|project editor panel|xsaveProject: saved|shows the child panel|XMessageBox: shown|project closed|loading the chosen|the project is (on|off)line|placed|swallowed a press" \
        160 40 30
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
enter_own_namespace HV_MODULE_WIDE_OWN_NET "$0" "$@"

check_display_tools
ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/module-wide"
mkdir -p "$shots"

# The processor's block and the control device's on the drawing (which starts at (253, 78) on
# the screen); the schematic's panel opens over the processor's block, its modules' title rows
# 78 right of and 24 below their places in it, the pages over the schematic.
bx=40
by=40
cx=40
cy=560
at() { echo $((253 + bx + $1)) $((78 + by + $2)); }

# Turns the control at (x, y) online and records its sends: what the program logged from the
# press on goes to "$scratch/<family>-<name>.txt"; fails when the control sent nothing or a
# press was swallowed.
turn_online() {
    local name=$1 x=$2 y=$3 dy=$4 before swallowed last
    before=$(count_log "XControlBaseComponent: control ")
    swallowed=$(count_log "swallowed a press")
    turn "$x" "$y" "$dy"
    wait_for_log "XControlBaseComponent: control " $((before + 1)) 20 || fail "$family $name: the control sent nothing online"
    wait_for_program_idle 30 || echo "note: the program is still busy after turning $name"
    [ "$(count_log "swallowed a press")" -eq "$swallowed" ] || fail "$family $name: the press was swallowed"
    grep -F "XControlBaseComponent: control " "$log" | tail -n +$((before + 1)) | tr -d '\r' >"$scratch/$family-$name.txt"
    echo "$family $name: $(wc -l <"$scratch/$family-$name.txt") writes, the last: $(tail -1 "$scratch/$family-$name.txt" | grep -oE 'control .*')"
    last=$(tail -1 "$scratch/$family-$name.txt" | sed -E 's/.* sends (-?[0-9]+) to ([0-9]+) proxies.*/\1 \2/')
    [ "${last#* }" -ge 1 ] || fail "$family $name: the last write reached no proxy"
    device_holds "$5" "$6" "$7" "$8" "$9" "${last% *}" || fail "$family $name: the device does not hold the program's last value ${last% *} at $5 $6 channel $7 aux $8 parameter $9 ($(device_value "$5" "$6" "$7" "$8" "$9"))"
}

run_family() {
    family=$1
    local model=$2 simulated=$3 dsp_type=$4 dropped
    # 1. A project from the device's tile, saved, closed, given the modules and opened again.
    family_project_with_modules ModuleWide.pjxml "$model"
    wait_for_screen_to_settle
    step "$family: the project with its modules is open"

    # 2. The control device's page opened: it holds the two dials bound at channel 0.
    double_click_until_logged $((253 + cx + 30)) $((78 + cy + 25)) "XEditorPanel: shows the child panel \"Devozi Control Device\"" \
        || fail "the control device's pages did not open"
    save_screenshot "module-wide/$family-control.png"

    # 3. The processor's schematic and its Gain page; the page's dial dragged with Ctrl onto the
    #    control device's page places a dial bound to the module's gain.
    double_click_until_logged $(at 30 25) "XEditorPanel: shows the child panel \"$simulated" \
        || fail "the processor's schematic did not open"
    double_click_until_logged $(at 378 64) "XEditorPanel: shows the child panel \"Gain\"" \
        || fail "the Gain page did not open"
    ctrl_drag_until_logged $(at 344 124) $((253 + cx + 217)) $((78 + cy + 262)) "XControlPanelEditor: placed" \
        || fail "the dial dropped on the control device's page placed nothing"
    save_screenshot "module-wide/$family-pages.png"
    save_project
    dropped=$(/usr/bin/python3 - "$project" "$dsp_type" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
panel = re.search(r'<DEVOZI_PANEL [^>]*>\n(.*?)</DEVOZI_PANEL>', text, re.S)
controls = re.findall(r'<COMPONENT DEF_ID="112000" [^>]*? X="40" [^>]*>\n<DSP_CONTROL ([^>]*)>', panel.group(1)) if panel else []
assert len(controls) == 1, "the control device's page holds %d dropped dials" % len(controls)
binding = dict(re.findall(r'(\w+)="([^"]*)"', controls[0]))
want = {"DSP_TYPE": sys.argv[2], "MN": "Level__0", "A": "0", "P": "0"}
assert all(binding.get(k) == v for k, v in want.items()), binding
print(binding)
PY
) || fail "the saved project does not hold the dial bound to the module's gain"
    echo "$family: the panel dial is bound to $dropped"

    # 4. Online: the Gain page's dial and the panel dial turned.
    go_online 1
    step "$family: online"
    save_screenshot "module-wide/$family-online.png"
    turn_online gain $(at 344 124) 1 Level__0 "$gain_id" 255 0 0
    turn_online panel $((253 + cx + 238)) $((78 + cy + 282)) 1 Level__0 "$gain_id" 255 0 0
    turn_online older-gain $((253 + cx + 308)) $((78 + cy + 282)) -1 Level__0 "$gain_id" 255 0 0
    turn_online older-output $((253 + cx + 378)) $((78 + cy + 282)) 1 MatrixM0 "$matrix_id" 255 1 2

    # 5. The matrix's page: the first input gain and the first output gain faders dragged down.
    double_click_until_logged $(at 208 64) "XEditorPanel: shows the child panel \"Matrix Mixer\"" \
        || fail "the Matrix Mixer page did not open"
    turn_online input $(at 291 65) 1 MatrixM0 "$matrix_id" 0 0 0
    turn_online output $(at 291 245) 1 MatrixM0 "$matrix_id" 255 0 2
    save_screenshot "module-wide/$family-turned.png"
    cp "$scratch/simulator.txt" "$shots/$family-device.txt"
    cat "$scratch/$family"-*.txt >"$shots/$family-program.txt"
}

run_family virentol VIRENTOL-A1608 "Simulated Virentol" 0
end_scratch
run_family devozi DEVOZI-DSP-1U "Simulated Devozi" 1
echo "[$SECONDS s] module-wide online smoke test passed"
