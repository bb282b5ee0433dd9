#!/bin/bash
# A long fuzz run of one target in JOBS parallel jobs of RUNS runs each, from
# the fuzz build's folder: build/fuzz/long/<target>/fuzz-<job>.log, findings in
# build/fuzz/long/findings/. The corpus starts from the default pack (the
# skeletons cut to small seeds), the sample settings files and scripts, and the
# findings so far.
# skeleton_pack is the skeleton target on the whole pack skeletons.
#   tests/fuzz/long-run.sh skeleton_json|skeleton_pack|atlas|particle_plist|settings_file|script_line JOBS RUNS
set -eu
target=$1 jobs=$2 runs=$3
src=$(cd "$(dirname "$0")" && pwd)
build=$src/../../build/fuzz
long=$build/long
mkdir -p "$long/corpus"/{skel,skel-pack,atlas,plist,settings,script} "$long/findings" "$long/$target"
cd "$long"
[ -n "$(ls corpus/skel)" ] || "$build/tests/fuzz/cut_skeleton" corpus/skel ../../assets/*.json
find ../../assets -name '*.json' -exec cp {} corpus/skel-pack/ \;
find ../../assets -name '*.atlas' -exec cp {} corpus/atlas/ \;
find ../../assets -name '*.plist' -exec cp {} corpus/plist/ \;
cp "$src"/seeds/settings/* corpus/settings/
cp "$src"/seeds/script/* corpus/script/

fuzzer=$target
case $target in
    skeleton_json) corpus=skel dict=(-dict="$src/skeleton_json.dict") ;;
    skeleton_pack) fuzzer=skeleton_json corpus=skel-pack dict=(-dict="$src/skeleton_json.dict") ;;
    atlas) corpus=atlas dict=(-dict="$src/atlas.dict") ;;
    particle_plist) corpus=plist dict=(-dict="$src/particle_plist.dict") ;;
    settings_file) corpus=settings dict=() ;;
    script_line) corpus=script dict=() ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
esac

shopt -s nullglob
for finding in "$src"/findings/"$fuzzer"-*; do cp "$finding" corpus/$corpus/; done

cd "$target"
/usr/bin/time -f "wall %e s" nice -n 5 "$build/tests/fuzz/fuzz_$fuzzer" -jobs="$jobs" \
    -workers="$jobs" -runs="$runs" "${dict[@]}" -timeout=20 -print_final_stats=1 \
    -artifact_prefix=../findings/"$target"- ../corpus/$corpus
