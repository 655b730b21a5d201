# Steps shared by the Dante view scripts (dante_view_smoke.sh, dante_view_push_smoke.sh), sourced
# after app_smoke_helpers.sh. They use the scripts' $window, $scratch, $project, $state and $app,
# and set the strip positions (top, left, a_tx_x, b_tx_x, a_rx_y, b_rx_y) the scripts use after.

# The Dante view (shown, three simulated devices A, B and C first): a transmit channel dragged
# onto a receive channel, the square clicked away, a grid click; each checked in the simulation.
dante_view_subscribe_clear_and_grid() {
    # The view's display starts 48 pixels down the window (menu bar and view buttons). Its layout:
    # tiles from (10, 10), 280 x 115, 10 apart; transmitter strips from x 170 at y 145 (120 deep),
    # receiver strips from y 265 at x 10 (160 wide); A's strips first (16 transmit, 8 receive),
    # then B's (64 and 64). Channel k sits 10 + 13 k along its strip.
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
    top=$((Y + 48))
    left=$X
    a_tx_x=$((left + 170)); b_tx_x=$((left + 170 + 221))
    a_rx_y=$((top + 265)); b_rx_y=$((top + 265 + 117))
    tx_point_y=$((top + 145 + 120 - 3 - 10))
    rx_point_x=$((left + 10 + 160 - 3 - 10))

    # Transmit channel 01 of A onto receive channel 03 of B.
    drag_until_logged $((a_tx_x + 10 + 6)) "$tx_point_y" "$rx_point_x" $((b_rx_y + 10 + 13 * 2 + 6)) \
        "XDanteViewDisplay: subscription 01@A to B channel 3 shown" || fail "the drag showed no square"
    wait_for_state 'INDEX="2" NAME="03" CONNECTION="01@A"' || fail "the drag did not subscribe B's channel 03"
    save_screenshot dante-view-subscribed.png

    # The square sits at the crossing of A's column 01 and B's row 03: a click clears it.
    click_until_logged $((a_tx_x + 10 + 6)) $((b_rx_y + 10 + 13 * 2 + 6)) "XDanteViewDisplay: B channel 3 unsubscribed" \
        || fail "the square stayed"
    wait_for_state_gone 'CONNECTION="01@A"' || fail "a click on the square did not clear the subscription"

    # A click in A's row 02 under B's column 05 subscribes it.
    click_until_logged $((b_tx_x + 10 + 13 * 4 + 6)) $((a_rx_y + 10 + 13 + 6)) "XDanteViewDisplay: subscription 05@B to A channel 2 shown" \
        || fail "the grid click showed no square"
    wait_for_state 'INDEX="1" NAME="02" CONNECTION="05@B"' || fail "the grid click did not subscribe A's channel 02"
    save_screenshot dante-view-grid.png
}

# In the network view, the three Dante tiles are selected and a project is made of them: one Dante
# device per tile, the same bytes after save, close, open and save.
dante_project_of_the_tiles() {
    # The network view: the three Dante tiles (250 x 120 in a row from x 20, 15 apart, at y 35 below
    # the menu bar and the 34-pixel button row) selected, then a project made of them.
    shown=$(count_log "Vevidez->xselectView: view 0 shown")
    bar_menu_until_logged 2 1 "Vevidez->xselectView: view 0 shown" $((shown + 1)) || fail "the network view was not shown"
    wait_for_screen_to_settle
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    select_tiles 3 265 || fail "Dante tile $tile was not selected"
    # "Create New Project from Selected Device(s)" in the button row; a second press while a project
    # is open only warns, so a press is made again only after a minute without the project.
    for attempt in 1 2 3; do
        xdotool mousemove --window "$window" $((WIDTH - 842 + 133)) $((24 + 17)) \
            mousemove --window "$window" $((WIDTH - 842 + 130)) $((24 + 17))
        sleep 0.2
        xdotool click 1
        wait_for_log "the project editor panel for a new project" 1 60 && break
        [ "$attempt" -eq 3 ] && fail "no project was made of the Dante tiles"
    done

    bar_menu_until_window 0 3 "Please select the project file to save to." || fail "Save showed no file chooser"
    choose_file "Please select the project file to save to." "$project"
    wait_for_log "Vevidez->xsaveProject: saved" || fail "the new project was not saved"
    cp "$project" "$scratch/first.pjxml"
    for id in 2001 2002 2003; do
        grep -F "MAPPED_DEVICE_ID=\"$id\"" "$project" | grep -qF 'DEF_ID="701002"' || fail "no Dante device mapped to $id"
    done

    bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
    bar_menu_until_window 0 2 "Please select the project file to open." || fail "Open showed no file chooser"
    choose_file "Please select the project file to open." "$project"
    wait_for_log "the project editor panel for \"Dante\"" || fail "the project did not open again"
    bar_menu_until_logged 0 3 "Vevidez->xsaveProject: saved" 2 || fail "the reopened project was not saved"
    cmp -s "$scratch/first.pjxml" "$project" || { diff "$scratch/first.pjxml" "$project"; fail "the second save wrote other bytes"; }
}

# A second program run without a fixture: there is no Dante control, so the view, opened as a user
# does, is empty and says so in white on the display's first 30 pixels below its 10-pixel margin.
dante_view_without_fixture() {
    home="$scratch/home2"
    data="$home/HalvernZuvovaz"
    log="$data/DevoziSystem.log"
    mkdir -p "$data"
    printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"/></QUELTA>\n' \
        >"$data/Settings.xml"
    HOME="$home" HV_LOG_LEVEL=4 XDG_DATA_HOME="$home" "$app" >"$scratch/out2.txt" 2>&1 &
    pid=$!
    wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "the second start-up did not complete"
    grep -qF "SIMULATED" "$log" && fail "a simulation ran without a fixture"
    window=$(main_window)
    [ -n "$window" ] || fail "no main window in the second run"
    bar_menu_until_logged 2 2 "Vevidez->xselectView: view 1 shown" || fail "the Dante view was not shown without a fixture"
    wait_for_log "XDanteViewDisplay: 0 Dante device(s) shown" 1 30 || fail "the Dante view is not empty"
    wait_for_log 'XDanteViewDisplay: "Function not available in this platform" shown: no Dante control source runs' 1 30 \
        || fail "the empty Dante view did not say that the function is not available"
    save_screenshot dante/dante-view-no-control.png
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
    bright=$(bright_pixels $((X + 10)) $((Y + 48 + 10)) 400 30)
    [ "$bright" -ge 50 ] 2>/dev/null || fail "no light text where the empty Dante view says it is not available ($bright)"
    echo "the empty Dante view's notice: $bright light pixels"
    quit_through_menu
    pid=
}
