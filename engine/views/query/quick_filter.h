#pragma once
// What the query panel offers beside its query field: quick filters (a label, the query
// they set, a tooltip) and the rows of each language's syntax reference.

#include <string>
#include <string_view>
#include <vector>

namespace vellumtide::query {

struct quick_filter {
  std::string label;
  std::string value;
  std::string tip;
};

// A piece of reference text: plain, a code span, or bold.
struct text_run {
  enum class style { plain, code, bold };
  std::string_view text;
  style look = style::plain;
};

struct syntax_row {
  std::string_view code;
  std::string_view description;
};

struct syntax_section {
  std::string_view title;  // empty for a reference without sections
  std::vector<syntax_row> rows;
  std::vector<text_run> warning;  // a note marked "!" after the rows, when not empty
};

struct syntax_reference {
  std::string_view title;
  std::vector<syntax_section> sections;
  std::string_view manual_label;
  std::string_view manual_url;
};

}  // namespace vellumtide::query
