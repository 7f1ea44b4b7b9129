// The engine's side of the JSONPath benchmark.
// Usage: bench_jsonpath_engine QUERY FILE REPEATS
// Prints the best evaluation time in seconds, the number of matches and a hash of their
// compact JSON texts (one a line), which the runner compares with the peer's.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/jsonpath/evaluator.h"

using namespace vellumtide;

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
    const auto start = std::chrono::steady_clock::now();
    const auto out = evaluator.evaluate(argv[1], *doc);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
