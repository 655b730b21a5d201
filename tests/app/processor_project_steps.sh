# shellcheck shell=bash disable=SC2154,SC2034
# Steps shared by the scripts that drive a project made from a simulated processor's tile
# (dial_road_smoke.sh, panel_fader_drop_smoke.sh, design_panel_smoke.sh,
# module_wide_online_smoke.sh) and by those that Ctrl-drag controls (tables_smoke.sh), sourced
# after app_smoke_helpers.sh.

# Starts the program and a simulated VIRENTOL-A1616 at 10.77.0.$host that prints every DSP write
# it takes (to $scratch/simulator.txt; sim_pid), makes a project from its tile, saves it as the
# file named first in the scratch data folder (project) and sets bx and by to the processor
# block's place on the drawing (which starts at (253, 78) on the screen).
start_processor_project() {
    command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
    "$xclose" --intern-atoms || fail "no X display"

    scratch_data_folder
    project="$home/$1"
    ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true

    step "start"
    start_program 4
    wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

    "$simulator" --devozi 0 --virentol 1 --virentol-models VIRENTOL-A1616 --per-address 1 --first-host "$host" \
        --firmware 9.9.9 --seconds 600 --dsp-writes >"$scratch/simulator.txt" 2>&1 &
    sim_pid=$!

    processor_tile_shown
    project_from_the_tile
    step "a project made from the tile"
    save_project

    read -r bx by < <(/usr/bin/python3 - "$project" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r'<VIRENTOL_DEVICE [^>]*', text)
x = re.search(r' X="(-?\d+)"', m.group(0)); y = re.search(r' Y="(-?\d+)"', m.group(0))
print(int(x.group(1)), int(y.group(1)))
PY
)
    [ -n "${by:-}" ] || fail "no processor block in the saved project"
    echo "processor block at ($bx, $by)"
}

# Waits until the simulated processor is online and its tile is shown.
processor_tile_shown() {
    wait_for_log "Go ONLINE" 1 || fail "the simulated processor did not come online"
    wait_for_log "tile shown for" 1 30 || fail "no tile for the simulated processor"
}

# Selects the network view's only tile and makes a project of it (no file yet: saves is 0).
project_from_the_tile() {
    main_window_size
    wait_for_screen_to_settle
    select_tiles 1 || fail "the tile was not selected"
    create_project_from_tiles || fail "no project was created from the tile"
    saves=0
}

# For the scripts that run once per processor family ($family: virentol or devozi): makes a
# scratch data folder with the project file named first in it (project), starts the program at
# log level 4 and a simulated processor of the family and the model given at 10.77.0.$host that
# prints every DSP write (Virentol) or every target set (Devozi) it takes to
# $scratch/simulator.txt (sim_pid, 400 s), makes a project from its tile and saves it, closes it,
# writes a Gain and a Matrix Mixer module into the processor's schematic and a control device at
# (cx, cy) (module_wide_fixture.py, for the block at (bx, by)) and opens the project again; sets
# gain_id and matrix_id, the modules' IDs.
family_project_with_modules() {
    scratch_data_folder
    project="$home/$1"
    local model=$2
    step "$family: start"
    start_program_until_ready 4
    if [ "$family" = virentol ]; then
        "$simulator" --devozi 0 --virentol 1 --virentol-models "$model" --per-address 1 --first-host "$host" \
            --firmware 9.9.9 --seconds 400 --dsp-writes >"$scratch/simulator.txt" 2>&1 &
    else
        "$simulator" --devozi 1 --virentol 0 --devozi-models "$model" --per-address 1 --first-host "$host" \
            --firmware 9.9.9 --seconds 400 --log-sets >"$scratch/simulator.txt" 2>&1 &
    fi
    sim_pid=$!
    processor_tile_shown
    project_from_the_tile
    save_project
    file_menu 5
    wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
    read -r gain_id matrix_id < <(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/module_wide_fixture.py" "$project" "$bx" "$by" "$cx" "$cy")
    [ -n "${matrix_id:-}" ] || fail "the modules could not be written"
    file_menu 2
    choose_file "Please select the project file to open." "$project"
    wait_for_log "the project editor panel for" 2 || fail "the project did not open again"
}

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

# The value the simulated device of $family took last at a module's parameter (module name, ID,
# channel, aux, parameter), from its output ($scratch/simulator.txt): a Virentol write's address
# is the module's name in 8 bytes, its ID in the next 3, then channel, aux and parameter; a
# Devozi device is set by target.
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

# Clicks the mode button of the project's title bar and, going online, takes the go-online
# dialog's "Ok"; waits until the log says the project is online for the n-th time.
go_online() {
    local n=$1 dialog
    main_window_size
    wait_for_screen_to_settle
    press_online_button
    dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show"
    press_go_online_ok "$n"
    wait_for_log "XProjectEditorPanel: the project is online" "$n" 180 || fail "going online did not complete"
    wait_for_screen_to_settle
}

# Drags with Ctrl held (a plain drag would turn the fader) from one screen point to another in
# eight steps, until the log holds the text n times (default 1); made again only while the log
# lacks it once the program is idle, three tries.
ctrl_drag_until_logged() {
    local x1=$1 y1=$2 x2=$3 y2=$4 text=$5 n=${6:-1} i
    for _ in 1 2 3; do
        xdotool mousemove $((x1 + 10)) "$y1" mousemove "$x1" "$y1"
        sleep 0.2
        xdotool keydown ctrl mousedown 1
        for i in 1 2 3 4 5 6 7 8; do
            xdotool mousemove $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
            sleep 0.05
        done
        xdotool mouseup 1 keyup ctrl
        wait_for_log "$text" "$n" 20 && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}
