# Sourced by the scripts that use the build of a CMake preset, so that each
# build folder is named once, in CMakePresets.json.

# presetDir NAME: the folder of that configure preset (or of the one it
# inherits it from), from the top of the tree.
presetDir() {
    python3 - "$(dirname "${BASH_SOURCE[0]}")/../CMakePresets.json" "$1" <<'PRESETS'
import json, sys
presets = {p["name"]: p for p in json.load(open(sys.argv[1]))["configurePresets"]}
preset = presets[sys.argv[2]]
while "binaryDir" not in preset:
    inherits = preset["inherits"]
    preset = presets[inherits if isinstance(inherits, str) else inherits[0]]
print(preset["binaryDir"].replace("${sourceDir}/", ""))
PRESETS
}
