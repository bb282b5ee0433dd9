#!/usr/bin/env bash
# Peak RSS of whole headless game runs (release build, /usr/bin/time -v):
# each level visited alone, all eleven in one run, and three rounds of all
# eleven. Each visit is 5 s in the level, left by the back key (visits.sh).
# A run counts only when its trace shows every visit it asked for.
#   tools/measure/memory.sh        (build dir: $PB_MEASURE_BUILD, default build/bench)
# Exit status 1 when all eleven exceed the heaviest single level by more than
# 10 MB, or three rounds exceed one by more than 5 MB.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/bootstrap.sh
build=${PB_MEASURE_BUILD:-build/bench}
pb_build "$build" -DCMAKE_BUILD_TYPE=Release -DPB_BENCH=ON -DPB_TESTS=OFF >/dev/null
pb_ensure_asset_pack >/dev/null
game=$build/app/cubbynestling
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak RSS in kB of one run of `rounds` rounds over the levels given.
peak_kb() {
    local rounds=$1
    shift
    tools/measure/visits.sh "$rounds" "$@" >"$work/script.txt"
    echo '{"IsFirstTime": false, "levelNoSeq": 12}' >"$work/settings.json"
    rm -f "$work/trace.jsonl"
    /usr/bin/time -v -o "$work/time.txt" "$game" --headless --assets build/assets \
        --settings "$work/settings.json" --script "$work/script.txt" \
        --trace "$work/trace.jsonl" >"$work/log.txt" 2>&1 || {
        echo "run failed ($*):" >&2
        cat "$work/log.txt" >&2
        exit 2
    }
    local visits
    visits=$(grep '"ev":"scene"' "$work/trace.jsonl" |
        grep -cv '"layer":"\(SplashScreen\|Mainscreen\|levelscreen\)"' || true)
    if [ "$visits" -ne $((rounds * $#)) ]; then
        echo "run of levels $* x$rounds entered $visits levels" >&2
        exit 2
    fi
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt"
}

mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }


heaviest=0
heaviest_level=0
for level in 1 2 3 4 5 6 7 8 9 10 11; do
    kb=$(peak_kb 1 "$level")
    echo "level $level alone: $(mb "$kb") MB"
    if [ "$kb" -gt "$heaviest" ]; then
        heaviest=$kb
        heaviest_level=$level
    fi
done
all=(1 2 3 4 5 6 7 8 9 10 11)
one=$(peak_kb 1 "${all[@]}")
three=$(peak_kb 3 "${all[@]}")
echo "all eleven, one round: $(mb "$one") MB"
echo "all eleven, three rounds: $(mb "$three") MB"

status=0
verdict() {  # name, kB over, limit MB
    local over=$(($2)) ok=yes
    [ "$over" -gt $(($3 * 1024)) ] && ok=no && status=1
    echo "$1: $(mb "$over") MB more (goal <= $3 MB): $ok"
}
verdict "all eleven against the heaviest single level ($heaviest_level)" "$one - $heaviest" 10
verdict "three rounds against one" "$three - $one" 5
exit $status
