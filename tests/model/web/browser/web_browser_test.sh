#!/usr/bin/env bash
# The generated web site in a browser: the model tests write the fixture project's pushed
# site (HV_WEB_SITE_OUT), then web_browser_test.py serves and drives it. Run inside
# scripts/isolated-net (the server listens on 127.0.0.1 only).
set -euo pipefail
model_tests=$1
artefacts=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

HV_WEB_SITE_OUT="$root" HV_TEST_SOURCE_DIR="$(cd "$here/../../../.." && pwd)" \
    "$model_tests" --gtest_filter='XVirentolSMDeviceTest.TheFixtureSiteIsCompiledAndPushedAsItsGoldenFiles' > "$root/model.log" 2>&1 \
    || { cat "$root/model.log"; exit 1; }
/usr/bin/python3 "$here/web_browser_test.py" "$root" "$artefacts"
