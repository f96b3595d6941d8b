#!/usr/bin/env bash
# The collector in headless Chromium. A page on another loopback origin posts a batch with the kits'
# headers (a real preflight and cross-origin post); then, after a known set of posts, the dashboard, once
# its charts are drawn, shows the counts that the SQLite rows hold. SHOT=FILE keeps a screenshot.
#
#   dashboard_test.sh EVENT_COLLECTOR
set -euo pipefail
collector=$1
browser=${CHROMIUM:-/usr/bin/chromium}
[ -x "$browser" ] || { echo "dashboard_test: $browser is missing (scripts/setup installs chromium)" >&2; exit 1; }
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
. "$(dirname "$0")/../../../../tools/event_collector/start_collector.sh"
start_collector "$collector" "$dir/events.sqlite" "$dir/log" || exit 1
pid=$collector_pid
port=$collector_port
url=http://127.0.0.1:$port

key=DashAppKey000000000000000000000000000000000000000000000000000000
post() {  # INSTALLATION EVENTS_JSON
  curl -sf --max-time 5 -o /dev/null "$url/ev" -H 'Content-Type: application/json' -H 'X-APP-ID: dash' \
    -H 'X-Device-Type: android' -H 'X-App-Version: 1' -H "X-App-Key: $key" -A 'dash-android-1' \
    --data-binary "{\"events\":[$2]}"
}
event() {  # TYPE PAYLOAD INSTALLATION
  printf '{"event_type":"%s","value":"%s","installation_id":"%s","local_ts_millis":1,"online":true}' \
    "$1" "$(printf '%s' "$2" | sed 's/"/\\"/g')" "$3"
}
ping() {
  curl -sf --max-time 5 -o /dev/null -X POST "$url/ping" -H "X-Installation-Id: $1" \
    -H 'X-Server-App-Key: lantern_bay' -H 'X-Device-Type: android' -H 'X-App-Version: 1' -H 'X-Sdk-Version: cpp-1.00.00'
}
# Two players: level 1 three times (two wins), level 2 twice (one win), level 3 started.
for iid in player-one player-two; do
  post "$iid" "$(event application_start '{"app_key":"k"}' "$iid")"
  ping "$iid"
done
for play in "1 true 12.5 player-one" "1 false 30.25 player-two" "1 true 18 player-one" \
            "2 false 41 player-one" "2 true 35.5 player-two"; do
  set -- $play
  post "$4" "$(event start_level "{\"app_key\":\"k\",\"levelId\":$1}" "$4"),$(event end_level \
    "{\"app_key\":\"k\",\"levelId\":$1,\"win\":$2,\"level_time\":$3}" "$4")"
done
post player-two "$(event start_level '{"app_key":"k","levelId":3}' player-two)"
ping player-two

chrome() {
  "$browser" --headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage --hide-scrollbars \
    --user-data-dir="$dir/profile" --virtual-time-budget=15000 --window-size=1400,2000 "$@" 2>>"$dir/chrome.log"
}
# A page served from http://localhost:OTHER_PORT that posts one event to the collector.
mkdir -p "$dir/page"
cat >"$dir/page/post.html" <<HTML
<!doctype html><body><pre id="result">pending</pre><script>
fetch("$url/ev", {method: "POST", headers: {"Content-Type": "application/json", "X-APP-ID": "dash",
  "X-Device-Type": "android", "X-App-Version": "1", "X-App-Key": "$key"},
  body: JSON.stringify({events: [{event_type: "from_page", value: "{}", installation_id: "page",
    local_ts_millis: 1, online: true}]})})
  .then(async r => { document.getElementById("result").textContent =
    "status " + r.status + " stored " + r.headers.get("X-Events-Stored"); })
  .catch(e => { document.getElementById("result").textContent = "failed " + e; });
</script></body>
HTML
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$dir/page" >"$dir/page.log" 2>&1 &
page_pid=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$page_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
page_port=
for _ in $(seq 100); do
  page_port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$dir/page.log" | head -n 1)
  [ -n "$page_port" ] && break
  sleep 0.05
done
posted=$(chrome --dump-dom "http://localhost:$page_port/post.html" | sed -n 's/.*<pre id="result">\([^<]*\)<.*/\1/p')
if [ "$posted" != "status 200 stored 1" ] || [ "$(sqlite3 "$dir/events.sqlite" \
    "SELECT COUNT(*) FROM events WHERE event_type = 'from_page'")" != 1 ]; then
  echo "dashboard_test: the cross-origin post from http://localhost:$page_port gave '$posted'" >&2
  exit 1
fi

dom=$(chrome --dump-dom "$url/")

fail=0
expect() {  # WHAT SHOWN STORED
  if [ "$2" != "$3" ]; then
    echo "dashboard_test: $1: the page shows '$2', the database holds '$3'" >&2
    fail=1
  fi
}
shown() { printf '%s' "$dom" | tr -d '\n' | sed -n "$1" | head -n 1; }
db() { sqlite3 "$dir/events.sqlite" "$1"; }

expect "ready" "$(shown 's/.*<body data-ready="\([a-z]*\)".*/\1/p')" "true"
expect "events" "$(shown 's/.*id="total-events">\([0-9]*\)<.*/\1/p')" "$(db 'SELECT COUNT(*) FROM events')"
expect "pings" "$(shown 's/.*id="total-pings">\([0-9]*\)<.*/\1/p')" "$(db 'SELECT COUNT(*) FROM pings')"
expect "installations" "$(shown 's/.*id="total-installations">\([0-9]*\)<.*/\1/p')" \
  "$(db 'SELECT COUNT(*) FROM (SELECT installation_id FROM events UNION SELECT installation_id FROM pings)')"
# The text of the cell of class CLASS in the table row whose ATTRIBUTE is VALUE.
row_cell() {  # ATTRIBUTE VALUE CLASS
  printf '%s' "$dom" | tr -d '\n' | grep -o "<tr data-$1=\"$2\">.*" | sed 's/<\/tr>.*//' |
    sed -n "s/.*<td class=\"num $3\">\([^<]*\)<.*/\1/p"
}
for type in application_start start_level end_level from_page; do
  expect "$type" "$(row_cell type "$type" count)" "$(db "SELECT COUNT(*) FROM events WHERE event_type = '$type'")"
done
for iid in player-one player-two; do
  expect "$iid events" "$(row_cell installation "$iid" events)" \
    "$(db "SELECT COUNT(*) FROM events WHERE installation_id = '$iid'")"
  expect "$iid pings" "$(row_cell installation "$iid" pings)" \
    "$(db "SELECT COUNT(*) FROM pings WHERE installation_id = '$iid'")"
done
for level in 1 2 3; do
  plays=$(db "SELECT COUNT(*) FROM events WHERE event_type = 'end_level'
              AND json_extract(json_extract(event_json, '$.value'), '$.levelId') = $level")
  wins=$(db "SELECT COUNT(*) FROM events WHERE event_type = 'end_level'
             AND json_extract(json_extract(event_json, '$.value'), '$.levelId') = $level
             AND json_extract(json_extract(event_json, '$.value'), '$.win') = 1")
  expect "level $level plays" "$(row_cell level "$level" plays)" "$plays"
  expect "level $level wins" "$(row_cell level "$level" wins)" "$wins"
done
expect "level 1 median level time" "$(row_cell level 1 median)" "18.00"
expect "level 2 median level time" "$(row_cell level 2 median)" "38.25"
canvases=$(printf '%s' "$dom" | grep -o '<canvas id="[a-z-]*" [^>]*height="[1-9]' | wc -l)
expect "charts drawn" "$canvases" "2"

if [ -n "${SHOT:-}" ]; then
  chrome --screenshot="$SHOT" "$url/" >/dev/null
  echo "dashboard_test: screenshot in $SHOT"
fi
[ "$fail" -eq 0 ] && echo "dashboard_test: the page shows the database's counts"
exit "$fail"
