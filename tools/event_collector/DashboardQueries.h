// The answers of the dashboard's JSON API, read from the collector's database. Every list is paged and
// every page bounded, so that an answer stays small however much the database holds.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

struct sqlite3;

namespace Tools::EventCollector {

// Empty members do not filter.
struct EventFilter {
  std::string Type;
  std::string InstallationId;
  std::string RunTag;
  std::int64_t SinceMillis = 0;
};

struct Page {
  static constexpr int MaxLimit = 200;
  int Limit = 50;
  int Offset = 0;
};

// {"events","pings","installations","event_types":{type: count}} of what matches.
nlohmann::ordered_json QuerySummary(sqlite3* db, const EventFilter& filter);

// Events per type in `buckets` buckets of `bucketSeconds` (0: the smallest round size that spans every
// event), the last one holding the latest event:
// {"bucket_seconds","start_millis","labels":[bucket start millis],"series":{type:[counts]}}.
nlohmann::ordered_json QueryTimeline(sqlite3* db, std::int64_t bucketSeconds, int buckets);

// One row per installation id, latest first: its app ids and app keys, server app keys, pings, events,
// first and last seen. {"total","sessions":[...]}.
nlohmann::ordered_json QuerySessions(sqlite3* db, const Page& page);

// One row per level id of "start_level" and "end_level" payloads, in level order: starts, plays (ended
// levels), wins, win rate and median "level_time" of the plays. {"total","levels":[...]}.
nlohmann::ordered_json QueryFunnel(sqlite3* db, const Page& page);

// The latest events that match, newest first, with ids below `beforeId` when it is not 0:
// {"events":[{"id",...,"event":{...}}],"next_before": id or null}.
nlohmann::ordered_json QueryLatestEvents(sqlite3* db, const EventFilter& filter, std::int64_t beforeId,
                                         int limit);

// The matching events in id order after `afterId`, at most `limit` (up to MaxExportRows), as CSV (a header
// line, then one line per event) or as {"events":[...],"next_after": id or null}. `nextAfter` is the id to
// ask for the next page, 0 when this is the last.
constexpr int MaxExportRows = 10'000;
std::string ExportEventsCsv(sqlite3* db, const EventFilter& filter, std::int64_t afterId, int limit,
                            std::int64_t& nextAfter);
nlohmann::ordered_json ExportEventsJson(sqlite3* db, const EventFilter& filter, std::int64_t afterId,
                                        int limit);

}  // namespace Tools::EventCollector
