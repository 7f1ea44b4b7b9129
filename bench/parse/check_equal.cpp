// Exit 0 when two JSON files hold equal values (member order aside).
#include "bench/parse/harness.h"
#include "engine/json/equal.h"
#include "engine/json/parse.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const auto a = vellumtide::json::parse(bench::read_file(argv[1]));
  const auto b = vellumtide::json::parse(bench::read_file(argv[2]));
  if (!a || !b) return 1;
  return vellumtide::json::equal(a->root(), b->root()) ? 0 : 1;
}
