# shellcheck shell=bash disable=SC2154,SC2034
# Steps of the design road's scripts (design_road_*_smoke.sh), sourced after app_smoke_helpers.sh
# and processor_project_steps.sh: a small installation designed from an empty project as a new
# user does it, each script one stretch of the road in a program start of its own.

# The failure and step marks of the design road's scripts, unless the sourcing script has its
# own: a failure names the time since the start and the program's steps so far (its log lines
# that road_steps_pattern matches).
road_steps_pattern="Start-up complete|project editor panel|xsaveProject: saved|shows the child panel|placed|maximised|restored|project closed|XMessageBox: shown|XDeviceCardConfig|XSiteManagerEditorPanel|XDxfDocWriter|ERROR"
declare -F fail >/dev/null || fail() { fail_with_steps "$*" "$road_steps_pattern" 200 30; }

# Clicks a point of a window (its own coordinates).
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

# Project > "Export Project Design Drawings" (the entry before the last): the drawings saved as
# JPEG files into the folder given first and as DXF files, one per drawing, into the second, each
# confirmed by its box; the dialog stays open ($drawings).
export_drawings() {
    bar_menu 3 5
    drawings=$(wait_for_window "Export Project Design Drawings") || fail "no drawing export dialog"
    focus_window "$drawings" || echo "note: the dialog did not take the keyboard"
    # A click on the empty part of the screen, so that the menu that opened the dialog has gone.
    click_in "$drawings" 600 480
    wait_for_no_menu 20 || fail "the menu stayed on screen"
    click_in "$drawings" 338 120
    choose_folder "Choose a directory to save files ..." "$1"
    answer_box "Application Information" "Successfully saved JPEG files to Directory:" Return
    pick_list_entry_until_logged "$drawings" 400 40 1 2 "XZuvovazProjectPrintScreen: format DXF chosen" \
        || fail "the format list did not take DXF"
    click_in "$drawings" 338 120
    choose_folder "Choose a directory to save files ..." "$2"
    answer_box "Application Information" "Successfully saved DXF files to Directory:" Return
}

# The head of every design road script: takes the program and hv_xclose from the arguments,
# moves into a namespace of the script's own (the flag first, then the script's path and
# arguments), makes a scratch data folder and the pictures' folder build/artefacts/<folder>/
# (emptied), starts the program and opens a new project. Full screenshots are turned into
# pictures in the background (wait_for_screenshots collects them).
road_head() {
    local flag=$1 folder=$2
    shift 2
    app=$2
    xclose=$3
    enter_own_namespace "$flag" "$@"
    check_display_tools
    scratch_data_folder
    shots_folder=$folder
    shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/$folder"
    mkdir -p "$shots"
    rm -f "$shots"/*.png
    screenshots_in_background=1
    screenshot_pids=()
    saves=0
    # The drawing starts at (253, 78) on the screen (palette 250 wide, view buttons 24 high); a
    # maximised schematic's drawing at (255, 97).
    drawing=(253 78)
    sx0=255
    sy0=97
    start_program_until_ready "${road_log_level:-3}"
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    new_project
    step "a new project"
}

# A full screenshot as build/artefacts/<folder>/<name>.png (made in the background).
shot() { save_screenshot "$shots_folder/$1.png"; }

# A part of the screen (x y width height) as build/artefacts/<folder>/<name>.png, at once: the
# pictures that are compared.
part_shot() {
    local name=$1
    shift
    wait_for_screen_to_settle "" 4
    grab_screen "$scratch/part.xwd"
    save_grabbed_screen "$scratch/part.xwd" "$shots_folder/$name.png" "$@"
}

# Whether two pictures of build/artefacts/<folder>/ hold the same pixels.
same_pictures() { cmp -s "$shots/$1.png" "$shots/$2.png"; }

# Drops a model found by the palette's search (the first row) onto the drawing at (x, y) and
# waits for its "placed" line, the n-th time (default 1).
place_device() {
    local model=$1 x=$2 y=$3 n=${4:-1}
    palette_search "$model"
    drag_until_logged "${palette_first_result[@]}" $((drawing[0] + x)) $((drawing[1] + y)) \
        "XProjectEditor: placed \"$model\"" "$n" || fail "$model was not placed"
}

# The Devozi DSP processor of the road placed at (x, y) of the drawing, the n-th one; its card
# dialog answered with the card picker given fourth (a function of the dialog's window) before "Ok".
place_processor() {
    place_device "Devozi DSP Processor 1U" "$1" "$2" "$3"
    take_card_dialog "$3" "${4:-}"
    xdotool mousemove "${palette_done_button[@]}" click 1
    wait_for_screen_to_settle
}

# The card picker that takes "Dante Card 64 x 64" for the Dante option (the list under the eight
# card slots: 25 below the Dante group's top at 320, its first entry after "None").
pick_dante_64() {
    pick_list_entry_until_logged "$1" 400 356 1 "${dante_choices:-2}" 'XDeviceCardConfigScreen: Dante option card is "CARD_DANTE_N64x64_48K"' \
        || fail "the Dante list did not take the 64 x 64 card ($(grep -F 'XDeviceCardConfigScreen:' "$log" | tail -1 | tr -d '\r'))"
}

# Opens the schematic of the processor block at (x, y) of the drawing by a double-click on its
# title row, the n-th time, and maximises its panel (the button left of its close button).
open_schematic_maximised() {
    local x=$1 y=$2 n=${3:-1} title="Devozi DSP Processor 1U"
    double_click_until_logged $((drawing[0] + x + 30)) $((drawing[1] + y + 25)) "XEditorPanel: shows the child panel \"$title" "$n" \
        || fail "the processor's schematic did not open"
    click_until_logged $((drawing[0] + x + 402)) $((drawing[1] + y + 8)) "XBaseTitleBarPanel: maximised \"$title" "$n" 10 \
        || fail "the schematic's panel was not maximised"
    wait_for_screen_to_settle
}

# The palette's leaves of the DSP modules (x y on the screen) while a Devozi schematic is
# maximised and the tree shows its branches open from the top.
declare -A leaf=(
    [Gain]="43 113" [Mute]="43 128" [Polarity]="48 144" [Trim]="40 192"
    ["RMS Meter"]="55 242" ["Delay 10 ms"]="57 277" ["Parametric Equalizer"]="73 391"
    ["Graphic Equalizer"]="68 407" ["High Shelf Filter"]="64 472" ["Matrix Mixer"]="58 667"
    [Router]="47 682" [Compressor]="57 860" [Expander]="52 877" [Ducker]="50 892"
    [Limiter]="47 925" ["Noise Gate"]="56 973"
)

# Drops the module named first from the palette into the maximised schematic at (x, y) of it and
# waits for its "placed" line (the n-th, default 1); a click on a free place ends the drop.
drop_module() {
    local name=$1 x=$2 y=$3 n=${4:-1} lx ly
    read -r lx ly <<<"${leaf[$name]}"
    drag_until_logged "$lx" "$ly" $((sx0 + x)) $((sy0 + y)) "XSchematicEditor: placed \"$name\"" "$n" \
        || fail "the $name module was not placed"
    xdotool mousemove 960 960 click 1
}

# The bounds "x y w h" the n-th "shows the child panel" line of that title logged.
panel_bounds() {
    grep -F "XEditorPanel: shows the child panel \"$1\"" "$log" | sed -n "${2}p" | sed -E 's/.* open\) at (.*)$/\1/' | tr -d '\r'
}

# Drags from one screen point to another in ten steps and rests over the target before the
# release, so that the toolkit shows it as a drop target: a wire from a point to a point.
wire_points() {
    local sx=$1 sy=$2 dx=$3 dy=$4 i
    xdotool mousemove $((sx + 10)) "$sy" mousemove "$sx" "$sy" mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((sx + (dx - sx) * i / 10)) $((sy + (dy - sy) * i / 10))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
    wait_for_screen_to_settle
}

# Saves through the menu and checks a fact of the saved file until it holds: a step whose
# drag was lost on a loaded machine leaves the same bytes and is made again (three tries); a
# file that changed in another way fails at once.
step_until_fact() {
    local label=$1 key=$2 want=$3 before
    shift 3
    before=$(md5sum <"$project")
    for _ in 1 2 3; do
        "$@"
        save_project
        [ "$(fact "$key")" = "$want" ] && return 0
        [ "$(md5sum <"$project")" = "$before" ] || fail "$label: $key is \"$(fact "$key")\", not \"$want\""
        echo "note: $label left the design as it was; made again"
    done
    fail "$label: three tries left the design as it was"
}

# A module's first input and output points on the screen, in the maximised schematic: 36 below
# its top, 8 right of its left edge (x y given) and 10 left of its right one (x y width given).
in_point() { echo $((sx0 + $1 + 8)) $((sy0 + $2 + 36)); }
out_point() { echo $((sx0 + $1 + $3 - 10)) $((sy0 + $2 + 36)); }
zoom_notches() {
    xdotool mousemove 700 500 mousemove 702 500
    sleep 0.2
    xdotool keydown ctrl click --repeat 80 --delay 10 "$1" keyup ctrl
    wait_for_screen_to_settle
}
# "Analog Out" (at 1300, 40) by its title row, 600 to the left at zoom 0.3, the zoom turned back
# to 1.0 and the schematic saved; a drag lost on a loaded machine is made again.
bring_analog_out_near() {
    zoom_notches 5
    [ -n "${zoomed_shot:-}" ] || { shot schematic-zoomed-out; zoomed_shot=1; }
    drag $((sx0 + 411)) $((sy0 + 14)) $((sx0 + 231)) $((sy0 + 14))
    wait_for_screen_to_settle
    zoom_notches 4
}

# The title block (300 x 200) at the lower right corner of the project's drawing: sets title_block
# to its name rows on the screen (x y width height). The drawing must fit the view's width.
find_title_block() {
    local pw ph
    read -r pw ph < <(/usr/bin/python3 -c 'import re, sys; print(*re.search(r"<PROJECT [^>]*CONTAINER_WIDTH=\"(\d+)\" CONTAINER_HEIGHT=\"(\d+)\"", open(sys.argv[1], encoding="utf-8").read()).groups())' "$project")
    [ "${pw:-9999}" -le 780 ] || fail "the drawing is ${pw:-?} wide: its title block lies outside the view"
    title_block=($((drawing[0] + pw - 296)) $((drawing[1] + ph - 190)) 290 60)
}

# The controls the pages of the saved project's modules show (design_road_pages.py): "x y P C V"
# per query.
controls() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/design_road_pages.py" "$project" \
        "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)" "$(dirname "$app")/../generated/panels" "$@"
}

# A processor at (40, 40) of the drawing, its schematic maximised and the modules named dropped on
# a grid of places (four a row, from (200, 40), 140 and 160 apart; at[name] holds each place);
# saved, the pages' first switches and their values in $scratch/before.txt.
declare -A at
drop_modules_on_a_grid() {
    local k
    modules=("$@")
    place_processor 40 40 1
    open_schematic_maximised 40 40 1
    for k in "${!modules[@]}"; do
        at[${modules[$k]}]="$((200 + 140 * (k % 4))) $((40 + 160 * (k / 4)))"
        # shellcheck disable=SC2086  # a place is two words
        drop_module "${modules[$k]}" ${at[${modules[$k]}]}
    done
    wait_for_screen_to_settle
    save_project
    shot modules-dropped
    controls "${modules[@]}" >"$scratch/before.txt" || fail "the pages lack their switches: $(cat "$scratch/before.txt")"
    step "${#modules[@]} modules dropped"
}

# Opens the page of the module named (its title row double-clicked), the n-th time it is shown;
# sets page_origin (its content's top left on the screen: the panel at (253, 80) + its logged x y,
# the content 15 below the panel's top), page_close (its close button) and page_size ("w h").
open_page() {
    local name=$1 n x y bx by bw bh
    read -r x y <<<"${at[$name]}"
    n=$(($(count_log "XEditorPanel: shows the child panel \"$name\"") + 1))
    double_click_until_logged $((sx0 + x + 48)) $((sy0 + y + 7)) "XEditorPanel: shows the child panel \"$name\"" "$n" \
        || fail "the page of $name did not open"
    read -r bx by bw bh < <(panel_bounds "$name" "$n")
    page_origin=($((253 + bx)) $((95 + by)))
    page_close=($((253 + bx + bw - 11)) $((80 + by + 8)))
    page_size="$bw $bh"
    wait_for_screen_to_settle "" 4
}

close_page() {
    xdotool mousemove $((page_close[0] + 2)) "${page_close[1]}" mousemove "${page_close[@]}"
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle "" 4
}

# Opens the module's page, clicks its first switch, keeps a picture (page-<name>.png) and closes
# the page; first_size[name] keeps the size the page was first shown at.
declare -A first_size
switch_on_page() {
    local name=$1 cx cy
    read -r cx cy _ < <(controls "$name")
    open_page "$name"
    [ -n "${first_size[$name]:-}" ] || first_size[$name]=$page_size
    xdotool mousemove $((page_origin[0] + cx + 2)) $((page_origin[1] + cy)) mousemove $((page_origin[0] + cx)) $((page_origin[1] + cy))
    sleep 0.2
    xdotool click 1
    shot "page-$(tr 'A-Z ' 'a-z-' <<<"$name")"
    close_page
}

# One value on each module's page: its first switch turned; saved, every value must differ from
# $scratch/before.txt. A click lost on a loaded machine left its value: those pages are visited
# again, twice at most.
switch_on_every_page() {
    local name round unchanged before after
    for name in "${modules[@]}"; do switch_on_page "$name"; done
    for round in 1 2 3; do
        save_project
        controls "${modules[@]}" >"$scratch/after.txt"
        unchanged=()
        while IFS= read -r -u 3 name && IFS= read -r -u 4 before && IFS= read -r -u 5 after; do
            [ "$before" = "$after" ] && unchanged+=("$name")
        done 3< <(printf '%s\n' "${modules[@]}") 4<"$scratch/before.txt" 5<"$scratch/after.txt"
        [ ${#unchanged[@]} -eq 0 ] && break
        [ "$round" -eq 3 ] && fail "the switch of ${unchanged[*]} did not change its value"
        echo "note: the switch of ${unchanged[*]} did not change its value; clicked again"
        for name in "${unchanged[@]}"; do switch_on_page "$name"; done
    done
    paste -d ' ' <(printf '%s\n' "${modules[@]}") "$scratch/before.txt" "$scratch/after.txt"
    step "${#modules[@]} pages each changed one value"
}
