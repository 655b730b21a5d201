#!/usr/bin/env bash
# The boxes, pages and dialogs whose texts come from the text tables but that no language script
# reaches in the program, drawn by the editor gallery (tests/tools/hv_editor_gallery.cpp,
# language-texts view) in one language (the LANGUAGE setting given as the first argument: 0
# English, 1 Simplified Chinese, 3 German, ...): the Murvel logo refusal, the devices left out of a new
# project, the drawing export's closing box for drawings not saved (one too large, one whose
# file name a folder holds), the question that moves a Lua-driven device to another installed
# driver of the same signature and the ZU232 adapter's rename question as the program's boxes; the Bluetooth page of a
# KPL I/O box with its PIN reveal switch, the card page of a processor with empty slots, the CAN
# panel dialog in its window with its title, the network view tiles' panel-button tooltips and a
# preset's detail table; then the dialogs no walk of the program opens (the preset manager with
# its copy and new-preset dialogs, the project password dialog without and with a password, the
# 3rd-party control manager, the drawing export "Print Project", About and the start-up dialog)
# and every page of the setup dialogs of every device kind (a Virentol processor in the plain,
# with-Dante and force-Dante dialogs, a Devozi processor, the KPL I/O boxes with Bluetooth and
# with USB, the amplifier and the ZU232 adapter), each page with an editing state also in that state, entered by its
# Modify or Change button as a user enters it; "Project Information", the remote device search
# before and after a device answered (Connect offered), and the Dante device's own setup dialog
# with every page and the editing states of its name and network pages. Pictures go to
# build/artefacts/language-<language>/gallery/ for a reader to look at. Each shown text must be the cell the program reads in that language, and the
# gallery, run at the debug log level, must log no label or button text it had to cut or squeeze.
# Runs inside the private network namespace under a virtual display.
# Usage: language_texts_gallery.sh LANGUAGE EDITOR_GALLERY SOURCE_DIR ARTEFACTS PRESETS_PROJECT
set -u

language=$1
harness=$2
source_dir=$3
artefacts=$4/language-$language/gallery
presets=$5

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

check_translated_language
rm -f "$artefacts"/*.png
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE" LANGUAGE="%s"/></QUELTA>\n' \
    "$language" >"$home/HalvernZuvovaz/Settings.xml"

out="$scratch/gallery.txt"
log=$out
HV_LOG_LEVEL=4 run_harness language-texts "$artefacts" "$presets" >"$out" 2>&1 || fail "the gallery did not draw the language texts"
grep -qF "Gallery: pictures written to" "$out" || fail "the gallery did not finish"

# A line of the gallery's output that must hold the text given (fixed text, not a pattern).
expect() {
    local line
    line=$(grep -F "Gallery: $1 " "$out") || fail "no line for $1"
    printf '%s\n' "$line" | grep -qF -- "$2" || fail "$1 does not show $(printf '%q' "$2"): $line"
}

yes_no="buttons $(text_of label 81) | $(text_of label 82) "
expect "box murvel-logo" "text \"$(text_of message 498)"
expect "box devices-not-added" "text \"$(text_of message 508) / "
expect "box devices-not-added" "$(text_of message 511)\""
expect "box adapter-rename" "$yes_no"
expect "box lua-driver-move" "$yes_no"
expect "box lua-driver-move" "text \"$(text_of message 522)Stage Amplifier$(text_of message 523)4500900$(text_of message 524) / "
expect "box lua-driver-move" " /       - $(text_of message 525) 4500801 / "
expect "box drawings-not-saved" "text \"$(text_of message 513) /  / \"Schematic.jpg\": $(text_of message 514)40000 x 600"
expect "box drawings-not-saved" "\"Overview.jpg\": $(text_of message 517)\""
expect "page bluetooth" "switch \"$(text_of label 992)\" shown"
expect "page cards" "slot 1 \"$(text_of label 676)\""
expect "window can-panel" "\"$(text_of label 376)\""
expect "tooltip no-panel" "\"$(text_of tooltip 231)\""
expect "tooltip no-design" "\"$(text_of tooltip 232)\""
expect "preset details" " | $(text_of label 551) | "

expect "dialog preset-manager" "header \"$(text_of label 305)\" copy \"$(text_of label 306)\""
expect "dialog password" "status \"$(text_of message 129)\""
expect "setup virentol" "tabs $(text_of label 214) | $(text_of label 215) | $(text_of label 674) | $(text_of label 102)"
expect "setup with-dante" "| $(text_of label 186) | $(text_of label 187) | $(text_of label 354) | $(text_of label 190)"
expect "setup force-dante" "| $(text_of label 102) | $(text_of label 187)"
expect "setup kpl-io-bt" "| $(text_of label 962)"
for kind in virentol with-dante force-dante devozi kpl-io-bt kpl-io-usb aurel-amp adapter; do
    [ -s "$artefacts/setup-$kind.png" ] || fail "no picture of the $kind setup dialog"
    [ -s "$artefacts/setup-$kind-0.png" ] || fail "no picture of the $kind setup's first page"
done

# The editing states a user reaches on the pages: each shows its Cancel (with Apply where the
# state has it), drawn as <page>-edit<n>.png.
cancel="\"$(text_of label 80)\""
for state in setup-virentol-0-edit1 setup-virentol-1-edit1 setup-virentol-1-edit2 setup-force-dante-4-edit1 \
             setup-devozi-0-edit1 setup-kpl-io-bt-3-edit1 setup-kpl-io-usb-3-edit1 \
             setup-aurel-amp-3-edit1 setup-aurel-amp-3-edit2 setup-aurel-amp-3-edit3 setup-aurel-amp-3-edit4 setup-aurel-amp-3-edit5 \
             setup-adapter-0-edit1 setup-adapter-1-edit1 setup-adapter-2-edit1 dante-setup-0-edit1 dante-setup-1-edit1; do
    expect "editing $state" "$cancel"
    [ -s "$artefacts/$state.png" ] || fail "no picture of $state"
done
expect "editing setup-aurel-amp-3-edit1" "\"$(text_of label 225)\" $cancel"
expect "editing dante-setup-0-edit1" "\"$(text_of label 225)\""
expect "dante-setup" "tabs $(text_of label 186) | $(text_of label 187) | $(text_of label 354) | $(text_of label 190)"
expect "dialog wan-found" "connect \"$(text_of label 735)\" offered"
expect "dialog project-information" "buttons \"$(text_of label 79)\" $cancel"
grep -qF "Gallery: error" "$out" && fail "$(grep -F "Gallery: error" "$out" | head -3)"

for name in dialog-preset-manager dialog-copy-preset dialog-new-preset dialog-password-none dialog-password-set \
            dialog-3rd-party-control-manager dialog-print-project dialog-about dialog-start-up \
            box-murvel-logo box-devices-not-added box-drawings-not-saved box-adapter-rename box-lua-driver-move page-bluetooth page-cards can-panel-window \
            tooltip-no-panel tooltip-no-design preset-details dialog-project-information dialog-wan-search dialog-wan-found \
            dante-setup dante-setup-0 dante-setup-1 dante-setup-2 dante-setup-3; do
    [ -s "$artefacts/$name.png" ] || fail "no picture $name.png"
done

log="$home/HalvernZuvovaz/DevoziSystem.log"
[ -s "$log" ] || fail "the gallery wrote no log"
fail_on_cut_texts
echo "PASS: language $language: boxes, pages, the CAN panel window, tooltips, preset details, the dialogs no walk opens and every setup page, in its editing states too, drawn whole to $artefacts"
