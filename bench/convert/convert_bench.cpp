// The engine's side of the conversion benchmark: imports FILE (the conversion chosen by its
// name, as the workspace does) ROUNDS times, writes the JSON text to OUTPUT and prints the best
// wall-clock and process CPU times in milliseconds. Reading the file is not timed.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/workspace/convert/import.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: convert_bench FILE OUTPUT ROUNDS\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int rounds = std::max(1, std::atoi(argv[3]));
  namespace convert = vellumtide::workspace::convert;
  const auto cpu_ms = [] {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  double best_ms = 1e300;
  double best_cpu_ms = 1e300;
  std::string json;
  for (int i = 0; i < rounds; ++i) {
    json.clear();
    json.shrink_to_fit();
    const double cpu_start = cpu_ms();
    const auto start = std::chrono::steady_clock::now();
    auto result = convert::import_file({content, argv[1], {}});
    const auto stop = std::chrono::steady_clock::now();
    best_cpu_ms = std::min(best_cpu_ms, cpu_ms() - cpu_start);
    if (!result) {
      std::cerr << "convert_bench: " << result.error().message << '\n';
      return 1;
    }
    best_ms = std::min(best_ms, std::chrono::duration<double, std::milli>(stop - start).count());
    json = std::move(result->json);
  }
  std::ofstream(argv[2], std::ios::binary) << json;
  std::printf("%.1f %.1f\n", best_ms, best_cpu_ms);
  return 0;
}
