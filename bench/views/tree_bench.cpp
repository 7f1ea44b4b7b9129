// The tree's engine side at scale.
// Usage: bench_views_tree [RECORDS_MB]
// 1. A document that flattens, expanded, into 1,000,001 rows under the normal caps (1000
//    members, each an array of 999 numbers): flattening time and the time of a 100-row window
//    from its middle (best of five, processor time).
// 2. A document of records of about RECORDS_MB megabytes (default 100): parse time, then the
//    first window of rows after the parse and the window after Expand all, as ratios to it.
// 3. The same records at 20 MB, in performance mode: a search typed (index, search expansion,
//    rows and match count: what the bar waits for after the last key), then a step to the
//    next match with the window that shows it, for a rare and a common query.

#include <ctime>
#include <iostream>
#include <string>

#include "engine/json/parse.h"
#include "engine/views/tree/tree_json.h"
#include "engine/views/tree/tree_state.h"

using namespace vellumtide;
namespace tree = vellumtide::views::tree;

namespace {

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <class F>
double best_of(int repeats, F f) {
  double best = 1e300;
  for (int i = 0; i < repeats; ++i) {
    const double start = cpu_seconds();
    f();
    best = std::min(best, cpu_seconds() - start);
  }
  return best;
}

std::string wide_document() {
  std::string text = "{";
  for (int m = 0; m < 1000; ++m) {
    text.append(m ? ",\"k" : "\"k").append(std::to_string(m)).append("\":[");
    for (int i = 0; i < 999; ++i) text.append(i ? "," : "").append(std::to_string(i));
    text.append("]");
  }
  return text + "}";
}

std::string records_document(std::size_t megabytes) {
  std::string text = "[";
  for (std::size_t i = 0; text.size() < megabytes * 1000000; ++i) {
    text.append(i ? "," : "").append(R"({"id":)").append(std::to_string(i)).append(R"(,"name":"user )");
    text.append(std::to_string(i)).append(R"(","active":true,"score":)").append(std::to_string(i % 997));
    text.append(R"(.5,"tags":["a","b"],"address":{"city":"Town","zip":")").append(std::to_string(10000 + i % 89999));
    text.append(R"("}})");
  }
  return text + "]";
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::stoul(argv[1]) : 100;

  auto wide = json::parse(wide_document());
  tree::tree_state expanded(std::move(wide).value());
  expanded.set_performance_mode(false);
  expanded.expand_all();
  std::size_t rows = 0;
  const double flatten = best_of(5, [&] {
    expanded.collapse_all();
    expanded.expand_all();
    rows = expanded.rows().size();
  });
  const double window = best_of(5, [&] { tree::tree_window_document(expanded, rows / 2, 100, "$.k500[3]"); });
  std::cout << "expanded tree: " << rows << " rows flattened in " << flatten * 1000 << " ms; a 100-row window in "
            << window * 1000 << " ms\n";

  const std::string text = records_document(megabytes);
  json::document doc;
  const double parse = best_of(1, [&] { doc = std::move(json::parse(text)).value(); });
  tree::tree_state records(doc);
  const double first = best_of(1, [&] { tree::tree_window_document(records, 0, 60, "$"); });
  const double all = best_of(1, [&] {
    records.expand_all();
    tree::tree_window_document(records, 0, 60, "$");
  });
  std::cout << megabytes << " MB of records: parse " << parse * 1000 << " ms; first rows " << first * 1000
            << " ms (" << first / parse << " of the parse); Expand all " << all * 1000 << " ms (" << all / parse
            << " of the parse)\n";

  const std::string small_text = records_document(20);
  auto small = json::parse(small_text);
  const json::document small_doc = std::move(small).value();
  for (const char* query : {"58000", "town"}) {
    tree::tree_state searched(small_doc);
    searched.set_performance_mode(true);
    std::size_t matches = 0;
    const double count = best_of(1, [&] {
      searched.set_search(query);
      tree::tree_window_document(searched, 0, 60, "$");
      matches = searched.match_count();
    });
    std::string at = "$";
    const double step = best_of(5, [&] {
      const auto answer = searched.step_match(at, true);
      at = answer->shown;
      tree::tree_window_document(searched, 0, 60, at);
    });
    std::cout << "20 MB of records (" << small_doc.root().size() << "), search \"" << query << "\": " << matches
              << " matches counted and first rows in " << count * 1000 << " ms; next match revealed in "
              << step * 1000 << " ms\n";
  }
  return 0;
}
