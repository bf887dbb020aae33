#!/bin/sh
# Runs the server benchmark and prints the ratio of the server's answer time
# for the 100,000-row pay query (measured at a client) to the sqlite3
# shell's time for the same SQL on the same file.
#   scripts/bench_server.sh [BUILD_DIR] [DEMO_DB]
# BUILD_DIR defaults to build-server; without DEMO_DB a fresh demo database
# is created in a temporary directory. REPETITIONS (default 5) sets the
# repetitions of each measurement.
set -eu
build=${1:-build-server}
bench="$build/bench/server_pay_query"
[ -x "$bench" ] || { echo "bench_server.sh: $bench not built" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "bench_server.sh: sqlite3 shell not installed" >&2; exit 1; }
if [ $# -ge 2 ]; then export ORVANE_BENCH_DB="$2"; fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run() {
  "$bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$@" 2>/dev/null >> "$out" ||
    { echo "bench_server.sh: $bench $* failed" >&2; exit 1; }
}
# Interleaving runs the server and the shell under the same machine load.
run --benchmark_filter='PayQuery100k|Sqlite3ShellSameSql' --benchmark_enable_random_interleaving=true
run --benchmark_filter='ChannelList50Clients'
grep -E '_median' "$out" | cut -d, -f1,3,5,11 | sed 's/"//g'
server=$(grep 'BM_PayQuery100k.*_median' "$out" | cut -d, -f3)
shell=$(grep 'BM_Sqlite3ShellSameSql.*_median' "$out" | cut -d, -f3)
awk -v s="$server" -v q="$shell" 'BEGIN { printf "server/sqlite3 ratio (medians): %.2f\n", s / q }'
