#!/usr/bin/env bash
# Builds and starts the application. On development and CI machines it always runs inside the
# private network namespace, so its broadcasts never reach a real LAN; set HV_REAL_NETWORK=1 to
# run it on the real network (commissioning machines only). Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
app=build/bin/HalvernVevidez

runner=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display found; starting the application under Xvfb in the private network namespace"
    runner=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset")
fi

if [ "${HV_REAL_NETWORK:-0}" = "1" ]; then
    exec "${runner[@]}" "$app" "$@"
fi
exec bash scripts/isolated-net "${runner[@]}" "$app" "$@"
