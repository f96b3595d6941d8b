# Sourced by the scripts that run a collector of their own on 127.0.0.1 (tests, benchmarks).
#
#   start_collector EVENT_COLLECTOR DB LOG
#
# starts it on a free port with its output in LOG and sets collector_pid and collector_port; returns 1, with
# the log, when it has not said where it listens within five seconds.
start_collector() {
  # The log exists before the collector does, so reading it never races the redirection.
  : >"$3"
  "$1" --port 0 --db "$2" >"$3" 2>&1 &
  collector_pid=$!
  collector_port=
  for _ in $(seq 100); do
    collector_port=$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$3")
    [ -n "$collector_port" ] && return 0
    sleep 0.05
  done
  echo "the collector did not start: $(cat "$3")" >&2
  return 1
}
