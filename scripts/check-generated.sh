#!/usr/bin/env bash
# Regenerates the generated sources from their committed data into a temporary folder and
# compares them with the committed sources: a data edit without regeneration, or a hand edit of
# a generated file, fails here. Run by ctest (generated.SourcesMatchTheirData).
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 scripts/gen_object_id_table.py --out "$scratch/XObjectFactoryTable.cpp" > /dev/null
python3 scripts/gen_text_tables.py --out "$scratch/text" > /dev/null
python3 scripts/gen_bom_template.py --out "$scratch/BOM_Excel.xlsx" > /dev/null
python3 scripts/gen_k7_parameter_map.py --out "$scratch/ControlConfig_K7.xml" > /dev/null
python3 scripts/gen_web_images.py --out "$scratch/web" > /dev/null
python3 scripts/gen_3rdparty_template.py --out "$scratch/ThirdParty_Excel.xlsx" > /dev/null
python3 scripts/gen_panel_templates.py --out "$scratch/panels" > /dev/null

status=0
diff -u model/core/XObjectFactoryTable.cpp "$scratch/XObjectFactoryTable.cpp" || status=1
diff -ru foundation/text/data "$scratch/text" || status=1
cmp resources/export/BOM_Excel.xlsx "$scratch/BOM_Excel.xlsx" || status=1
diff -u resources/panels/ControlConfig_K7.xml "$scratch/ControlConfig_K7.xml" || status=1
for picture in "$scratch"/web/*.png; do
    cmp "resources/web/styles/$(basename "$picture")" "$picture" || status=1
done
cmp resources/export/ThirdParty_Excel.xlsx "$scratch/ThirdParty_Excel.xlsx" || status=1
for template in "$scratch"/panels/*; do
    cmp "resources/panels/$(basename "$template")" "$template" || status=1
done

if [ "$status" -ne 0 ]; then
    echo "check-generated: the sources above differ from what their data generates; run the" \
         "scripts/gen_*.py that writes each of them" >&2
fi
exit "$status"
