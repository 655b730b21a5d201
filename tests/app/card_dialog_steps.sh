# shellcheck shell=bash disable=SC2154
# Steps of the card dialog script (card_dialog_smoke.sh), sourced after app_smoke_helpers.sh.

# Maps the project block under a screen point to the first device its menu offers: a right click
# opens the block's menu, whose log line says where the mapping list sits among the entries keys
# can reach ("the mapping list is entry N"); Down N times, Right into the list and Return pick
# its first device. Tried again, three times, until the log holds the text given.
map_block_to_first_candidate() {
    local x=$1 y=$2 text=$3 line="XVirentolDeviceGUIComponent: the mapping list is entry " n entry keys
    for _ in 1 2 3; do
        n=$(($(count_log "$line") + 1))
        open_context_menu "$x" "$y" >/dev/null || continue
        wait_for_log "$line" "$n" 10 || { xdotool key Escape; wait_for_no_menu 10; continue; }
        entry=$(grep -F "$line" "$log" | tail -1 | sed -E 's/.*is entry ([0-9]+) .*/\1/' | tr -d '\r')
        keys=()
        for _ in $(seq 1 "$entry"); do keys+=(Down); done
        xdotool key "${keys[@]}"
        sleep 0.3
        xdotool key Right
        menus_open 2 10 || { xdotool key Escape Escape; wait_for_no_menu 10; continue; }
        sleep 0.3
        xdotool key Return
        wait_for_no_menu 30
        wait_for_log "$text" 1 30 && return 0
        logged_once_idle "$text" 1 && return 0
    done
    return 1
}

# Waits until at least n menu windows are visible (a menu and its open list), at most the given
# seconds.
menus_open() {
    for _ in $(seq 1 $(($2 * 10))); do
        [ "$(xdotool search --onlyvisible --name '^menu$' 2>/dev/null | wc -l)" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
