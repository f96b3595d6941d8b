-- wrk posts the same 50-event batch with the kits' headers on every request.
local events = {}
for i = 1, 50 do
  events[i] = string.format(
    '{"event_type":"wrk","value":"{\\"levelId\\":%d}","installation_id":"wrk-iid","local_ts_millis":%d,' ..
    '"online":true,"os_version":"33"}', i, 1700000000000 + i)
end
wrk.method = "POST"
wrk.body = '{"events":[' .. table.concat(events, ",") .. ']}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-APP-ID"] = "wrk"
wrk.headers["X-Device-Type"] = "android"
wrk.headers["X-App-Version"] = "1"
wrk.headers["X-App-Key"] = "WrkAppKey0000000000000000000000000000000000000000000000000000000"
wrk.headers["User-Agent"] = "wrk-android-1"

function done(summary, latency, requests)
  local failed = summary.errors.status + summary.errors.connect + summary.errors.read +
    summary.errors.write + summary.errors.timeout
  io.write(string.format("wrk: %d batches answered, %d failed, %.0f batches/s, p50 %.2f ms, p99 %.2f ms\n",
    summary.requests, failed, summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end
