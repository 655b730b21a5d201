#!/usr/bin/env bash
# The real program against devices taken over while they were silent. A simulated Devozi device
# (10.77.0.73) and a simulated Virentol device (10.77.0.74) are heard, listed and shown as tiles;
# then both fall silent (SIGUSR2 to their simulator) and two forgers speak for them: at 10.77.0.99
# Devozi heartbeats with the Devozi device's MAC that name a control port, where a device answers
# as that MAC, named "Spoof"; at 10.77.0.98 Virentol records with the Virentol device's MAC and
# model, named "Spoof", and a TCP port that answers as that device. Once the program has moved both devices to the forgers' addresses (their
# silence is longer than the offline tolerance: a DHCP renewal looks the same), the real devices
# speak again from their own addresses while the forgers go on. Each must get its address back
# through its own answer from there ("answers at its former address"), with its own name, in the
# program's device list "Devices.xml" and on its tile. The Virentol device hears no request sent
# to 255.255.255.255 (--deaf-to-broadcast): the program must ask its former address directly for
# its record when its frames come from there again. Afterwards the program asks nothing of
# either forger, holds no connection to .99 or .98, and the forgers' claims change nothing.
# Pictures: build/artefacts/forged_devices/. Runs inside the private network namespace only
# (a namespace of its own); every simulator stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"

real_devozi=10.77.0.73
real_virentol=10.77.0.74
devozi_forger_host=99
virentol_forger_host=98
# The simulator's devices: the Devozi device has the MAC 02:00:DE:00:00:00, the Virentol device
# after it 02:00:EE:00:00:01; the MAC is the device's ID.
devozi_id=$((0x0200DE000000))
virentol_id=$((0x0200EE000001))
devozi_name="Simulated Devozi 1"
virentol_name="Simulated Virentol 1"

fail() {
    echo "FAIL: $*"
    [ -f "${log:-}" ] && tail -n 40 "$log" | tr -d '\r'
    for f in "${scratch:-/nonexistent}"/*.txt; do [ -f "$f" ] && { echo "--- $f"; tail -n 15 "$f"; }; done
    [ -f "${data:-/nonexistent}/Devices.xml" ] && cat "$data/Devices.xml"
    exit 1
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_FORGED_DEVICES_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

# A device may move once it has been silent for the offline tolerance (3 s) and 1 s more.
scratch_data_folder ' OFFLINE_TORANCE="3"'
forger_pids=()
end_forgers() {
    local p
    for p in ${forger_pids[@]+"${forger_pids[@]}"}; do kill "$p" 2>/dev/null; done
    forger_pids=()
}
trap 'end_forgers; end_scratch' EXIT

for host in 73 74 $devozi_forger_host $virentol_forger_host; do
    ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
done

# The name and address "Devices.xml" lists for a device ID ("name|address"; empty when not listed).
listed() {
    python3 - "$data/Devices.xml" "$1" <<'EOF' 2>/dev/null
import sys, xml.etree.ElementTree as ET
for element in ET.parse(sys.argv[1]).getroot().iter():
    if element.get("ID") == sys.argv[2]:
        print(element.get("NAME", "") + "|" + element.get("IP", ""))
        break
EOF
}
listed_as() { [ "$(listed "$1")" = "$2|$3" ]; }
file_has() { grep -qF -- "$2" "$1" 2>/dev/null; }
lines_in() { local n; n=$(grep -cF -- "$2" "$1" 2>/dev/null); echo "${n:-0}"; }
# Connections the program's side of the namespace holds open to an address or is opening (one
# it closed itself lingers in TIME-WAIT: not held).
open_states=(state established state syn-sent state syn-recv state close-wait)
connections_to() { ss -Htn "${open_states[@]}" "dst $1" 2>/dev/null | grep -c .; }
no_connections_to() { [ "$(connections_to "$1")" -eq 0 ]; }

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# The real devices: Devozi at .73, Virentol at .74, heartbeats every second; the Virentol device
# answers only requests sent to its own address.
"$simulator" --devozi 1 --virentol 1 --per-address 1 --first-host 73 --seconds 150 --deaf-to-broadcast >"$scratch/devices.txt" 2>&1 &
sim_pid=$!
wait_for_log "Go ONLINE" 2 60 || fail "$(count_log "Go ONLINE") of 2 devices online"
wait_for_log "tile shown for" 2 30 || fail "$(count_log "tile shown for") of 2 tiles shown"
wait_until 30 listed_as "$devozi_id" "$devozi_name" "$real_devozi" \
    || fail "the Devozi device is listed as \"$(listed "$devozi_id")\", not \"$devozi_name|$real_devozi\""
wait_until 30 listed_as "$virentol_id" "$virentol_name" "$real_virentol" \
    || fail "the Virentol device is listed as \"$(listed "$virentol_id")\", not \"$virentol_name|$real_virentol\""
echo "both devices heard, listed and shown at their own addresses"

# Both fall silent; the forgers claim them meanwhile.
kill -USR2 "$sim_pid"
wait_until 10 file_has "$scratch/devices.txt" "devices paused" || fail "the simulated devices did not fall silent"
paused_at=$SECONDS
"$simulator" --devozi 0 --virentol 0 --forger-host $devozi_forger_host --forge-family devozi \
    --forge-mac 02-00-DE-00-00-00 --forge-control-port 19150 --forge-name Spoof --seconds 90 >"$scratch/forger99.txt" 2>&1 &
forger_pids+=("$!")
"$simulator" --devozi 0 --virentol 0 --forger-host $virentol_forger_host --forge-family virentol \
    --forge-mac 02-00-EE-00-00-01 --forge-model VIRENTOL-A1616 --forge-name Spoof --forge-tcp --seconds 90 >"$scratch/forger98.txt" 2>&1 &
forger_pids+=("$!")

# The takeover, as the program shows it while the devices are silent: each device is listed at
# its forger's address under the forger's name, and the program asks both forgers.
wait_until 40 listed_as "$virentol_id" Spoof "10.77.0.$virentol_forger_host" \
    || fail "the Virentol device was not taken over by the forger at .$virentol_forger_host: \"$(listed "$virentol_id")\""
wait_until 40 listed_as "$devozi_id" Spoof "10.77.0.$devozi_forger_host" \
    || fail "the Devozi device was not taken over by the forger at .$devozi_forger_host: \"$(listed "$devozi_id")\""
wait_until 20 file_has "$scratch/forger99.txt" "forger asked" || fail "the program never asked the forger at .$devozi_forger_host"
wait_until 20 file_has "$scratch/forger98.txt" "forger asked virentol" || fail "the program never asked the forger at .$virentol_forger_host"
echo "taken over after $((SECONDS - paused_at)) s of silence: both listed as Spoof at the forgers' addresses"
screenshot_settle_seconds=5 save_screenshot forged_devices/taken_over.png

# The real devices speak again from their own addresses; the forgers go on.
kill -USR2 "$sim_pid"
wait_until 10 file_has "$scratch/devices.txt" "devices resumed" || fail "the simulated devices did not speak again"
echo "silent for $((SECONDS - paused_at)) s"
resumed_at=$SECONDS
wait_for_log "answers at its former address $real_devozi again and lives there" 1 30 \
    || fail "the Devozi device did not get $real_devozi back"
wait_for_log "answers at its former address $real_virentol again and lives there" 1 30 \
    || fail "the Virentol device did not get $real_virentol back"
# The simulator notes the direct question on its next loop turn, after the program logged it.
wait_until 10 file_has "$scratch/devices.txt" "virentol 0 asked directly" \
    || fail "the program did not ask the Virentol device's former address $real_virentol directly"
grep -F "xaskAddressForDeviceInfo: asked $real_virentol:" "$log" | head -n 3 | tr -d '\r'
wait_until 30 listed_as "$devozi_id" "$devozi_name" "$real_devozi" \
    || fail "after the return the Devozi device is listed as \"$(listed "$devozi_id")\", not \"$devozi_name|$real_devozi\""
wait_until 30 listed_as "$virentol_id" "$virentol_name" "$real_virentol" \
    || fail "after the return the Virentol device is listed as \"$(listed "$virentol_id")\", not \"$virentol_name|$real_virentol\""
echo "both back at their own addresses with their own names $((SECONDS - resumed_at)) s after they spoke again"

# Whatever was open to the forger at .99 is closed once the device is back, and nothing new
# goes there or to .98 while the forgers keep claiming the devices: for 20 s after the return
# (a connection reopened there would carry a keep-alive every 5 s), no connection to either
# and not one more request in either forger's log.
for forger in $devozi_forger_host $virentol_forger_host; do
    wait_until 15 no_connections_to "10.77.0.$forger" \
        || fail "the program still holds connections to .$forger: $(ss -Htn "${open_states[@]}" "dst 10.77.0.$forger" | tr '\n' ';')"
done
asked=$(lines_in "$scratch/forger99.txt" "forger asked")
asked_virentol=$(lines_in "$scratch/forger98.txt" "forger asked")
watch_end=$((resumed_at + 20 > SECONDS + 8 ? resumed_at + 20 : SECONDS + 8))
while [ $SECONDS -lt $watch_end ]; do
    for forger in $devozi_forger_host $virentol_forger_host; do
        no_connections_to "10.77.0.$forger" \
            || fail "a connection to .$forger after the return: $(ss -Htn "${open_states[@]}" "dst 10.77.0.$forger" | tr '\n' ';')"
    done
    sleep 0.2
done
[ "$(lines_in "$scratch/forger99.txt" "forger asked")" -eq "$asked" ] \
    || fail "the program asked the forger at .$devozi_forger_host again after the return: $(grep -F "forger asked" "$scratch/forger99.txt" | tail -n 3 | tr '\n' ';')"
[ "$(lines_in "$scratch/forger98.txt" "forger asked")" -eq "$asked_virentol" ] \
    || fail "the program asked the forger at .$virentol_forger_host again after the return: $(grep -F "forger asked" "$scratch/forger98.txt" | tail -n 3 | tr '\n' ';')"
listed_as "$devozi_id" "$devozi_name" "$real_devozi" || fail "the forger at .$devozi_forger_host took the Devozi device again: \"$(listed "$devozi_id")\""
listed_as "$virentol_id" "$virentol_name" "$real_virentol" || fail "the forger at .$virentol_forger_host took the Virentol device again: \"$(listed "$virentol_id")\""
file_has "$scratch/forger99.txt" "forger at 10.77.0.$devozi_forger_host" || fail "the forger at .$devozi_forger_host did not start"
file_has "$scratch/forger98.txt" "forger at 10.77.0.$virentol_forger_host" || fail "the forger at .$virentol_forger_host did not start"
echo "no connection to the forgers and nothing asked of them until $((SECONDS - resumed_at)) s after the return, while they kept claiming"

# The network view's tiles show the devices at their own addresses again.
screenshot_settle_seconds=5 save_screenshot forged_devices/recovered.png

end_forgers
quit_through_menu
pid=
listed_as "$devozi_id" "$devozi_name" "$real_devozi" || fail "at exit the Devozi device is listed as \"$(listed "$devozi_id")\""
listed_as "$virentol_id" "$virentol_name" "$real_virentol" || fail "at exit the Virentol device is listed as \"$(listed "$virentol_id")\""
echo "forged devices smoke test passed"
