# The set-up the gallery scripts share (sourced; tests/tools/hv_canvas_harness.cpp): the caller
# sets harness (the harness program), source_dir and artefacts (where its pictures go) first.
# Gives fail, a scratch folder removed at the end with the harness still running in $pid ended,
# a data folder in it (run_harness starts the harness there), colour_at and the shared helpers.

xclose="$(dirname "$harness")/hv_xclose"
probe="$source_dir/tests/tools/png_probe.py"
title="Canvas Harness"

fail() {
    echo "FAIL: $*"
    [ -n "${log:-}" ] && tail -20 "$log"
    exit 1
}

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"
mkdir -p "$artefacts"
scratch=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
home="$scratch/home"
mkdir -p "$home/HalvernZuvovaz"

run_harness() {
    HOME="$home" XDG_DATA_HOME="$home" "$harness" "$@"
}

# The colour at a point of a picture as "r g b a".
colour_at() {
    /usr/bin/python3 "$probe" "$1" "$2" "$3"
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "${BASH_SOURCE[0]}")/app_smoke_helpers.sh"
