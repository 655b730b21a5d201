# shellcheck shell=bash disable=SC2154
# Shared steps of the scripts that drive the real application with xdotool (sourced, not run).
# The sourcing script sets: title (the main window's name), log (the program's log file), pid
# (the program's process) and a fail function. Every wait polls and ends by a deadline, so a
# loaded machine only makes a script slower; none relies on a fixed sleep alone. The *_until_logged
# forms try an action again only after the screen has settled and the log still lacks its line,
# so that an action answered late is not made twice.

# Makes sure the script runs inside scripts/isolated-net (elsewhere it is skipped: exit 0), then
# re-runs it once in a private namespace of its own, marked by the variable named first, so
# that no other test hears its simulated devices or meets their ports and addresses. Call it
# with the script's path and arguments: enter_own_namespace FLAG "$0" "$@".
enter_own_namespace() {
    local flag=$1
    shift
    if [ "${HV_ISOLATED_NET:-}" != "1" ] \
        || ip -o link show | awk -F': ' '{print $2}' | cut -d@ -f1 | grep -vqxE 'lo|lan0|lan1'; then
        echo "not inside the private network namespace (scripts/isolated-net); skipped"
        exit 0
    fi
    if [ -z "${!flag:-}" ]; then
        export "$flag=1"
        exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/isolated-net" "$@"
    fi
}

# A scratch data folder for runs of the program: sets scratch (a new folder), home, data (the
# program's data folder), log and settings, and writes a Settings.xml that logs to the file and
# shows no start-up dialog. An argument adds attributes to its SYSTEM_SETTINGS
# (' NAME="value" ...'). At exit the simulator in $sim_pid (if any) and the program in $pid are
# ended and the folder is removed (kept and named when HV_KEEP_SCRATCH is set).
# shellcheck disable=SC2120
scratch_data_folder() {
    scratch=$(mktemp -d)
    pid=
    sim_pid=
    trap end_scratch EXIT
    home="$scratch/home"
    data="$home/HalvernZuvovaz"
    log="$data/DevoziSystem.log"
    settings="$data/Settings.xml"
    mkdir -p "$data"
    printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"%s/></QUELTA>\n' \
        "${1:-}" >"$settings"
}

end_scratch() {
    # A simulator the test stopped (SIGSTOP) only ends once continued.
    [ -n "${sim_pid:-}" ] && { kill -CONT "$sim_pid"; kill "$sim_pid"; } 2>/dev/null
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    if [ -n "${HV_KEEP_SCRATCH:-}" ]; then echo "scratch kept in $scratch"; else rm -rf "$scratch"; fi
}

# Fails unless xdotool and xwd are installed and the X display answers ($xclose, the window
# closer, interns its atoms there).
check_display_tools() {
    command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
    command -v xwd >/dev/null || fail "xwd is missing (scripts/setup.sh installs x11-apps)"
    "$xclose" --intern-atoms || fail "no X display"
}

# Presses the "Ok" of the dialog window given (centred 39 above its bottom edge) and waits until
# the dialog of the title given has gone, at most 30 s.
close_dialog() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    focus_window "$1" || echo "note: the dialog did not take the keyboard"
    xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT - 24)) click 1
    sleep 0.3
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "^$2" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the dialog \"$2\" stayed open"
}

# Answers the card configuration dialog that a dropped processor shows ("Device Option
# Configuration") with its "Ok" (70 x 30, centred, its middle 25 above the bottom of the window),
# the n-th time (default 1); a click lost on a loaded machine is made again, three tries. Before
# the Ok, a function named second (if any) is called with the dialog's window id, to pick cards.
# A script in another language names the window in card_dialog_title.
take_card_dialog() {
    local n=${1:-1} before=${2:-} options WIDTH HEIGHT attempt name=${card_dialog_title:-Device Option Configuration}
    wait_for_log "XDeviceCardConfigDialog: shown with" "$n" 30 || fail "no card configuration dialog"
    options=$(wait_for_window "$name") || fail "the card configuration dialog is not on screen"
    [ -n "$before" ] && "$before" "$options"
    eval "$(xdotool getwindowgeometry --shell "$options" | grep -E '^(WIDTH|HEIGHT)=')"
    for attempt in 1 2 3; do
        xdotool mousemove --window "$options" $((WIDTH / 2 + 5)) $((HEIGHT - 25)) mousemove --window "$options" $((WIDTH / 2)) $((HEIGHT - 25))
        sleep 0.2
        xdotool click 1
        wait_for_log "XDeviceCardConfigDialog: Ok" "$n" 20 && break
        [ "$attempt" -eq 3 ] && fail "the card configuration dialog did not take its Ok"
    done
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "^$name" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the card configuration dialog stayed open"
}

# The place "x y" on the drawing that the n-th log line holding the text ("XProjectEditor: placed
# ...") gives.
placed_at() {
    grep -F "$1" "$log" | sed -n "${2}p" | sed -E 's/.* at \((-?[0-9]+), (-?[0-9]+)\).*/\1 \2/' | tr -d '\r'
}

# What a saved project file ($project, or the file given) holds, as "key value" lines
# (new_user_road_facts.py); fact prints the value of one key (of $project or the file given second).
facts() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/new_user_road_facts.py" "${1:-$project}"; }
fact() { facts "${2:-$project}" | awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }'; }

# The failure of a script that marks its steps: "FAIL: <message> (after N s)", then the program's
# log lines that the pattern given matches (its steps so far, cut to the width given, the last n
# of them) and, with a count given last, the log's last lines; ends the script. The times of the
# steps' lines show where a slow run lost its time.
fail_with_steps() {
    local message=$1 pattern=$2 width=$3 steps=$4 end=${5:-0}
    echo "FAIL: $message (after $SECONDS s)"
    if [ -f "${log:-}" ]; then
        echo "--- the steps in the program's log:"
        grep -E "$pattern" "$log" | tr -d '\r' | cut -c1-"$width" | tail -n "$steps"
        if [ "$end" -gt 0 ]; then
            echo "--- the log's end:"
            tail -n "$end" "$log" | tr -d '\r'
        fi
    fi
    exit 1
}

# Marks a step in the script's output with the seconds since the start (unless the script has
# its own mark).
declare -F step >/dev/null || step() { echo "[$SECONDS s] $*"; }

# File > Save (the first time through the chooser, to $project), confirmed by the log; counts
# the saves in saves. A script in another language names the chooser in save_chooser_title.
save_project() {
    saves=$((saves + 1))
    file_menu 3
    [ "$saves" -eq 1 ] && choose_file "${save_chooser_title:-Please select the project file to save to.}" "$project"
    wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
}

# File > New, the entry picked again while the log lacks its line; fails without the project
# editor, then waits for the screen to settle.
new_project() {
    bar_menu_until_logged 0 1 "the project editor panel for a new project is shown" || fail "no project editor"
    wait_for_screen_to_settle
}

# A Devozi DSP 16 x 16 processor dragged from the palette onto the drawing (at (253, 78) on the
# screen) at (160, 130), its card dialog answered with its "Ok" (the function given, if any,
# called first with the dialog's window) and the block double-clicked on its title row: its
# schematic shows in a child editor panel 30 pixels right of and below the block.
# shellcheck disable=SC2120
open_dropped_dsp_processor() {
    palette_search "Devozi DSP 16 x 16"
    drag_until_logged "${palette_first_result[@]}" $((253 + 160)) $((78 + 130)) \
        "XProjectEditor: placed \"Devozi DSP 16 x 16\"" || fail "the DSP processor was not placed"
    wait_for_log "XDeviceCardConfigDialog: shown with 8 card slot(s)" 1 30 || fail "no card configuration dialog"
    take_card_dialog 1 "${1:-}"
    xdotool mousemove "${palette_done_button[@]}" click 1
    wait_for_screen_to_settle
    double_click_until_logged $((253 + 160 + 30)) $((78 + 130 + 25)) "XEditorPanel: shows the child panel \"Devozi DSP 16 x 16\"" \
        || fail "no child panel for the DSP processor"
    wait_for_screen_to_settle
}

# Sets window to the main window (fails without one) and WIDTH and HEIGHT to its size.
main_window_size() {
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
}

# Gives lan0 the count given of addresses from 10.77.0.<first> on, for simulated devices.
add_device_addresses() {
    local first=$1 count=$2 host
    for ((host = first; host < first + count; host++)); do
        ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
    done
}

# Waits until the count given of devices are online and have their tiles in the network view.
wait_for_device_tiles() {
    local count=$1
    wait_for_log "Go ONLINE" "$count" || fail "$(count_log "Go ONLINE") of $count devices online"
    wait_for_log "tile shown for" "$count" 30 || fail "$(count_log "tile shown for") of $count tiles shown"
}

# Selects the network view's first tiles in $window, the count given: a click on the first,
# Ctrl-clicks on the others, each in the middle of the tile's upper half (which misses its
# buttons and badges). The tiles sit in one row from x = 20 at y = 35 of the view, below the
# 24-pixel menu bar and the view's 34-pixel button row, the pitch given apart (default 235: 220
# wide, 15 apart). Each click waits until the display has taken it (its log counts the selected
# tiles); one that changed nothing within 30 s is given once more. False when a tile stays
# unselected, its number (from 1) then in tile.
select_tiles() {
    local count=$1 pitch=${2:-235} i attempt x y=$((24 + 34 + 35 + 40))
    for ((i = 0; i < count; i++)); do
        tile=$((i + 1))
        x=$((20 + i * pitch + (pitch - 15) / 2))
        for attempt in 1 2; do
            if [ "$i" -eq 0 ]; then
                xdotool mousemove --window "$window" "$x" "$y" click 1
            else
                xdotool mousemove --window "$window" "$x" "$y" keydown ctrl click 1 keyup ctrl
            fi
            wait_for_log "XNetworkViewDisplay: $tile tile(s) selected" 1 30 && break
            [ "$attempt" -eq 2 ] && return 1
        done
    done
    return 0
}

# Clicks the online button in the middle of the project's title bar, which spans $window ($WIDTH
# wide) between the two 250-pixel side panels, 24 pixels below the 24-pixel menu bar.
press_online_button() {
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
}

# Presses "Ok" of the go-online dialog ($dialog): 70 x 30, 343 from the left of the 900-pixel
# content and 44 above its bottom; the window may add a frame, so the point is taken from the
# window's own size. A click the loaded machine lost is given again until the panel says it loads
# (the n-th time), three tries; once the dialog is gone the click was taken, and only the panel's
# line is waited for.
press_go_online_ok() {
    local n=$1 DIALOG_WIDTH DIALOG_HEIGHT geometry attempt
    for attempt in 1 2 3; do
        if ! geometry=$(xdotool getwindowgeometry --shell "$dialog" 2>/dev/null) || [ -z "$geometry" ]; then
            wait_for_log "XProjectEditorPanel: loading the chosen devices" "$n" 120 && return 0
            break
        fi
        eval "$(printf '%s\n' "$geometry" | sed 's/^/DIALOG_/' | grep -E '^DIALOG_(WIDTH|HEIGHT)=')"
        xdotool mousemove --window "$dialog" $(((DIALOG_WIDTH - 900) / 2 + 343 + 35)) $((DIALOG_HEIGHT - 44 + 15)) click 1
        wait_for_log "XProjectEditorPanel: loading the chosen devices" "$n" 30 && return 0
    done
    fail "\"Ok\" of the go-online dialog was not taken"
}

# Presses the network view's "Create New Project from Selected Device(s)" (260 wide, 842 from the
# right edge of $window, $WIDTH wide) and waits until the project editor shows the new project, at
# most 120 s.
create_project_from_tiles() {
    xdotool mousemove --window "$window" $((WIDTH - 842 + 130)) $((24 + 17)) click 1
    wait_for_log "the project editor panel for a new project" 1 120
}

# Starts the program as start_program does (same arguments) and waits until it logs that its
# start-up is complete.
# Polls a condition every 0.2 s, at most the given seconds; false at once when the program
# ($pid) has ended.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq 1 $((seconds * 5))); do
        "$@" && return 0
        kill -0 "${pid:-}" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

start_program_until_ready() {
    start_program "$@"
    wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
}

# Opens the project file given through "File" > "Open" (the menu's second entry, picked again
# while no chooser shows) and waits until the log says the project editor panel is shown: the
# n-th time (default 1) a line holds the text (default "the project editor panel for"); then
# waits for the screen to settle.
open_project_file() {
    local file=$1 text=${2:-the project editor panel for} n=${3:-1}
    bar_menu_until_window 0 2 "Please select the project file to open." || fail "no file chooser for the project"
    choose_file "Please select the project file to open." "$file"
    wait_for_log "$text" "$n" || fail "the project $file did not open"
    wait_for_screen_to_settle
}

# Starts the program ($app) in the scratch folder at the log level given (default 3), its
# output in the scratch file named second (default out.txt), with the project file given third
# (if any) opened at start-up; sets pid.
# shellcheck disable=SC2120
start_program() {
    HOME="$home" HV_LOG_LEVEL=${1:-3} XDG_DATA_HOME="$home" "$app" ${3:+"$3"} >"$scratch/${2:-out.txt}" 2>&1 &
    pid=$!
}

# Waits until the log holds the text at least n times (default 1), at most the given seconds
# (default 120); false at once when the program has ended.
wait_for_log() {
    local text=$1 n=${2:-1} seconds=${3:-120} count
    for _ in $(seq 1 $((seconds * 10))); do
        count=$(grep -cF -- "$text" "$log" 2>/dev/null)
        [ "${count:-0}" -ge "$n" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# How many lines of the log hold the text.
count_log() {
    local n
    n=$(grep -cF -- "$1" "$log" 2>/dev/null)
    echo "${n:-0}"
}

# Waits until the program's message thread (the main thread of $pid) is found asleep in its
# wait for events at five polls 0.2 s apart, at most the given seconds (default 60): the input
# sent so far has then been taken and answered. Its CPU time is no measure: the program's timers
# wake it many times a second, and a thread that is ready but gets no processor on a loaded
# machine uses none either. A round trip to the display first lets it handle what the earlier
# commands sent. False when the program is still busy then or has ended.
wait_for_program_idle() {
    local seconds=${1:-60} still=0 state
    xdotool getmouselocation >/dev/null 2>&1
    for _ in $(seq 1 $((seconds * 5))); do
        state=$(awk '{ print $3 }' "/proc/$pid/task/$pid/stat" 2>/dev/null)
        [ -n "$state" ] || return 1
        if [ "$state" = S ] && grep -q poll "/proc/$pid/task/$pid/wchan" 2>/dev/null; then
            still=$((still + 1))
            [ $still -ge 5 ] && return 0
        else
            still=0
        fi
        sleep 0.2
    done
    return 1
}

# After an action whose line has not come in time: waits until the program is idle (it has
# then taken what was sent) and answers whether the log holds the text n times (default 1) by
# then. The retrying helpers ask it before acting again, so an action answered late on a loaded
# machine is never made twice (a second double-click would land on what the first opened).
logged_once_idle() {
    wait_for_program_idle 120 || echo "note: the program is still busy after 120 s" >&2
    [ "$(count_log "$1")" -ge "${2:-1}" ]
}

main_window() {
    xdotool search --name "^$title\$" 2>/dev/null | head -1
}

# Waits for a top-level window whose name starts with the text, at most 30 s; prints its id.
wait_for_window() {
    local window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

# The id of the visible pop-up menu window (the toolkit names it "menu"), empty when none is.
menu_window() {
    xdotool search --onlyvisible --name "^menu\$" 2>/dev/null | head -1
}

# Waits until a menu window other than the one given is visible, at most the given seconds;
# prints its id.
wait_for_other_menu() {
    local previous=$1 seconds=$2 menu
    for _ in $(seq 1 $((seconds * 10))); do
        menu=$(menu_window)
        [ -n "$menu" ] && [ "$menu" != "$previous" ] && { echo "$menu"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until no menu window is visible, at most the given seconds.
wait_for_no_menu() {
    for _ in $(seq 1 $(($1 * 10))); do
        [ -z "$(menu_window)" ] && return 0
        sleep 0.1
    done
    return 1
}

# Gives the window the keyboard (the X input focus) and waits until it has it, at most 10 s. The
# toolkit closes a menu at once while none of its windows has the focus, as after a dialog or
# the file chooser went away: without this a click on the bar opens a menu that is gone before
# a key reaches it.
focus_window() {
    for _ in $(seq 1 100); do
        xdotool windowfocus "$1" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Opens the "File" menu (the bar's second menu), moves right across the bar by the first
# argument (2 reaches "View") and picks the menu's entry n among the enabled ones (counted from
# the top; 0 picks the last, -n the n-th from the end). The toolkit's pop-up menu is a window of its own named "menu".
# Each step waits for its condition: the main window holds the keyboard, the menu is on screen
# and still there a moment later, each move right shows a new menu, and the pick closes it. A
# click that opened nothing within 20 s (lost on a loaded machine) is tried again, three times
# in all.
bar_menu() {
    local keys=()
    open_bar_menu "$1"
    # 0 picks the last entry, -n the n-th from the end, n the n-th from the top.
    if [ "$2" -eq 0 ]; then keys=(Up)
    elif [ "$2" -lt 0 ]; then for _ in $(seq 1 $((-$2))); do keys+=(Up); done
    else for _ in $(seq 1 "$2"); do keys+=(Down); done; fi
    xdotool key "${keys[@]}" Return
    wait_for_no_menu 30 || fail "the menu stayed open"
}

# Opens the bar's menu the first argument to the right of "File" as bar_menu does, then follows
# a path through its submenus: each further argument n goes to the n-th enabled entry of the
# menu open last (a submenu opened by key shows its first entry chosen); every entry but the
# last opens its submenu (Right), which is waited for, and the last is picked (Return).
bar_menu_path() {
    local moves=$1 count downs
    shift
    open_bar_menu "$moves"
    downs=$1
    while [ $# -gt 0 ]; do
        for _ in $(seq 1 "$downs"); do xdotool key Down; done
        shift
        downs=$(( ${1:-1} - 1 ))
        if [ $# -eq 0 ]; then
            xdotool key Return
            break
        fi
        count=$(xdotool search --onlyvisible --name "^menu\$" 2>/dev/null | wc -l)
        xdotool key Right
        for _ in $(seq 1 200); do
            [ "$(xdotool search --onlyvisible --name "^menu\$" 2>/dev/null | wc -l)" -gt "$count" ] && break
            sleep 0.1
        done
        [ "$(xdotool search --onlyvisible --name "^menu\$" 2>/dev/null | wc -l)" -gt "$count" ] || fail "no submenu opened"
    done
    wait_for_no_menu 30 || fail "the menu stayed open"
}

# Picks a bar menu's entry as bar_menu does (its two arguments) until the log holds the text n
# times (default 1). A pick lost on a loaded machine (the menu gone before the keys reached it,
# or a menu that did not open in time) leaves no line within 30 s and is made again, three times
# in all; a failed attempt only notes why. Use it for picks whose repetition does no harm.
bar_menu_until_logged() {
    local moves=$1 entry=$2 text=$3 n=${4:-1}
    for _ in 1 2 3; do
        ( fail() { echo "note: $*"; exit 1; }; bar_menu "$moves" "$entry" )
        wait_for_log "$text" "$n" 30 && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}

# Follows a path through the bar's menus as bar_menu_path does (the arguments after the first
# two) until the log holds the text (first argument) n times (second); three tries, as
# bar_menu_until_logged makes them.
bar_menu_path_until_logged() {
    local text=$1 n=$2
    shift 2
    for _ in 1 2 3; do
        ( fail() { echo "note: $*"; exit 1; }; bar_menu_path "$@" )
        wait_for_log "$text" "$n" 30 && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}

# Picks a bar menu's entry as bar_menu does until a window whose name starts with the text is
# on screen (a file chooser, a dialog), three tries; a window already showing ends it at once.
bar_menu_until_window() {
    local moves=$1 entry=$2 name=$3
    for _ in 1 2 3; do
        xdotool search --onlyvisible --name "^$name" >/dev/null 2>&1 && return 0
        ( fail() { echo "note: $*"; exit 1; }; bar_menu "$moves" "$entry" )
        wait_for_window "$name" >/dev/null && return 0
    done
    return 1
}

# Opens the "File" menu and moves right across the bar by the argument (the steps of bar_menu);
# the menu then open is left in opened_menu.
open_bar_menu() {
    local window menu="" previous
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    for _ in 1 2 3; do
        if [ -n "$(menu_window)" ]; then
            xdotool key Escape
            wait_for_no_menu 10 || fail "a menu left open does not close"
        fi
        focus_window "$window" || echo "note: the main window did not take the keyboard"
        xdotool mousemove --window "$window" 90 12 click 1
        menu=$(wait_for_other_menu "" 20) || { menu=""; continue; }
        sleep 0.3
        [ "$(menu_window)" = "$menu" ] && break
        menu=""
    done
    [ -n "$menu" ] || fail "the File menu did not open"
    for _ in $(seq 1 "$1"); do
        previous=$menu
        xdotool key Right
        menu=$(wait_for_other_menu "$previous" 20) || fail "no menu to the right"
    done
    opened_menu=$menu
}

# Picks the "File" menu's entry n (0: the last, "Exit Application").
file_menu() {
    bar_menu 0 "$1"
}

# Types a full path into the file chooser titled by the text and confirms it; waits until the
# chooser has gone (at most 30 s). A chooser still open then (the typing reached another field
# on a loaded machine) gets its field cleared and the path typed again, three times in all.
choose_file() {
    local chooser
    chooser=$(wait_for_window "$1") || fail "no file chooser \"$1\""
    for _ in 1 2 3; do
        focus_window "$chooser" || echo "note: the file chooser did not take the keyboard"
        # The "file:" field sits along the bottom of the 600 x 500 chooser.
        xdotool mousemove --window "$chooser" 320 437 click 1
        sleep 0.3
        xdotool key ctrl+a BackSpace
        xdotool type --delay 10 "$2"
        xdotool key Return
        sleep 0.3
        xdotool key Return
        for _ in $(seq 1 300); do
            xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
    fail "the file chooser \"$1\" stayed open"
}

# Picks a folder in the folder chooser titled by the text: types its full path (Return makes it
# the chooser's folder and empties the field), then presses the chooser's confirming button, at
# the right end of its bottom row; waits until the chooser has gone (at most 30 s), three tries.
choose_folder() {
    local chooser WIDTH HEIGHT
    chooser=$(wait_for_window "$1") || fail "no folder chooser \"$1\""
    for _ in 1 2 3; do
        focus_window "$chooser" || echo "note: the folder chooser did not take the keyboard"
        eval "$(xdotool getwindowgeometry --shell "$chooser" | grep -E '^(WIDTH|HEIGHT)=')"
        xdotool mousemove --window "$chooser" $((WIDTH / 2)) $((HEIGHT - 63)) click 1
        sleep 0.3
        xdotool key ctrl+a BackSpace
        xdotool type --delay 10 "$2"
        xdotool key Return
        sleep 0.5
        xdotool mousemove --window "$chooser" $((WIDTH - 40)) $((HEIGHT - 23)) click 1
        for _ in $(seq 1 300); do
            xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
    fail "the folder chooser \"$1\" stayed open"
}

# Waits for the message box (an alert window titled by the first argument) that the log says
# was shown with the given text (for the n-th time, default 1), then answers it with the key
# (Return: the first button, Escape: the last). A box whose text differs fails the script.
answer_box() {
    local box_title=$1 text=$2 key=$3 n=${4:-1} box
    wait_for_log "XMessageBox: shown \"$box_title\": $text" "$n" 60 \
        || fail "no box \"$box_title\" saying \"$text\" (last shown: $(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
    box=$(wait_for_window "$box_title") || fail "the box \"$box_title\" is not on screen"
    # A key lost on a loaded machine (the box not yet holding the keyboard) is given again
    # while this box is still on screen, three times in all.
    for _ in 1 2 3; do
        focus_window "$box" || echo "note: the box \"$box_title\" did not take the keyboard"
        sleep 0.3
        # A click on the box's top edge gives it the keyboard without touching a button.
        xdotool mousemove --window "$box" 30 8 click 1
        sleep 0.2
        xdotool key "$key"
        # This box's own window must go: names match without regard to case, so a window that
        # the answer opens ("Please select the firmware file ...") would pass for the box.
        for _ in $(seq 1 150); do
            xdotool search --onlyvisible --name "^$box_title" 2>/dev/null | grep -qx "$box" || return 0
            sleep 0.1
        done
    done
    fail "the box \"$box_title\" stayed open"
}

# Waits for the text prompt titled by the first argument that the log says was shown with the
# given text, types the value into its field and confirms it with Return.
answer_prompt() {
    local box_title=$1 text=$2 value=$3 n=${4:-1} box
    wait_for_log "XMessageBox: shown \"$box_title\": $text" "$n" 60 || fail "no prompt \"$box_title\" saying \"$text\""
    box=$(wait_for_window "$box_title") || fail "the prompt \"$box_title\" is not on screen"
    focus_window "$box" || echo "note: the prompt \"$box_title\" did not take the keyboard"
    sleep 0.3
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(WIDTH|HEIGHT)=')"
    # The toolkit lays the field out 22 high, 48 above the button row, which ends at 95 % of
    # the box's height: 87 above the bottom lies inside it for any button height from 20 to 35.
    xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 87)) click 1
    sleep 0.2
    xdotool type --delay 10 "$value"
    xdotool key Return
    # This prompt's own window must go: a next prompt may come at once with the same title.
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "^$box_title" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "the prompt \"$box_title\" stayed open"
}

# Asks the program to quit through the menu's last entry and waits for it, at most 60 s; the
# exit code must be 0. With a text, the pick is made again (bar_menu_until_logged) until the log
# holds it.
quit_through_menu() {
    if [ -n "${1:-}" ]; then
        bar_menu_until_logged 0 0 "$1" || fail "the quit request was not taken"
    else
        file_menu 0
    fi
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "application still running 60 s after the quit request"
    wait "$pid"
    local rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
}

# Waits until two screen dumps in a row are the same (the program has finished drawing and
# animating), at most 10 s. A dump that fails (a window going away while it is read) counts as
# a change, never as two equal empty dumps. With arguments, only the window given is dumped,
# for at most the seconds given. The bound is time on the clock, not a count of dumps: a screen
# that never settles (a blinking caret) cost 7.7 s of a 4-s bound with dumps of 0.17 s each, and
# far more on a loaded machine, where each dump takes longer.
wait_for_screen_to_settle() {
    local previous="" current what=(-root) seconds=${2:-10} deadline
    [ -n "${1:-}" ] && what=(-id "$1")
    deadline=$((${EPOCHREALTIME/[.,]/} + seconds * 1000000))
    while :; do
        current=$({ xwd "${what[@]}" -silent 2>/dev/null || echo "failed $RANDOM$RANDOM"; } | md5sum)
        [ "$current" = "$previous" ] && return 0
        previous=$current
        if [ "${EPOCHREALTIME/[.,]/}" -ge "$deadline" ]; then
            echo "note: the screen did not settle within $seconds s" >&2
            return 1
        fi
        sleep 0.2
    done
}

# Saves what the screen shows as build/artefacts/<name> (or into HV_ARTEFACT_DIR) once it has
# settled; with four more arguments (x y width height) only that part of the screen. A script
# that sets screenshots_in_background turns the dump into a picture in the background (a
# picture took ten seconds and more on a loaded machine) and collects them with
# wait_for_screenshots; screenshot_settle_seconds bounds the wait for the screen (default 10 s;
# a blinking caret never lets it settle). Each picture made in the background leaves a mark
# file beside its dump once it is saved: its exit status cannot be asked of bash afterwards
# (see wait_for_screenshots).
save_screenshot() {
    local dump
    dump=$(mktemp)
    wait_for_screen_to_settle "" "${screenshot_settle_seconds:-10}"
    grab_screen "$dump"
    if [ -n "${screenshots_in_background:-}" ]; then
        ( save_grabbed_screen "$dump" "$@" && : >"$dump.saved" ) &
        screenshot_pids+=("$!:$dump.saved:$1")
    else
        save_grabbed_screen "$dump" "$@"
    fi
}

# Waits for the pictures that save_screenshot makes in the background; fails when one could
# not be saved. Whether one was saved is read from its mark file, not from wait: bash forgets
# the status of a finished background job once a later child of the shell gets the same pid,
# and on a busy machine the pids wrap around within one walk (32768 of them), so wait then
# says "pid ... is not a child of this shell" for a picture that was saved. Such a job has
# ended already (its pid was free again), and wait on a pid that a newer background job
# holds only waits for that one, which is due anyway.
wait_for_screenshots() {
    local entry p mark name failed=()
    for entry in ${screenshot_pids[@]+"${screenshot_pids[@]}"}; do
        p=${entry%%:*}
        mark=${entry#*:}
        name=${mark#*:}
        mark=${mark%%:*}
        wait "$p" 2>/dev/null
        if [ -f "$mark" ]; then
            rm -f "$mark"
        else
            failed+=("$name")
        fi
    done
    screenshot_pids=()
    [ ${#failed[@]} -eq 0 ] || fail "a screenshot could not be saved: ${failed[*]}"
}

# Dumps what the screen shows at once into the file, for a state that does not last (a device
# that waits only so long); save_grabbed_screen turns it into a picture afterwards. The program
# logs a state before it has drawn it, so the caller waits for what it needs on screen first.
grab_screen() {
    xwd -root -silent >"$1" || fail "could not dump the screen"
}

# Saves a screen dump of grab_screen as build/artefacts/<name> (or into HV_ARTEFACT_DIR); with
# four more arguments (x y width height) only that part of it.
save_grabbed_screen() {
    local dump=$1 name=$2 dir=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}
    shift 2
    mkdir -p "$(dirname "$dir/$name")"
    python3 "$(dirname "${BASH_SOURCE[0]}")/xwd_to_png.py" "$dir/$name" "$@" <"$dump" || fail "could not save $name"
    rm -f "$dump"
}

# Prints how many near-white pixels (each channel 200 or more) the screen shows now in the
# region x y width height (screen coordinates): light text drawn there gives hundreds.
bright_pixels() {
    xwd -root -silent | /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/xwd_to_png.py" --bright "$@" \
        || fail "could not read the screen"
}

# The palette's search box and its first result row on the 1280 x 1024 screen, the window at
# (0, 0): the side panel starts below the menu bar, its display below the panel's title; the
# system tree hides its root, so results start at the top of the tree view (this edition shows
# no sort buttons above it).
palette_search_box=(120 56)
palette_done_button=(232 57)
palette_first_result=(75 77)

# Types a text into the palette's search box, replacing what it held, and waits for the screen.
palette_search() {
    focus_window "$(main_window)" || fail "the main window did not take the keyboard"
    xdotool mousemove "${palette_search_box[@]}" click 1
    sleep 0.2
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    wait_for_screen_to_settle
}

# Drags with the left button from one screen point to another in small steps, arriving at the
# start the way a hand does (the toolkit takes a press right after a jump for a click).
drag() {
    xdotool mousemove $(( $1 + 30 )) "$2" mousemove $(( $1 + 10 )) "$2" mousemove "$1" "$2" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 ))
        sleep 0.05
    done
    xdotool mouseup 1
}

# Drags as `drag` does (from x1 y1 to x2 y2) until the log holds the text n times (default 1). A
# drop lost on a loaded machine (the press taken for a click, the target not drawn yet) leaves
# no line within 30 s nor once the program is idle, and is tried again once the screen has
# settled, three times in all.
drag_until_logged() {
    local text=$5 n=${6:-1}
    for _ in 1 2 3; do
        drag "$1" "$2" "$3" "$4"
        wait_for_log "$text" "$n" 30 && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}

# Double-clicks a screen point until the log holds the text n times (default 1), arriving at
# the point the way a hand does; tried again when the line has come neither within 30 s (or the
# seconds given fifth) nor once the program is idle, three times (or the count given sixth) in all.
# The toolkit takes two presses more than 400 ms apart (by the display's stamps) for two clicks,
# and on a loaded machine double-clicks were at times taken as single clicks: the clicking
# process runs at a raised priority where it may, so that the load does not hold up its presses.
double_click_until_logged() {
    local x=$1 y=$2 text=$3 n=${4:-1} seconds=${5:-30} tries=${6:-3} raised=()
    nice -n -10 true 2>/dev/null && raised=(nice -n -10)
    for _ in $(seq 1 "$tries"); do
        xdotool mousemove $(( x + 5 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        "${raised[@]}" xdotool click --repeat 2 --delay 80 1
        wait_for_log "$text" "$n" "$seconds" && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}

# Clicks a screen point until the log holds the text n times (default 1); tried again when the
# line has come neither within 30 s (or the seconds given fifth) nor once the program is idle,
# three times (or the count given sixth) in all. A shorter wait suits a click whose line the
# program writes at once: a click lost under load then costs seconds, not half a minute.
click_until_logged() {
    local x=$1 y=$2 text=$3 n=${4:-1} seconds=${5:-30} tries=${6:-3}
    for _ in $(seq 1 "$tries"); do
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        wait_for_log "$text" "$n" "$seconds" && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}

# Right-clicks a screen point until a pop-up menu opens and stays open, three tries; prints the
# menu's id. The main window takes the keyboard first: the toolkit closes a menu at once while
# none of its windows has it (as after a message box or the file chooser went away).
open_context_menu() {
    local x=$1 y=$2 menu
    for _ in 1 2 3; do
        if [ -n "$(menu_window)" ]; then
            xdotool key Escape
            wait_for_no_menu 10 || return 1
        fi
        focus_window "$(main_window)" || echo "note: the main window did not take the keyboard" >&2
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 3
        menu=$(wait_for_other_menu "" 20) || continue
        sleep 0.3
        [ "$(menu_window)" = "$menu" ] && { echo "$menu"; return 0; }
    done
    return 1
}

# Clicks a screen point with the button given (1 left, 3 right) until a pop-up menu is on
# screen (a click lost under load opens none), three tries 20 s apart; prints the menu's id.
click_for_menu() {
    local button=$1 x=$2 y=$3 menu
    for _ in 1 2 3; do
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click "$button"
        menu=$(wait_for_other_menu "" 20) && { echo "$menu"; return 0; }
        wait_for_screen_to_settle
    done
    return 1
}

# Picks the entry (counted from the top among the enabled ones) of the pop-up menu that a right
# click on a screen point opens, until the log holds the text n times (default 1); a menu lost
# on a loaded machine, or a pick that left no line within 30 s, is tried again, three times.
context_menu_until_logged() {
    local x=$1 y=$2 entry=$3 text=$4 n=${5:-1} keys=()
    for _ in $(seq 1 "$entry"); do keys+=(Down); done
    for _ in 1 2 3; do
        open_context_menu "$x" "$y" >/dev/null || continue
        xdotool key "${keys[@]}" Return
        wait_for_no_menu 30 || return 1
        wait_for_log "$text" "$n" 30 && return 0
        logged_once_idle "$text" "$n" && return 0
    done
    return 1
}

# Clicks a point of a window (x y inside it) until the log holds the text n times (default 1),
# as click_until_logged does for a screen point (the seconds to wait for the line sixth).
click_in_window_until_logged() {
    local window=$1 x=$2 y=$3 text=$4 n=${5:-1} seconds=${6:-30} X Y geometry
    geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) \
        || { echo "note: window $window has gone, nothing clicked"; return 1; }
    eval "$(grep -E '^(X|Y)=' <<<"$geometry")"
    click_until_logged $((X + x)) $((Y + y)) "$text" "$n" "$seconds"
}

# Opens the drop-down list at a point of a window (x y inside it) and clicks its entry (counted
# from 0 among the list's count rows, which share the menu's height), until the log holds the
# text n times (default 1). A click is absolute where keys would move from whatever the list
# chose last; an opening or a pick lost on a loaded machine is tried again, three times in all.
# A list left open by a try is closed with Escape, or, when list_dismiss_point holds a point of
# the window ("x y"), by a click there: a menu that closed just before the Escape lets the key
# reach the window (a setup dialog takes it as "Done"), where a click outside a menu only ends it.
pick_list_entry_until_logged() {
    local window=$1 x=$2 y=$3 entry=$4 count=$5 text=$6 n=${7:-1} X Y WIDTH HEIGHT menu geometry
    for _ in 1 2 3; do
        if [ -n "$(menu_window)" ]; then
            if [ -n "${list_dismiss_point:-}" ]; then
                # shellcheck disable=SC2086
                xdotool mousemove --window "$window" $list_dismiss_point click 1
            else
                xdotool key Escape
            fi
            wait_for_no_menu 10
        fi
        geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) \
            || { echo "note: window $window has gone, no list opened"; return 1; }
        eval "$(grep -E '^(X|Y)=' <<<"$geometry")"
        menu=$(click_for_menu 1 $((X + x)) $((Y + y))) || continue
        sleep 0.3
        eval "$(xdotool getwindowgeometry --shell "$menu" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
        xdotool mousemove $((X + WIDTH / 2 + 3)) $((Y + HEIGHT * (2 * entry + 1) / (2 * count)))
        sleep 0.2
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * (2 * entry + 1) / (2 * count))) click 1
        wait_for_no_menu 20 && wait_for_log "$text" "$n" 30 && return 0
        logged_once_idle "$text" "$n" && return 0
        wait_for_screen_to_settle
        wait_for_log "$text" "$n" 1 && return 0
    done
    return 1
}

# Clicks a point of a window (x y inside it) until that window has gone, three tries 30 s apart.
click_in_window_until_closed() {
    local window=$1 x=$2 y=$3 X Y geometry
    for _ in 1 2 3; do
        geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 0
        eval "$(grep -E '^(X|Y)=' <<<"$geometry")"
        xdotool mousemove $((X + x + 3)) $((Y + y)) mousemove $((X + x)) $((Y + y))
        sleep 0.2
        xdotool click 1
        for _ in $(seq 1 300); do
            xdotool getwindowname "$window" >/dev/null 2>&1 || return 0
            [ -z "$(xdotool search --onlyvisible --name . 2>/dev/null | grep -x "$window")" ] && return 0
            sleep 0.1
        done
    done
    return 1
}

# Waits until the simulator's state file ($state) holds the text, at most the given seconds (30).
wait_for_state() {
    local text=$1 seconds=${2:-30}
    for _ in $(seq 1 $((seconds * 10))); do
        grep -qF -- "$text" "$state" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Waits until the simulator's state file ($state) no longer holds the text, at most SECONDS
# (default 30).
wait_for_state_gone() {
    local text=$1 seconds=${2:-30}
    for _ in $(seq 1 $((seconds * 10))); do
        [ -f "$state" ] && ! grep -qF -- "$text" "$state" && return 0
        sleep 0.1
    done
    return 1
}

# Ends the device setup dialog ($dialog) with Escape, which acts as "Done": the window goes and
# the log says the setup ended.
end_setup_with_escape() {
    focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
    xdotool key Escape
    for _ in $(seq 1 300); do
        xdotool search --onlyvisible --name "^Device Setup" >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name "^Device Setup" >/dev/null 2>&1 && fail "the setup window stayed open"
    wait_for_log "XDeviceSetupTabbedDialog: setup of " 1 30 || fail "closing the window did not end the setup"
}

# The head of the device setup scripts: takes the program, hv_xclose and the simulator from the
# arguments (app, xclose, simulator), moves into a namespace of the script's own as
# enter_own_namespace does (the flag first, then the script's path and arguments) and checks
# that xdotool and the display are there. The script sets title and fail before it.
device_setup_script_head() {
    local flag=$1
    shift
    app=$2
    xclose=$3
    simulator=$4
    enter_own_namespace "$flag" "$@"
    command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
    "$xclose" --intern-atoms || fail "no X display"
    # The dialog's bottom left corner, beside "Done": a click there closes a list left open.
    list_dismiss_point="6 400"
    # Each step waits for the log line of what it shows: the screen need not settle for long.
    screenshots_in_background=1
    screenshot_settle_seconds=4
    screenshot_pids=()
}

# For a script that starts the program several times, in phases, each against a simulator at
# 10.77.0.$first_host: keeps the scratch data folder's settings for every phase (after
# scratch_data_folder) and gives lan0 the address.
phases_head() {
    saved_settings="$scratch/Settings.xml"
    cp "$settings" "$saved_settings"
    ip addr add "10.77.0.$first_host/24" dev lan0 2>/dev/null || true
}

# Starts the phase named first (phase): the program on a fresh data folder (the log of the run
# before kept beside it) and, once it has started, the simulator with the arguments given
# (600 s, its state in $state, its output in $scratch/simulator-<phase>.txt; sim_pid).
start_phase_program_and_simulator() {
    phase=$1
    shift
    [ -f "$log" ] && mv "$log" "$scratch/log-before-$phase.txt"
    rm -rf "$home"
    mkdir -p "$data"
    cp "$saved_settings" "$settings"
    rm -f "$state"
    start_program_until_ready 4
    "$simulator" --first-host "$first_host" --seconds 600 --state "$state" "$@" >"$scratch/simulator-$phase.txt" 2>&1 &
    sim_pid=$!
}

# Quits the program, stops the simulator and waits for the phase's pictures.
finish_phase() {
    quit_through_menu
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=
    wait_for_screenshots
}

# Opens the setup dialog of the network view's first tile (at x = 20, y = 35 in the view, below
# the 24-pixel menu bar and the view's 34-pixel button row) in the main window ($window): through
# the tile's menu (first entry; a panel's double-click opens the panel) or a double-click,
# three tries; the dialog must say it has the tab count given. Sets dialog, gives it the
# keyboard and saves device-setup/e2e-<name>-general.png.
open_device_setup() {
    local how=$1 tabs=$2 name=$3 menu
    for attempt in 1 2 3; do
        xdotool mousemove --window "$window" 135 133 mousemove --window "$window" 130 133
        sleep 0.2
        if [ "$how" = menu ]; then
            xdotool click 3
            if menu=$(wait_for_other_menu "" 20); then
                sleep 0.3
                # The first row of the menu window; a menu that took no click is closed.
                xdotool mousemove --window "$menu" 65 12 mousemove --window "$menu" 60 12
                sleep 0.2
                xdotool click 1
                wait_for_no_menu 10 || { xdotool key Escape; wait_for_no_menu 10; }
            fi
        else
            xdotool click --repeat 2 --delay 80 1
        fi
        wait_for_log "XDeviceSetupDialogs: setup of " 1 20 && break
        [ "$attempt" -eq 3 ] && fail "the tile opened no setup dialog"
    done
    grep -F "XDeviceSetupDialogs: setup of " "$log" | tail -1 | grep -qF "shown with $tabs tabs" \
        || fail "the dialog has not $tabs tabs ($(grep -F 'XDeviceSetupDialogs: setup of ' "$log" | tail -1 | tr -d '\r'))"
    dialog=$(wait_for_window "Device Setup") || fail "no Device Setup window"
    focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
    save_screenshot "device-setup/e2e-$name-general.png"
}

# Clicks a point of the setup dialog ($dialog; no title bar on the bare display, a page starts
# below the 25-pixel tab bar).
setup_click() {
    xdotool mousemove --window "$dialog" "$1" "$2" click 1
    sleep 0.3
}

# Clicks a point of the setup dialog until the log holds the text n times (default 1).
setup_click_until_logged() {
    click_in_window_until_logged "$dialog" "$@"
}

# Replaces the text of the setup dialog's field at a point.
setup_type_into() {
    setup_click "$1" "$2"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$3"
}

# Shows the setup dialog's tab named first: tab widths follow their titles, so the points
# given (x on the tab bar) are tried in turn until the log says that page is shown.
setup_show_tab() {
    local name=$1 text n
    shift
    text="XDeviceSetupTabbedDialog: page \"$name\" shown"
    n=$(($(count_log "$text") + 1))
    for x in "$@"; do
        setup_click "$x" 12
        wait_for_log "$text" "$n" 10 && return 0
    done
    for x in "$@"; do
        setup_click_until_logged "$x" 12 "$text" "$n" && return 0
    done
    return 1
}

# Waits until the log, after its first n lines, holds the text, at most the given seconds
# (default 60); false at once when the program has ended.
wait_for_log_after() {
    local text=$1 from=$2 seconds=${3:-60}
    for _ in $(seq 1 $((seconds * 10))); do
        tail -n +"$((from + 1))" "$log" 2>/dev/null | grep -qF -- "$text" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The start of the line a setup page (by its title) logs when the device's answer has reached
# it; nothing for the pages that show what the program already holds.
setup_page_answer_line() {
    case "$1" in
        "Bluetooth Configuration") echo "XDeviceSetupWallPage: Bluetooth settings read back: " ;;
        "USB Config") echo "XDeviceSetupWallPage: USB settings read back: " ;;
        "Amp Config") echo "XDeviceSetupAurelAmpScreen: the amplifier reports " ;;
        "Serial Interface") echo "XIP232DeviceSetupSerialScreen: the adapter reports " ;;
        "Resource Usage") echo "XDeviceSetupResourceScreen: " ;;
    esac
}

# Shows each tab at the x positions given (on the tab bar, left to right, after the first) and
# saves the page that the log says was shown as device-setup/e2e-<name>-<page>.png (page
# titles in lower case, blanks as "_"; the first page is the one open_device_setup saved),
# once the page has logged the device's answer where it reads one; a click lost on a loaded
# display is made again, three times; ends back on the first tab.
save_every_setup_tab() {
    local name=$1 text='XDeviceSetupTabbedDialog: page "' seen="|general|" x n page title lines answer
    shift
    for x in "$@"; do
        n=$(($(count_log "$text") + 1))
        lines=$(wc -l <"$log")
        # A tab's line comes as soon as the click is taken: a lost click is made again after 10 s
        # (on a wall panel's network page the first click was lost in most runs).
        setup_click_until_logged "$x" 12 "$text" "$n" 10 || fail "the tab at x $x of the $name setup showed no page"
        title=$(grep -F "$text" "$log" | tail -1 | sed -E 's/.*page "([^"]*)" shown.*/\1/' | tr -d '\r')
        page=$(tr 'A-Z /' 'a-z__' <<<"$title")
        case "$seen" in *"|$page|"*) fail "the tab at x $x of the $name setup showed \"$page\" again" ;; esac
        seen="$seen$page|"
        answer=$(setup_page_answer_line "$title")
        if [ -n "$answer" ]; then
            wait_for_log_after "$answer" "$lines" 60 || fail "the $title page of the $name setup got no answer from the device"
        fi
        save_screenshot "device-setup/e2e-$name-$page.png"
    done
    setup_click_until_logged 20 12 'XDeviceSetupTabbedDialog: page "General" shown' \
        $(($(count_log 'XDeviceSetupTabbedDialog: page "General" shown') + 1)) 10 || fail "the first tab was not shown again"
    echo "pages of the $name setup saved: $seen"
}

# Fails unless $language is a LANGUAGE setting whose texts the tables hold whole: 0 English,
# 1 Simplified Chinese, 2 Traditional Chinese, 3 German, 5 French, 6 Spanish (4, Italian, has
# next to no cells of its own).
check_translated_language() {
    case "$language" in
        0 | 1 | 2 | 3 | 5 | 6) ;;
        *) fail "no reviewed language $language (0, 1, 2, 3, 5 or 6)" ;;
    esac
}

# The text of a table row ("label" or "message" and its number) in the script's $language, as
# the program reads it (its own cell, else the English one), from the data the tables are
# generated from.
text_of() {
    python3 - "$(dirname "${BASH_SOURCE[0]}")/../../scripts" "$language" "$1" "$2" <<'EOF'
import os, sys
sys.path.insert (0, sys.argv[1])
import gen_text_tables as g
folder = os.path.join (sys.argv[1], "text-translations")
columns = g.build_columns (g.read_rows (folder), folder)[sys.argv[3]]
row = int (sys.argv[4])
print (columns[int (sys.argv[2])].get (row) or columns[0].get (row, ""))
EOF
}

# A window title as the prefix of a regular expression: its first words up to any character
# that means something there.
title_prefix() {
    printf '%s' "$1" | sed 's/[][()*+?.^$\\|{}].*$//'
}

# Fails when the program, started at the debug log level, logged a label, button or menu bar
# text it had to cut or squeeze for want of room (after the log's first n lines, default 0: in
# the whole log); file paths are the machine's, not the language's, and are left out.
# shellcheck disable=SC2120
fail_on_cut_texts() {
    local cut
    cut=$(tail -n +"$((${1:-0} + 1))" "$log" | grep -F "XLookAndFeel: text does not fit: " | tr -d '\r' | grep -vF 'does not fit: "/')
    if [ -n "$cut" ]; then
        printf '%s\n' "$cut"
        fail "$(printf '%s\n' "$cut" | wc -l) text(s) did not fit their place"
    fi
}
