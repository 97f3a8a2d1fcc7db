#!/usr/bin/env bash
# The report's write counted in instructions under callgrind, ours beside bare: a count that stays
# the same from run to run, where the times move with the machine's speed.
#   bench/count_instructions.sh [BUILD_DIR [VOUCHERS...]]     (default: build, 1000 10000)
# Each side is counted from its function's entry over its calls in a run of 3 pairs and in a run of
# 1 pair; the difference is 2 writes of each side, whatever a run does once (its first write, the
# memory figure's write), so the figures are one write's.
set -euo pipefail
# A failed count inside a command substitution ends the script too.
shopt -s inherit_errexit
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 10000)
command -v valgrind >/dev/null || { echo "count_instructions: valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() { # pairs, vouchers, param rows, side
    BENCH_PAIRS=$1 valgrind --tool=callgrind --callgrind-out-file="$out/$4" --collect-atstart=no \
        --toggle-collect="*VoucherReturn::$4()" "$build/bin/bench_print" \
        --benchmark_filter="^WriteReport/vouchers:$2/param_rows:$3/" >/dev/null 2>"$out/log" ||
        { cat "$out/log" >&2; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$out/$4"
}

# One write of a side: half of what 2 more pairs add.
perWrite() { # vouchers, param rows, side
    local one three
    one=$(count 1 "$1" "$2" "$3")
    three=$(count 3 "$1" "$2" "$3")
    echo $(((three - one) / 2))
}

printf '%-9s %-10s %15s %15s %7s\n' vouchers param_rows ours bare ratio
for vouchers in "${sizes[@]}"; do
    for rows in 0 100000; do
        ours=$(perWrite "$vouchers" "$rows" write)
        bare=$(perWrite "$vouchers" "$rows" bareWrite)
        awk -v v="$vouchers" -v r="$rows" -v o="$ours" -v b="$bare" \
            'BEGIN { printf "%-9s %-10s %15s %15s %7.3f\n", v, r, o, b, o / b }'
    done
done
