// The engine's side of the JSONPath benchmark.
// Usage: bench_jsonpath_engine QUERY FILE REPEATS
// Prints the best evaluation time in seconds of processor time (the machine running the
// benchmark may be busy with other work), the number of matches and a hash of their
// compact JSON texts (one a line), which the runner compares with the peer's.

#include <cstdint>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/jsonpath/evaluator.h"

using namespace vellumtide;

namespace {

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bench_jsonpath_engine QUERY FILE REPEATS\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto doc = json::parse(text);
  if (!doc) {
    std::cerr << doc.error().message << '\n';
    return 1;
  }
  jsonpath::evaluator evaluator;
  double best = 1e300;
  std::size_t count = 0;
  std::uint32_t hash = 2166136261u;
  for (int i = 0; i < std::stoi(argv[3]); ++i) {
    const double start = cpu_seconds();
    const auto out = evaluator.evaluate(argv[1], *doc);
    const double seconds = cpu_seconds() - start;
    if (!out || !*out) {
      std::cerr << (out ? "no list" : out.error().message) << '\n';
      return 1;
    }
    best = std::min(best, seconds);
    if (i == 0) {
      count = (*out)->root().size();
      for (const json::value& match : (*out)->root().items()) {
        for (const char c : json::write(match, json::layout::compact) + "\n") {
          hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
      }
    }
  }
  std::cout << best << ' ' << count << ' ' << hash << '\n';
  return 0;
}
