// The bench's queries: what a script's "show" prints and the live panel's
// server sends, one JSON object each, from one table (query_help lists it).
// They report what the last panel update computed.  Their JSON is a stable
// interface for checks written outside the tests: extended, never renamed.
//
// The queries of what happened (events, sounds, audio) read one of two
// ways: a script takes what is new since its last show, while a reader that
// keeps its own place (the server's pages) reads from a record number on
// and changes nothing; its answer says where to read from next.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class Host;

using Json = nlohmann::ordered_json;

struct QueryReads {
  // nullopt: take what is new since the last take; a number: read-only,
  // from that record on (at most kMostRead records), with "next" added.
  std::optional<std::uint64_t> since;
  static constexpr std::size_t kMostRead = 1000;
};

// `words`: the query's name and its arguments ("value", "3", "4").
// RunError for an unknown query or bad arguments.
Json query(Host& host, const std::vector<std::string_view>& words, const QueryReads& reads = {});

// The help lines of every query.
std::string query_help();

// The panel's windows and virtual-cockpit panels, one object each, as
// "show windows" and the live page list them: ident, standard name, title,
// open, focus, picture size, the virtual cockpit's section and texture
// ("" for a window), whether a background bitmap is drawn, and the
// placeholders standing on it.
Json windows_list(Host& host);
// The standard window name of an ident ("MAIN_PANEL"), "" for others.
std::string standard_window_name(int ident);

}  // namespace bench
