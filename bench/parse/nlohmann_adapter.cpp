/*
 * Measures nlohmann's ordered_json, which keeps members in document order.
 */
#include <nlohmann/json.hpp>

#include "bench/parse/harness.h"

namespace {

struct nlohmann_adapter {
  nlohmann::ordered_json doc;
  std::size_t parse(const std::string& text) {
    // With exceptions off, bad input gives a discarded value, reported as 0.
    doc = nlohmann::ordered_json::parse(text, nullptr, false);
    return doc.is_discarded() ? 0 : 1;
  }
  std::string write(bool indented) { return indented ? doc.dump(2) : doc.dump(); }
};

}  // namespace

int main(int argc, char** argv) { return bench::run<nlohmann_adapter>(argc, argv); }
