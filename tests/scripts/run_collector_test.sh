#!/usr/bin/env bash
# scripts/run's choice of collector, against listeners that are not ours: a web server that answers with
# a page of its own and one that accepts connections and never answers. The run must leave both alone,
# start our collector on a free port, hand the program that URL, and report only its own rows; with our
# collector already on the port and another sender posting to it, the counts still leave that sender out.
#
#   run_collector_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
dir=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$dir"' EXIT
failures=0
fail() { echo "run_collector_test: $*" >&2; failures=$((failures + 1)); }

# A loopback listener on a free port that answers every request with a page (foreign) or never (silent);
# it writes its port, then each request line it read, to FILE.
listener() {  # foreign|silent FILE
  python3 - "$1" "$2" <<'PY' &
import socket, sys, threading
kind, out = sys.argv[1], sys.argv[2]
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(64)
log = open(out, "w", buffering=1)
log.write("%d\n" % server.getsockname()[1])
held = []
def serve(conn):
    data = conn.recv(65536)
    log.write(data.split(b"\r\n", 1)[0].decode(errors="replace") + "\n")
    if kind == "foreign":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 14\r\n\r\n<html></html>\n")
        conn.close()
    else:
        held.append(conn)
server.settimeout(120)
while True:
    try:
        conn, _ = server.accept()
    except socket.timeout:
        break
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
PY
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$2" ] && break
    sleep 0.05
  done
}

run_sample() {  # PORT STATE_DIR
  TH_RUN_PREBUILT=$build_dir TH_RUN_COLLECTOR_PORT=$1 TH_RUN_STATE_DIR=$2 timeout 120 \
    bash "$source_dir/scripts/run" event_kit_sample --headless --data-dir "$2/data" --iap --seconds 2 2>&1
}
counts_in() { sed -n "s/^run: this run's collector counts: //p" <<<"$1"; }
json_number() { sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p" <<<"$2" | head -n 1; }

for kind in foreign silent; do
  mkdir -p "$dir/$kind"
  listener "$kind" "$dir/$kind/listener"
  port=$(head -n 1 "$dir/$kind/listener")
  output=$(run_sample "$port" "$dir/$kind") || fail "$kind: the run failed: $output"
  grep -q "127.0.0.1:$port is taken by a program that is not the event collector" <<<"$output" ||
    fail "$kind: the listener was not reported: $output"
  ours=$(sed -n 's/^run: event collector on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' <<<"$output")
  [ -n "$ours" ] && [ "$ours" != "$port" ] || fail "$kind: no collector of ours on another port: $output"
  grep -q "Game Event Sender URL: http://127.0.0.1:$ours/ev?run=" <<<"$output" ||
    fail "$kind: the program was not handed our collector's URL: $output"
  counts=$(counts_in "$output")
  stored=$(sqlite3 "$dir/$kind/events.sqlite" 'SELECT COUNT(*) FROM events')
  [ -n "$counts" ] && [ "$(json_number events "$counts")" = "$stored" ] && [ "$stored" -gt 0 ] ||
    fail "$kind: counts '$counts' for $stored stored events"
  # Only the identity was asked of it: nothing was posted there.
  if grep -q "^POST" "$dir/$kind/listener"; then
    fail "$kind: events went to the foreign listener: $(cat "$dir/$kind/listener")"
  fi
done

# Our collector already on the port, with another sender posting while the run goes on.
mkdir -p "$dir/shared"
. "$source_dir/tools/event_collector/start_collector.sh"
start_collector "$build_dir/tools/event_collector/event_collector" "$dir/shared/events.sqlite" "$dir/shared/log" ||
  exit 1
pids+=("$collector_pid")
port=$collector_port
other() {
  for i in $(seq 20); do
    curl -sf --max-time 2 -o /dev/null "http://127.0.0.1:$port/ev" -H 'Content-Type: application/json' \
      -H 'X-APP-ID: other' -H 'X-Device-Type: ios' -H 'X-App-Version: 1' \
      -H 'X-App-Key: OtherAppKey00000000000000000000000000000000000000000000000000000' -A 'other-ios-1' \
      --data-binary '{"events":[{"event_type":"other","value":"","installation_id":"other","local_ts_millis":1,"online":true}]}'
  done
}
other &
sender=$!
output=$(run_sample "$port" "$dir/shared") || fail "shared: the run failed: $output"
wait "$sender"
grep -q "using the event collector already on 127.0.0.1:$port" <<<"$output" || fail "shared: $output"
counts=$(counts_in "$output")
mine=$(sqlite3 "$dir/shared/events.sqlite" "SELECT COUNT(*) FROM events WHERE event_type <> 'other'")
[ -n "$counts" ] && [ "$(json_number events "$counts")" = "$mine" ] && [ "$mine" -gt 0 ] ||
  fail "shared: counts '$counts', the run's own events $mine, all $(sqlite3 "$dir/shared/events.sqlite" 'SELECT COUNT(*) FROM events')"

[ "$failures" -eq 0 ] && echo "run_collector_test: foreign, silent and shared collectors handled"
exit "$((failures > 0))"
