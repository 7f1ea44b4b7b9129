// The program's side of the schema benchmark: validation of a large document against a
// compiled schema, and the structural diff of two large documents. Prints one JSON line;
// times are the best of the runs and exclude reading the files.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/json/parse.h"
#include "engine/tools/diff/json_diff.h"
#include "engine/tools/schema/validate.h"

namespace {

using namespace vellumtide;
using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// A file that cannot be opened gives an empty string here, so it is up to the parser to reject it.
std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Callers get a document or the process ends with status 2. The caller has read the file by the
// time this starts, so parse_ms covers json::parse alone.
json::document parse_or_exit(const std::string& text, const char* path, double& parse_ms) {
  const auto start = clock_type::now();
  auto doc = json::parse(text);
  parse_ms = ms_since(start);
  if (!doc) {
    std::cerr << path << ": " << doc.error().message << '\n';
    std::exit(2);
  }
  return std::move(*doc);
}

int run_validate(const char* data_path, const char* schema_path, int runs) {
  double parse_ms = 0, ignored = 0;
  const json::document data = parse_or_exit(read_file(data_path), data_path, parse_ms);
  // The schema's parse time is thrown away, so the printed parseMs is that of the data document
  // only.
  const json::document schema = parse_or_exit(read_file(schema_path), schema_path, ignored);
  // Built once, ahead of the loop, so validateMs leaves out the work of setting up the validator.
  const tools::schema::validator check(schema.root());
  // Larger than a real run's time, so the first run replaces it. main passes at least one run,
  // which keeps this value from being printed.
  double best = 1e300;
  bool valid = false;
  std::size_t errors = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = clock_type::now();
    const auto outcome = check.validate(data.root());
    // The time is taken before the outcome is looked at, so counting errors is not part of it.
    best = std::min(best, ms_since(start));
    if (!outcome) {
      std::cerr << outcome.error().message << '\n';
      return 2;
    }
    valid = outcome->valid;
    errors = outcome->errors.size();
  }
  std::printf("{\"valid\":%s,\"errors\":%zu,\"parseMs\":%.3f,\"validateMs\":%.3f}\n", valid ? "true" : "false", errors,
              parse_ms, best);
  return 0;
}

int run_diff(const char* left_path, const char* right_path, int runs) {
  double left_ms = 0, right_ms = 0;
  const json::document left = parse_or_exit(read_file(left_path), left_path, left_ms);
  const json::document right = parse_or_exit(read_file(right_path), right_path, right_ms);
  double best = 1e300;
  std::size_t entries = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = clock_type::now();
    const auto found = tools::diff::compare(left.root(), right.root());
    best = std::min(best, ms_since(start));
    if (!found) {
      std::cerr << found.error().message << '\n';
      return 2;
    }
    entries = found->size();
  }
  // Here parseMs is the sum of both parses, since both sides are large inputs: 120 ms and 130 ms
  // print as 250.
  std::printf("{\"entries\":%zu,\"parseMs\":%.3f,\"diffMs\":%.3f}\n", entries, left_ms + right_ms, best);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // atoi gives 0 for text that is not a number, so both "0" and "abc" become one run; with the
  // argument left out there are five.
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
  if (argc >= 4 && mode == "validate") return run_validate(argv[2], argv[3], runs);
  if (argc >= 4 && mode == "diff") return run_diff(argv[2], argv[3], runs);
  std::cerr << "usage: bench_schema validate DATA SCHEMA [RUNS] | diff LEFT RIGHT [RUNS]\n";
  return 2;
}
