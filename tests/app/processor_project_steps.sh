# shellcheck shell=bash disable=SC2154,SC2034
# Steps shared by the scripts that drive a project made from a simulated processor's tile
# (dial_road_smoke.sh, panel_fader_drop_smoke.sh) and by those that Ctrl-drag controls
# (tables_smoke.sh), sourced after app_smoke_helpers.sh.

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

    wait_for_log "Go ONLINE" 1 || fail "the simulated processor did not come online"
    wait_for_log "tile shown for" 1 30 || fail "no tile for the simulated processor"

    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    wait_for_screen_to_settle
    local attempt
    for attempt in 1 2; do
        xdotool mousemove --window "$window" $((20 + 110)) $((24 + 34 + 35 + 40)) click 1
        wait_for_log "XNetworkViewDisplay: 1 tile(s) selected" 1 30 && break
        [ "$attempt" -eq 2 ] && fail "the tile was not selected"
    done
    xdotool mousemove --window "$window" $((WIDTH - 842 + 130)) $((24 + 17)) click 1
    wait_for_log "the project editor panel for a new project" 1 120 || fail "no project was created from the tile"
    step "a project made from the tile"

    saves=0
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

# File > Save (the first time through the chooser, to $project), confirmed by the log.
save_project() {
    saves=$((saves + 1))
    file_menu 3
    [ "$saves" -eq 1 ] && choose_file "Please select the project file to save to." "$project"
    wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
}

# Clicks the mode button of the project's title bar and, going online, takes the go-online
# dialog's "Ok"; waits until the log says the project is online for the n-th time.
go_online() {
    local n=$1 attempt dialog DIALOG_WIDTH DIALOG_HEIGHT
    window=$(main_window)
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    wait_for_screen_to_settle
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
    dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show"
    for attempt in 1 2 3; do
        eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/' | grep -E '^DIALOG_(WIDTH|HEIGHT)=')"
        xdotool mousemove --window "$dialog" $(((DIALOG_WIDTH - 900) / 2 + 343 + 35)) $((DIALOG_HEIGHT - 44 + 15)) click 1
        wait_for_log "XProjectEditorPanel: loading the chosen devices" "$n" 30 && break
        [ "$attempt" -eq 3 ] && fail "\"Ok\" of the go-online dialog was not taken"
    done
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
