#pragma once
// The background structural check: a strict parse, then limits on depth, array length,
// object size and member names, each with the text the warning shows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/workspace/notice.h"

namespace vellumtide::workspace {

inline constexpr std::size_t kStructuralMaxDepth = 64;
inline constexpr std::size_t kStructuralMaxArrayLength = 250000;
inline constexpr std::size_t kStructuralMaxMembers = 20000;
// Texts larger than this (in UTF-8 bytes) are not checked in the background.
inline constexpr std::size_t kStructuralCheckCeiling = 52428800;

struct structural_check_result {
  bool ok = false;
  json::document data;  // when ok
  std::string reason;   // when not ok
};

structural_check_result structural_check(std::string_view text);

// The one-shot notices of the background check: a warning once per distinct reason, and
// the markup notice once until the text stops holding markup-looking strings.
class background_check {
 public:
  // Runs when the edit timer fires; returns the notice to raise, if any.
  std::optional<notice> run(std::string_view text);

 private:
  std::optional<std::string> last_reason_;
  bool markup_notice_raised_ = false;
};

}  // namespace vellumtide::workspace
