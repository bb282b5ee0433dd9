#!/usr/bin/env bash
# Writes a headless script to standard output: the title, the level screen,
# then ROUNDS rounds of a visit to each LEVEL given (5 s in the level, left by
# the back key, the level screen settled again), then quit.
#   tools/measure/visits.sh ROUNDS LEVEL...
set -euo pipefail
rounds=$1
shift

# A point inside tile N (levels 7-11 are on the page above levels 1-6).
tile() {
    case $1 in
        1 | 7) echo "220 868" ;;
        2 | 8) echo "532 867" ;;
        3 | 9) echo "220 616" ;;
        4 | 10) echo "532 617" ;;
        5) echo "220 361" ;;
        6) echo "532 364" ;;
        11) echo "380 361" ;;
        *) echo "no level $1" >&2; exit 2 ;;
    esac
}

echo "wait 6.5"
echo "tap 308 456"
echo "wait 2.5"
page=low  # the level screen opens on levels 1-6; after a visit it shows the level's page
for ((r = 0; r < rounds; r++)); do
    for level in "$@"; do
        want=low
        [ "$level" -ge 7 ] && want=high
        if [ "$want" != "$page" ]; then
            if [ "$want" = high ]; then echo "drag 384 300 384 800 0.5"; else echo "drag 384 800 384 300 0.5"; fi
            echo "wait 2"
            page=$want
        fi
        echo "tap $(tile "$level")"
        echo "wait 5.1"  # 0.1 s to the scene change, then 5 s in the level
        echo "back"
        echo "wait 2.5"  # the level screen takes touches again
    done
done
echo "quit"
