#pragma once
// Fix JSON's repair: the textual rules, then the strict parse, then the forgiving reader as
// a fall-back. A successful result is indented with two spaces.

#include <string>
#include <string_view>
#include <vector>

namespace vellumtide::workspace {

struct repair_result {
  std::string fixed;  // the repaired text, or the text as far as the rules got
  bool success = false;  // whether `fixed` passes the strict parse
  std::vector<std::string> changes;  // the notes of the rules that altered the text, and a closing note
};

repair_result fix_json(std::string_view text);

}  // namespace vellumtide::workspace
