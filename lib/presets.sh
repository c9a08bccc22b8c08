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

# buildPreset NAME [TARGET...]: builds that preset's folder, configuring it
# only where it is not: the test command's tests may be running in it, and
# configuring it again would rewrite what CTest reads.
buildPreset() {
    local name=$1
    shift
    [ -f "$(presetDir "$name")/CMakeCache.txt" ] || cmake --preset "$name" >/dev/null
    cmake --build --preset "$name" -j "$(nproc)" ${1:+--target "$@"} >/dev/null
}
