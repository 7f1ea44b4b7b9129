#pragma once
// Node.js as the outside oracle of the differential tests: a generator script under
// tests/engine/ writes one JSON record a line, each holding a case and Node's answer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/parse.h"

namespace vellumtide::testing {

// Runs `node tests/engine/SCRIPT ARGUMENTS`, where "{corpus}" in the arguments stands for
// the file it writes into the build folder, and reads that file. A failing run or a
// malformed record fails the calling test and gives what was read before it.
inline std::vector<json::document> node_records(std::string_view script, std::string_view arguments,
                                                std::string_view corpus_name) {
  const std::string corpus = std::string(VELLUMTIDE_BUILD_DIR) + "/" + std::string(corpus_name);
  std::string filled(arguments);
  constexpr std::string_view kCorpus = "{corpus}";
  if (const auto at = filled.find(kCorpus); at != std::string::npos) filled.replace(at, kCorpus.size(), corpus);
  const std::string generate =
      "node " + std::string(VELLUMTIDE_FIXTURES) + "/../engine/" + std::string(script) + " " + filled;
  std::vector<json::document> records;
  if (std::system(generate.c_str()) != 0) {
    ADD_FAILURE() << "needs node: " << generate;
    return records;
  }
  std::ifstream in(corpus, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    auto record = json::parse(line);
    if (!record.ok()) {
      ADD_FAILURE() << record.error().message;
      return records;
    }
    records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace vellumtide::testing
