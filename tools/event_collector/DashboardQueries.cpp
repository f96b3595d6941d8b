/*
 * Answers the dashboard's questions by running SELECT statements over the events and pings tables
 * on the caller's connection and shaping the rows as JSON or CSV. Filtered queries build a Where,
 * paste its SQL behind a table name and must call BindTo on the same statement, because the text
 * and its parameter numbers are produced together. Event rows share one column list, which is read
 * by position. Sessions and levels are paged by offset, event lists by an id cursor returned with
 * the page. Limits from the caller are clamped before they reach the SQL.
 */
#include "tools/event_collector/DashboardQueries.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/event_collector/SqliteStatement.h"

namespace Tools::EventCollector {

namespace {

using Json = nlohmann::ordered_json;

// A WHERE clause of the filter's members, bound from ?10 on so that callers keep the lower numbers.
struct Where {
  std::string Sql;
  // Kept in the order the conditions were added: Texts[i] belongs to parameter ?(11 + i).
  std::vector<std::string> Texts;
  std::int64_t Since = 0;

  explicit Where(const EventFilter& filter) : Since(filter.SinceMillis) {
    // This condition is present even for an empty filter, so callers can append " AND ..." without
    // asking whether a WHERE exists.
    Sql = " WHERE received_millis >= ?10";
    const std::pair<const char*, const std::string*> members[] = {{"event_type", &filter.Type},
                                                                  {"installation_id", &filter.InstallationId},
                                                                  {"run_tag", &filter.RunTag}};
    for (const auto& [column, value] : members) {
      if (!value->empty()) {
        Texts.push_back(*value);
        // The value is pushed first, so the size already counts it: with no type but an
        // installation id and a run tag, these two become ?11 and ?12. Values are bound rather
        // than pasted, so a quote in a run tag cannot alter the statement.
        Sql += fmt::format(" AND {} = ?{}", column, 10 + Texts.size());
      }
    }
  }
  // The statement must come from this object's Sql, since another filter can give the same number
  // to a different column.
  void BindTo(SqliteStatement& statement) const {
    statement.Bind(10, Since);
    for (std::size_t i = 0; i < Texts.size(); ++i) {
      statement.Bind(static_cast<int>(11 + i), Texts[i]);
    }
  }
};

// The lower bound is applied last and wins if the bounds cross. Clamp(0, 1, 200) gives 1 and
// Clamp(500, 1, 200) gives 200.
int Clamp(int value, int low, int high) {
  return std::max(low, std::min(value, high));
}

// The payload text of an event's "value", as a member of a JSON object.
const char* PayloadOf = "json_extract(event_json, '$.value')";

Json EventRow(SqliteStatement& row) {
  // With exceptions off, text that is not JSON parses to a discarded value. Such a row then
  // carries its raw text as a string instead of failing the whole answer.
  Json event = Json::parse(row.Text(8), nullptr, false);
  return Json{{"id", row.Int(0)},
              {"received_millis", row.Int(1)},
              {"event_type", row.Text(2)},
              {"installation_id", row.Text(3)},
              {"local_ts_millis", row.Int(4)},
              {"online", row.Int(5) != 0},
              {"app_id", row.Text(6)},
              {"app_version", row.Text(7)},
              {"event", event.is_discarded() ? Json(row.Text(8)) : event}};
}

// Ends at the table name so that Where::Sql can follow directly. The order is a contract with
// EventRow and ExportEventsCsv, which read id as column 0 and event_json as column 8.
constexpr const char* EventColumns =
    "SELECT id, received_millis, event_type, installation_id, local_ts_millis, online, app_id, app_version,"
    " event_json FROM events";

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    return text;
  }
  // Inner quotes are doubled: a"b,c becomes "a""b,c". Text without a comma, quote or line break
  // was returned unquoted above.
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

// Runs both exports. Paging by "id > afterId" in id order means that rows added between two pages
// shift nothing, as they would with an offset. The filter's text supplies the WHERE, and ?1 and ?2
// are free because the filter starts at ?10.
template <typename F>
void ForExportRows(sqlite3* db, const EventFilter& filter, std::int64_t afterId, int limit, F each) {
  const Where where(filter);
  SqliteStatement rows(db,
                       fmt::format("{}{} AND id > ?1 ORDER BY id LIMIT ?2", EventColumns, where.Sql).c_str());
  where.BindTo(rows);
  rows.Bind(1, afterId).Bind(2, std::int64_t{Clamp(limit, 1, MaxExportRows)});
  while (rows.Step()) {
    each(rows);
  }
}

// The application keys of a comma-separated list, each cut to its first and last four characters: the
// dashboard tells keys apart without showing a whole one on a screen or in a shared export.
std::string MaskedKeys(const std::string& keys) {
  std::string masked;
  std::size_t start = 0;
  // For "abcdefghijkl,short" the first pass cuts 12 characters to "abcd…ijkl" and the second keeps
  // "short", as it has no more than eight. When no comma is left, end becomes the size and start
  // passes it, which ends the loop.
  while (start <= keys.size() && !keys.empty()) {
    const std::size_t end = std::min(keys.find(',', start), keys.size());
    const std::string key = keys.substr(start, end - start);
    masked += (masked.empty() ? "" : ",") +
              (key.size() > 8 ? key.substr(0, 4) + "…" + key.substr(key.size() - 4) : key);
    start = end + 1;
  }
  return masked;
}

}  // namespace

Json QuerySummary(sqlite3* db, const EventFilter& filter) {
  const Where where(filter);
  // An ordered object keeps insertion order, so the types stay sorted as the query returns them.
  Json types = Json::object();
  std::int64_t events = 0;
  SqliteStatement byType(
      db, fmt::format("SELECT event_type, COUNT(*) FROM events{} GROUP BY event_type ORDER BY event_type",
                      where.Sql)
              .c_str());
  where.BindTo(byType);
  while (byType.Step()) {
    types[byType.Text(0)] = byType.Int(1);
    events += byType.Int(1);
  }
  // Pings have no event type: with a type asked for, only events count.
  EventFilter untyped = filter;
  // The type has to go before the Where is built, or the SQL for pings would name event_type.
  // Dropping it can also renumber the other members, so the pings statement is bound from
  // pingWhere and not from where.
  untyped.Type.clear();
  const Where pingWhere(untyped);
  SqliteStatement pings(db, fmt::format("SELECT COUNT(*) FROM pings{}", pingWhere.Sql).c_str());
  pingWhere.BindTo(pings);
  pings.Step();
  const std::string fromPings =
      filter.Type.empty() ? fmt::format(" UNION SELECT installation_id FROM pings{}", where.Sql) : "";
  SqliteStatement installations(
      db, fmt::format("SELECT COUNT(*) FROM (SELECT installation_id FROM events{}{})", where.Sql, fromPings)
              .c_str());
  where.BindTo(installations);
  installations.Step();
  return Json{{"events", events},
              {"pings", pings.Int(0)},
              {"installations", installations.Int(0)},
              {"event_types", types}};
}

Json QueryTimeline(sqlite3* db, std::int64_t bucketSeconds, int buckets) {
  // At least one bucket is needed: the start is computed from buckets - 1 and the series arrays
  // have this length.
  buckets = Clamp(buckets, 1, 360);
  SqliteStatement span(db, "SELECT MIN(received_millis), MAX(received_millis) FROM events");
  span.Step();
  const std::int64_t last = span.Int(1);
  if (bucketSeconds == 0) {
    // The smallest round bucket in which the whole span fits.
    constexpr std::int64_t Steps[] = {1,   2,   5,    10,   15,   30,    60,    120,  300,
                                      600, 900, 1800, 3600, 7200, 21600, 43200, 86400};
    // The added second counts the one the span begins in: events 600 s apart give 601. With 60
    // buckets a step of 10 covers 600 s and is passed over; 15 covers 900 s and is taken.
    const std::int64_t spanSeconds = (last - span.Int(0)) / 1000 + 1;
    // The largest step stands when none is wide enough. Events before the computed start are then
    // left out of the series.
    bucketSeconds = Steps[std::size(Steps) - 1];
    for (std::int64_t step : Steps) {
      if (step * buckets >= spanSeconds) {
        bucketSeconds = step;
        break;
      }
    }
  }
  const std::int64_t bucketMillis = bucketSeconds * 1000;
  // Integer division aligns buckets to multiples of their width, so the labels are round times.
  // With last = 125000, a width of 10000 and 3 buckets, 125000 / 10000 is 12, the first bucket is
  // number 10 and start is 100000; the last bucket begins at 120000 and holds the latest event.
  const std::int64_t start = (last / bucketMillis - (buckets - 1)) * bucketMillis;
  Json labels = Json::array();
  for (int i = 0; i < buckets; ++i) {
    labels.push_back(start + i * bucketMillis);
  }
  // The twelve most frequent types in the window; the rest would not be told apart in a chart.
  SqliteStatement counts(
      db,
      "WITH window AS (SELECT event_type, (received_millis - ?1) / ?2 AS bucket FROM events"
      " WHERE received_millis >= ?1),"
      " top AS (SELECT event_type FROM window GROUP BY event_type ORDER BY COUNT(*) DESC,"
      " event_type LIMIT 12)"
      " SELECT event_type, bucket, COUNT(*) FROM window WHERE event_type IN top"
      " GROUP BY event_type, bucket ORDER BY event_type, bucket");
  counts.Bind(1, start).Bind(2, bucketMillis);
  Json series = Json::object();
  while (counts.Step()) {
    Json& line = series[counts.Text(0)];
    // A type seen for the first time yields null here and gets a full row of zeros, because the
    // query returns no row for an empty bucket.
    if (line.is_null()) {
      line = Json(std::vector<std::int64_t>(static_cast<std::size_t>(buckets), 0));
    }
    const std::int64_t bucket = counts.Int(1);
    // Keeps the write inside the array whatever bucket number the query computes.
    if (bucket >= 0 && bucket < buckets) {
      line[static_cast<std::size_t>(bucket)] = counts.Int(2);
    }
  }
  return Json{
      {"bucket_seconds", bucketSeconds}, {"start_millis", start}, {"labels", labels}, {"series", series}};
}

// Events and pings are each grouped by installation before they are joined. Joining the raw rows
// would multiply the counts: 3 events and 2 pings would give 6 of both. The ids come from a union,
// so an installation with only pings or only events still gets its row. NULLIF turns an empty app
// key into NULL, which group_concat skips.
Json QuerySessions(sqlite3* db, const Page& page) {
  constexpr const char* Sessions =
      "WITH e AS (SELECT installation_id AS iid, COUNT(*) AS n, MIN(received_millis) AS first,"
      " MAX(received_millis) AS last, group_concat(DISTINCT app_id) AS apps,"
      " group_concat(DISTINCT NULLIF(app_key, '')) AS keys FROM events GROUP BY installation_id),"
      " p AS (SELECT installation_id AS iid, COUNT(*) AS n, MIN(received_millis) AS first,"
      " MAX(received_millis) AS last, group_concat(DISTINCT server_app_key) AS keys FROM pings"
      " GROUP BY installation_id),"
      " ids AS (SELECT iid FROM e UNION SELECT iid FROM p)";
  SqliteStatement total(db, fmt::format("{} SELECT COUNT(*) FROM ids", Sessions).c_str());
  total.Step();
  // The two-argument MIN and MAX return NULL if either side is NULL, hence the crossed COALESCE:
  // an installation without events compares its ping time with itself. The id as second sort key
  // keeps the order of equal times fixed from page to page.
  SqliteStatement rows(
      db,
      fmt::format(
          "{} SELECT ids.iid, COALESCE(e.apps, ''), COALESCE(e.keys, ''), COALESCE(p.keys, ''),"
          " COALESCE(p.n, 0), COALESCE(e.n, 0), MIN(COALESCE(e.first, p.first), COALESCE(p.first, e.first)),"
          " MAX(COALESCE(e.last, p.last), COALESCE(p.last, e.last)) AS seen"
          " FROM ids LEFT JOIN e ON e.iid = ids.iid LEFT JOIN p ON p.iid = ids.iid"
          " ORDER BY seen DESC, ids.iid LIMIT ?1 OFFSET ?2",
          Sessions)
          .c_str());
  rows.Bind(1, std::int64_t{Clamp(page.Limit, 1, Page::MaxLimit)})
      .Bind(2, std::int64_t{std::max(page.Offset, 0)});
  Json sessions = Json::array();
  while (rows.Step()) {
    sessions.push_back(Json{{"installation_id", rows.Text(0)},
                            {"app_ids", rows.Text(1)},
                            {"app_keys", MaskedKeys(rows.Text(2))},
                            {"server_app_keys", rows.Text(3)},
                            {"pings", rows.Int(4)},
                            {"events", rows.Int(5)},
                            {"first_seen_millis", rows.Int(6)},
                            {"last_seen_millis", rows.Int(7)}});
  }
  return Json{{"total", total.Int(0)}, {"offset", std::max(page.Offset, 0)}, {"sessions", sessions}};
}

// Works in stages: payloads that are JSON, then their level fields, then ended plays ranked by
// time within a level, then one group per level. The cast drops a fraction, so levelId 3.0 counts
// as level 3. A JSON true is extracted as 1, so win = 1 matches both true and 1. The median
// averages ranks (c + 1) / 2 and (c + 2) / 2: for 4 plays these are 2 and 3, for 5 plays both are
// 3.
Json QueryFunnel(sqlite3* db, const Page& page) {
  const std::string levels = fmt::format(
      "WITH payloads AS (SELECT event_type, {0} AS payload FROM events"
      " WHERE event_type IN ('start_level', 'end_level') AND json_valid({0})),"
      " lv AS (SELECT event_type, CAST(json_extract(payload, '$.levelId') AS INTEGER) AS level,"
      " json_extract(payload, '$.win') AS win, CAST(json_extract(payload, '$.level_time') AS REAL) AS t"
      " FROM payloads WHERE json_type(payload, '$.levelId') IN ('integer', 'real')),"
      " plays AS (SELECT level, win, t, ROW_NUMBER() OVER (PARTITION BY level ORDER BY t) AS r,"
      " COUNT(*) OVER (PARTITION BY level) AS c FROM lv WHERE event_type = 'end_level'),"
      " ended AS (SELECT level, COUNT(*) AS plays, SUM(win = 1) AS wins,"
      " AVG(CASE WHEN r IN ((c + 1) / 2, (c + 2) / 2) THEN t END) AS median FROM plays GROUP BY level),"
      " started AS (SELECT level, COUNT(*) AS starts FROM lv WHERE event_type = 'start_level' GROUP BY "
      "level),"
      " ids AS (SELECT level FROM ended UNION SELECT level FROM started)",
      PayloadOf);
  SqliteStatement total(db, (levels + " SELECT COUNT(*) FROM ids").c_str());
  total.Step();
  SqliteStatement rows(
      db,
      (levels + " SELECT ids.level, COALESCE(started.starts, 0), COALESCE(ended.plays, 0),"
                " COALESCE(ended.wins, 0), ended.median FROM ids"
                " LEFT JOIN started ON started.level = ids.level LEFT JOIN ended ON ended.level = ids.level"
                " ORDER BY ids.level LIMIT ?1 OFFSET ?2")
          .c_str());
  rows.Bind(1, std::int64_t{Clamp(page.Limit, 1, Page::MaxLimit)})
      .Bind(2, std::int64_t{std::max(page.Offset, 0)});
  Json out = Json::array();
  while (rows.Step()) {
    const std::int64_t plays = rows.Int(2);
    const std::int64_t wins = rows.Int(3);
    // A level that was started but not ended has no plays, so its rate is null rather than a
    // division by zero. 3 wins in 4 plays give 0.75.
    out.push_back(
        Json{{"level_id", rows.Int(0)},
             {"starts", rows.Int(1)},
             {"plays", plays},
             {"wins", wins},
             {"win_rate", plays > 0 ? Json(static_cast<double>(wins) / static_cast<double>(plays)) : Json()},
             {"median_level_time", plays > 0 ? Json(rows.Real(4)) : Json()}});
  }
  return Json{{"total", total.Int(0)}, {"offset", std::max(page.Offset, 0)}, {"levels", out}};
}

Json QueryLatestEvents(sqlite3* db, const EventFilter& filter, std::int64_t beforeId, int limit) {
  const Where where(filter);
  limit = Clamp(limit, 1, Page::MaxLimit);
  SqliteStatement rows(
      db,
      fmt::format("{}{} AND (?1 = 0 OR id < ?1) ORDER BY id DESC LIMIT ?2", EventColumns, where.Sql).c_str());
  where.BindTo(rows);
  // One row more than the page is requested, to learn whether another page exists without a count.
  rows.Bind(1, beforeId).Bind(2, std::int64_t{limit + 1});
  Json events = Json::array();
  Json next;
  while (rows.Step()) {
    // Reaching the extra row proves that more follow. It is not added; the cursor is the id of the
    // last row that was, so the next call's "id < beforeId" starts with the extra row.
    if (static_cast<int>(events.size()) == limit) {
      next = events.back()["id"];
      break;
    }
    events.push_back(EventRow(rows));
  }
  return Json{{"events", events}, {"next_before", next}};
}

std::string ExportEventsCsv(sqlite3* db, const EventFilter& filter, std::int64_t afterId, int limit,
                            std::int64_t& nextAfter) {
  std::string csv =
      "id,received_millis,event_type,installation_id,local_ts_millis,online,app_id,app_version,event_"
      "json\r\n";
  int count = 0;
  std::int64_t last = 0;
  ForExportRows(db, filter, afterId, limit, [&](SqliteStatement& rows) {
    last = rows.Int(0);
    ++count;
    csv += fmt::format("{},{},{},{},{},{},{},{},{}\r\n", last, rows.Int(1), CsvField(rows.Text(2)),
                       CsvField(rows.Text(3)), rows.Int(4), rows.Int(5) != 0 ? "true" : "false",
                       CsvField(rows.Text(6)), CsvField(rows.Text(7)), CsvField(rows.Text(8)));
  });
  // A full page is the sign that more may follow, so if exactly the limit remained, the next page
  // is empty and ends the export. The comparison uses the clamped limit because ForExportRows
  // does: asked for 20000, it delivers 10000, which would not equal the raw number.
  nextAfter = count == Clamp(limit, 1, MaxExportRows) ? last : 0;
  return csv;
}

Json ExportEventsJson(sqlite3* db, const EventFilter& filter, std::int64_t afterId, int limit) {
  Json events = Json::array();
  ForExportRows(db, filter, afterId, limit, [&](SqliteStatement& rows) { events.push_back(EventRow(rows)); });
  const bool full = static_cast<int>(events.size()) == Clamp(limit, 1, MaxExportRows);
  // back() is reached just for a full page, and the clamped limit is at least 1, so the array is
  // not empty then.
  return Json{{"events", events}, {"next_after", full ? events.back()["id"] : Json()}};
}

}  // namespace Tools::EventCollector
