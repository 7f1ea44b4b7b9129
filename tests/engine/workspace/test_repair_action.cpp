// The Fix JSON action: which notice it raises and whether it replaces the document.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/workspace/repair/fix_action.h"

namespace vellumtide::workspace {
namespace {

// The replacement tells "leave the document alone" (nullopt) apart from a new text. An empty
// string would count as a replacement, so a case that expects no change must use nullopt.
struct action_case {
  const char* name;
  std::string document;
  notice_kind kind;
  const char* message;
  std::optional<std::string> replacement;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's bytes.
void PrintTo(const action_case& c, std::ostream* os) { *os << c.name; }

class FixAction : public testing::TestWithParam<action_case> {};

TEST_P(FixAction, RaisesItsNoticeAndReplacesOnlyWhenItShould) {
  const action_case& c = GetParam();
  const fix_outcome outcome = run_fix_json(c.document);
  EXPECT_EQ(outcome.message.kind, c.kind);
  EXPECT_EQ(outcome.message.text, c.message);
  // This compares two optionals, so a needless replacement fails just as a missing one does.
  EXPECT_EQ(outcome.text, c.replacement);
}

// A valid document keeps its own layout: the trailing line break in the second case is not
// replaced by indented text.
const action_case kCases[] = {
    {"blank", " \n\t ", notice_kind::information, "Please add JSON first!", std::nullopt},
    {"already_valid_with_line_break", "{\"a\":1}\n", notice_kind::information, "JSON is already valid!", std::nullopt},
    {"fixed", "{a:1,}", notice_kind::success, "JSON fixed successfully!", "{\n  \"a\": 1\n}"},
    {"not_fixable_unchanged", "}", notice_kind::error, "Could not fix JSON automatically.", std::nullopt},
    // Trimming alone makes the text differ, so the trimmed text replaces the document.
    {"not_fixable_trimmed", "}\n", notice_kind::warning, "Partial fix applied. Some errors may remain.", "}"},
    {"partly_fixed", "{\"a\": 1,, 'b'}x", notice_kind::warning, "Partial fix applied. Some errors may remain.",
     "{\"a\": 1, \"b\"}x"},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, FixAction, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// For "[1]" the list is empty even though fix_json itself reports "JSON is already valid" for
// valid input.
TEST(FixActionChanges, CarryTheRepairNotesOnlyWhenARepairRan) {
  EXPECT_TRUE(run_fix_json("[1]").changes.empty());
  EXPECT_EQ(run_fix_json("[1,]").changes,
            (std::vector<std::string>{"Removed trailing commas", "JSON successfully fixed and formatted!"}));
}

}  // namespace
}  // namespace vellumtide::workspace
