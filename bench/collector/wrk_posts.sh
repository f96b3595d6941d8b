#!/usr/bin/env bash
# wrk against a collector of its own on 127.0.0.1: 32 connections post 50-event batches for SECONDS
# (default 10), then the rows stored are compared with the batches wrk saw answered.
#
#   bench/collector/wrk_posts.sh [EVENT_COLLECTOR] [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
collector=${1:-$here/../../build/test/tools/event_collector/event_collector}
seconds=${2:-10}
command -v wrk >/dev/null || { echo "wrk_posts: wrk is missing (scripts/setup installs it)" >&2; exit 1; }
dir=$(mktemp -d)
pid=
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
. "$here/../../tools/event_collector/start_collector.sh"
start_collector "$collector" "$dir/wrk.sqlite" "$dir/log" || exit 1
pid=$collector_pid
port=$collector_port
out=$(wrk -t 4 -c 32 -d "${seconds}s" --timeout 10s -s "$here/wrk_posts.lua" "http://127.0.0.1:$port/ev")
echo "$out" | grep '^wrk:'
answered=$(echo "$out" | sed -n 's/^wrk: \([0-9]*\) batches answered.*/\1/p')
kill "$pid"
wait "$pid" || true
stored=$(sqlite3 "$dir/wrk.sqlite" 'SELECT COUNT(*) FROM events')
echo "wrk_posts: $stored events stored for $answered answered batches ($((answered * 50)) events)"
[ "$stored" -ge $((answered * 50)) ]
