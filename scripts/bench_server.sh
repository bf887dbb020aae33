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
  "$bench" --benchmark_format=csv "$@" 2>/dev/null | grep '^"BM_' >> "$out" ||
    { echo "bench_server.sh: $bench $* failed" >&2; exit 1; }
}
# Alternating runs put the server and the shell under the same machine load.
i=0
while [ "$i" -lt "${REPETITIONS:-5}" ]; do
  run --benchmark_filter='PayQuery100k'
  run --benchmark_filter='Sqlite3ShellSameSql'
  i=$((i + 1))
done
run --benchmark_filter='ChannelList50Clients'
median() {
  grep "$1" "$out" | cut -d, -f3 | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
server=$(median BM_PayQuery100k)
shell=$(median BM_Sqlite3ShellSameSql)
rate=$(grep BM_ChannelList50Clients "$out" | awk -F, '{ print $NF }')
echo "pay query, 100,000 rows, at a client (median ms):  $server"
echo "same SQL in the sqlite3 shell (median ms):         $shell"
awk -v s="$server" -v q="$shell" 'BEGIN { printf "server/sqlite3 ratio:                              %.2f\n", s / q }'
echo "channel list, 50 clients at once (requests/s):     $rate"
