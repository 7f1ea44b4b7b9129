/*
 * Runs the engine's parser and writer under the shared runner, keeping the last parsed document so
 * that a later write can use it.
 */
#include "bench/parse/harness.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"

namespace {

struct engine_adapter {
  vellumtide::json::document doc;
  std::size_t parse(const std::string& text) {
    auto parsed = vellumtide::json::parse(text);
    if (!parsed) {
      std::fprintf(stderr, "%s\n", parsed.error().message.c_str());
      return 0;
    }
    doc = std::move(parsed).value();
    // The added one separates an empty root, which gives 1, from a failed parse, which gives 0.
    return doc.root().size() + 1;
  }
  std::string write(bool indented) {
    return vellumtide::json::write(doc.root(), indented ? vellumtide::json::layout::indented : vellumtide::json::layout::compact);
  }
};

}  // namespace

int main(int argc, char** argv) { return bench::run<engine_adapter>(argc, argv); }
