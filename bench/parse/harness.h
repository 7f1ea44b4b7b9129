#pragma once
// The shared runner of the C++ adapters: `ADAPTER OP FILE [REPEATS]`, where OP is parse,
// compact, indented (timing the write of an already parsed document) or dump (write the
// compact form to standard output, for checking). Prints "seconds bytes" for the best run.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace bench {

inline std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class F>
double best_seconds(int repeats, F&& run) {
  double best = 1e100;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  return best;
}

// Adapter: Parse(text) -> dom; Write(dom, indented) -> std::string (empty when unsupported).
template <class Adapter>
int run(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s parse|compact|indented|dump FILE [REPEATS]\n", argv[0]);
    return 2;
  }
  const std::string op = argv[1];
  const int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
  std::string text = read_file(argv[2]);
  Adapter adapter;
  // Input preparation the library asks for (simdjson's padding) is not part of the parse.
  if constexpr (requires { adapter.load(text); }) adapter.load(text);
  if (op == "parse") {
    std::size_t size = 0;
    const double s = best_seconds(repeats, [&] { size += adapter.parse(text); });
    std::printf("%.6f %zu\n", s, text.size());
    return size ? 0 : 1;
  }
  adapter.parse(text);
  if (op == "dump") {
    std::string out = adapter.write(false);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
  }
  const bool indented = op == "indented";
  std::size_t written = 0;
  const double s = best_seconds(repeats, [&] { written = adapter.write(indented).size(); });
  if (written == 0) {
    std::printf("n/a 0\n");
    return 0;
  }
  std::printf("%.6f %zu\n", s, written);
  return 0;
}

}  // namespace bench
