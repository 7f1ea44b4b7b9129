#pragma once
// What an action tells the user: the workspace only displays these.

#include <string>

namespace vellumtide::workspace {

enum class notice_kind { information, success, warning, error };

struct notice {
  notice_kind kind = notice_kind::information;
  std::string text;
  // The invalid-JSON notice carries a "Click here to auto-fix →" link that runs Fix JSON.
  bool offers_auto_fix = false;
  int duration_ms = 3000;
};

}  // namespace vellumtide::workspace
