#!/usr/bin/env bash
# The shared helper's pictures made in the background (save_screenshot with
# screenshots_in_background, collected by wait_for_screenshots): a picture saved counts as saved
# even when a later child of the script got the pid of the job that saved it (pids wrap around
# within one walk on a busy machine, and bash then no longer knows that job), and a picture
# that could not be saved fails the wait, named, whether or not its pid came round again.
# Runs in a pid namespace of its own, where the next pid can be chosen
# (/proc/sys/kernel/ns_last_pid) instead of waiting for 32768 forks. No display, no network.
set -u

if [ "${1:-}" != "--inside" ]; then
    own=(unshare --pid --fork --mount-proc)
    [ "$(id -u)" -eq 0 ] || own=(unshare --user --map-root-user --pid --fork --mount-proc)
    if ! "${own[@]}" true 2>/dev/null; then
        echo "no pid namespace can be made here (${own[*]}); skipped"
        exit 0
    fi
    exec "${own[@]}" "$0" --inside
fi

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

# Only the background bookkeeping is under test: the screen is neither waited for nor read,
# and a picture is "saved" when its name does not start with "unsaved".
wait_for_screen_to_settle() { :; }
grab_screen() { : >"$1"; }
save_grabbed_screen() {
    rm -f "$1"
    [[ $2 != unsaved* ]]
}
failed_with=
fail() { failed_with="$*"; return 1; }

# Gives the next child of this shell the pid given (the job with that pid must have ended and
# been reaped) and checks that it got it: a plain command, as the walks run hundreds (xdotool,
# sleep), after which bash says the pid is "not a child of this shell", or a command
# substitution, after which bash answers for the pid with that child's status.
reuse_pid() {
    local p=$1 how=$2 got
    for _ in $(seq 1 100); do [ -e "/proc/$p" ] || break; sleep 0.05; done
    echo $((p - 1)) >/proc/sys/kernel/ns_last_pid || { echo "FAIL: ns_last_pid cannot be written"; exit 1; }
    if [ "$how" = command ]; then
        sh -c 'echo $$' >"$pid_file"
        got=$(cat "$pid_file")
    else
        got=$(sh -c 'echo $$')
    fi
    [ "$got" = "$p" ] || { echo "FAIL: the next child got pid $got, not $p"; exit 1; }
}

screenshots_in_background=1
errors=0
said_file=$(mktemp)
pid_file=$(mktemp)
trap 'rm -f "$said_file" "$pid_file"' EXIT
# picture name | how a later child takes its pid again | what the wait must say ("" for success)
while IFS='|' read -r name reused expected; do
    screenshot_pids=()
    failed_with=
    save_screenshot "$name"
    [ "$reused" = no ] || reuse_pid "${screenshot_pids[0]%%:*}" "$reused"
    wait_for_screenshots 2>"$said_file"
    said=$(cat "$said_file")
    if [ "$failed_with" != "$expected" ] || [ -n "$said" ]; then
        echo "FAIL: $name (pid reused: $reused): the wait said \"$failed_with\"${said:+ and printed \"$said\"}; expected \"$expected\""
        errors=$((errors + 1))
    else
        echo "ok: $name (pid reused: $reused): \"${failed_with:-saved}\""
    fi
done <<'CASES'
saved.png|no|
saved.png|command|
saved.png|substitution|
unsaved.png|no|a screenshot could not be saved: unsaved.png
unsaved.png|command|a screenshot could not be saved: unsaved.png
unsaved.png|substitution|a screenshot could not be saved: unsaved.png
CASES
[ $errors -eq 0 ] || exit 1
echo "screenshot wait check passed"
