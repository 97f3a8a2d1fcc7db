#!/usr/bin/env bash
# The report's write counted in instructions under callgrind, ours beside bare: a count that stays
# the same from run to run, where the times move with the machine's speed.
#   bench/count_instructions.sh [BUILD_DIR [VOUCHERS...]]     (default: build, 1000 10000)
# Each side is counted over the same calls (one untimed, one pair, one for the memory figure), so
# the ratio of the totals is the ratio of one write's.
set -euo pipefail
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 10000)
command -v valgrind >/dev/null || { echo "count_instructions: valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() { # vouchers, param rows, side
    valgrind --tool=callgrind --callgrind-out-file="$out/$3" --collect-atstart=no \
        --toggle-collect="*VoucherReturn::$3()" "$build/bin/bench_print" \
        --benchmark_filter="^WriteReport/vouchers:$1/param_rows:$2/" >/dev/null 2>"$out/log" ||
        { cat "$out/log" >&2; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$out/$3"
}

printf '%-9s %-10s %15s %15s %7s\n' vouchers param_rows ours bare ratio
for vouchers in "${sizes[@]}"; do
    for rows in 0 100000; do
        ours=$(BENCH_PAIRS=1 count "$vouchers" "$rows" write)
        bare=$(BENCH_PAIRS=1 count "$vouchers" "$rows" bareWrite)
        awk -v v="$vouchers" -v r="$rows" -v o="$ours" -v b="$bare" \
            'BEGIN { printf "%-9s %-10s %15s %15s %7.3f\n", v, r, o, b, o / b }'
    done
done
