#!/usr/bin/env bash
# Everything too long for ./test, in one command; run ./test first, whose sanitizer build it uses.
# In turn: the play-through at 720x1280; the monkey on five windows from a fresh store and from 12,
# ten at once; the five fuzz targets to ten million executions each, on nine cores; peak memory.
# About 75 minutes on 15 cores. Monkey output lands in build/long-runs, fuzzing in build/fuzz/long.
# The exit status is 1 when any part found something.
# Shorter trials: PB_MONKEY_MINUTES (default 30) and PB_FUZZ_RUNS (default 10000000).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/bootstrap.sh
minutes=${PB_MONKEY_MINUTES:-30}
runs=${PB_FUZZ_RUNS:-10000000}
out=$PWD/build/long-runs
rm -rf "$out" build/fuzz/long
mkdir -p "$out"
status=0

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
PB_PLAYTHROUGH_WINDOW=720x1280 xvfb-run -a ctest --test-dir build/test \
    -R PlayThrough.FromAFreshInstall --output-on-failure || status=1

pids=()
seed=101
for window in 768x1024 720x1280 640x960 1024x768 1536x2048; do
    for stored in 0 12; do
        name=monkey-$window-$stored
        nice -n 5 build/test/tests/monkey/monkey --seed $seed --window "$window" \
            --stored $stored --minutes "$minutes" --script "$out/$name.script" >"$out/$name.out" 2>&1 &
        pids+=($!)
        seed=$((seed + 1))
    done
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
grep -h "^monkey seed\|^FINDING" "$out"/*.out

if [ ! -f build/fuzz/build.ninja ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DPB_FUZZ=ON -DPB_SANITIZE=ON \
        -DCMAKE_C_FLAGS="-O2 -g" -DCMAKE_CXX_FLAGS="-O2 -g" >/dev/null
fi
cmake --build build/fuzz --target fuzz_skeleton_json fuzz_atlas fuzz_particle_plist \
    fuzz_settings_file fuzz_script_line cut_skeleton
# The targets share the corpus folders: one pass over the seeds fills them before all start.
tests/fuzz/long-run.sh skeleton_json 1 0 >/dev/null 2>&1
rm -rf build/fuzz/long/skeleton_json
tests/fuzz/long-run.sh skeleton_json 5 $((runs / 5)) >"$out/fuzz-skeleton_json.out" 2>&1 &
pids=($!)
for target in atlas particle_plist settings_file script_line; do
    tests/fuzz/long-run.sh $target 1 "$runs" >"$out/fuzz-$target.out" 2>&1 &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in build/fuzz/long/*/fuzz-*.log; do
    echo "$log: $(grep -h number_of_executed_units "$log")"
done
if [ -n "$(ls build/fuzz/long/findings)" ]; then
    ls build/fuzz/long/findings
    status=1
fi

tools/measure/memory.sh || status=1
exit $status
