/*
 * Parses text strictly, walks the resulting tree for the first broken limit, and turns the outcome
 * into at most one notice per call. The check itself keeps no state. What lasts between background
 * runs is the last failure reason and whether the markup notice is out, so repeated runs over the
 * same text stay quiet. Markup is looked for only in text that passed the structural check.
 */
#include "engine/workspace/structural_check.h"

#include <vector>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/markup_check.h"

namespace vellumtide::workspace {
namespace {

constexpr std::string_view kAdvice = " Please check your JSON and try again. Or use the JSON Fixer to fix your JSON.";

bool is_disallowed_name(std::string_view name) {
  return name == "__proto__" || name == "constructor" || name == "prototype";
}

// Depth first, in document order; the first limit met is the reason.
std::optional<std::string> first_violation(const json::value& root) {
  struct pending {
    const json::value* v;
    const json::member* m;  // when set, test the name before the value
    std::size_t depth;
  };
  // An explicit stack keeps deep input off the call stack. The root has depth 0, so a value at
  // depth 64 passes and one at 65 fails.
  std::vector<pending> stack{{&root, nullptr, 0}};
  while (!stack.empty()) {
    const pending p = stack.back();
    stack.pop_back();
    if (p.m && is_disallowed_name(p.m->name())) return "Disallowed property name " + json::quote(p.m->name());
    if (p.depth > kStructuralMaxDepth) return "JSON nesting exceeds 64 levels";
    const json::value& v = *p.v;
    if (v.is_array()) {
      if (v.size() > kStructuralMaxArrayLength) return "JSON array length exceeds 250000";
      const auto items = v.items();
      // Pushed in reverse so that the first item is popped first, which keeps document order.
      for (auto it = items.rbegin(); it != items.rend(); ++it) stack.push_back({&*it, nullptr, p.depth + 1});
    } else if (v.is_object()) {
      if (v.size() > kStructuralMaxMembers) return "JSON object has too many keys (max 20000)";
      const auto members = v.members();
      for (auto it = members.rbegin(); it != members.rend(); ++it) stack.push_back({&it->value(), &*it, p.depth + 1});
    }
  }
  return std::nullopt;
}

}  // namespace

structural_check_result structural_check(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return {false, {}, "Invalid JSON!" + std::string(kAdvice)};
  if (auto reason = first_violation(parsed->root())) return {false, {}, *reason + std::string(kAdvice)};
  return {true, std::move(parsed).value(), {}};
}

std::optional<notice> background_check::run(std::string_view text) {
  if (text.size() > kStructuralCheckCeiling) return std::nullopt;
  structural_check_result checked = structural_check(text);
  if (!checked.ok) {
    // Only consecutive repeats are silenced: reasons A, A, B, A give three warnings. A failure
    // leaves the markup flag alone, so breaking and mending the text does not repeat that notice.
    if (last_reason_ == checked.reason) return std::nullopt;
    last_reason_ = checked.reason;
    return notice{notice_kind::warning, checked.reason};
  }
  last_reason_.reset();
  if (!has_markup_strings(checked.data.root())) {
    markup_notice_raised_ = false;
    return std::nullopt;
  }
  if (markup_notice_raised_) return std::nullopt;
  markup_notice_raised_ = true;
  return notice{notice_kind::information,
                "JSON contains strings that resemble HTML or scripts. The viewer escapes output; only share data "
                "you trust."};
}

}  // namespace vellumtide::workspace
