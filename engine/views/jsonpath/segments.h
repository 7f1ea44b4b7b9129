#pragma once
// Splitting a JSONPath query into segments, and what each segment means. The splitter
// follows Goessner's notation as the query panel has always read it: type selectors,
// bracketed filters and scripts set aside whole, quoted names in brackets, `~`, `^` and
// `..`, and a leading `$` dropped when more follows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace vellumtide::jsonpath {

enum class segment_kind {
  root,           // $
  wildcard,       // *
  descent,        // ..
  parent,         // ^
  property_name,  // ~
  slice,          // start:end:step
  filter,         // ?(expr)
  script,         // (expr)
  type_selector,  // @string() and friends
  backtick,       // `name, the member taken literally
  union_of,       // a,b,c
  member,         // anything else: a member name, an index or `length`
};

enum class value_type { null, boolean, number, string, integer, undefined, non_finite, scalar, array, object,
                        function, other };

struct segment {
  segment_kind kind = segment_kind::member;
  std::string text;  // the segment as split; for backtick, the name after the backtick

  value_type type = value_type::null;

  // Slice bounds; 0 stands for the default (start 0, end the length, step 1).
  double start = 0;
  double end = 0;
  double step = 0;

  // Filters and scripts: the expression as the parser reads it (@-names rewritten to plain
  // names), as errors quote it, and whether it mentions @path.
  std::string expression;
  std::string display;
  bool uses_path = false;
  // A script's result used as a member: numbers reach array elements as numeric keys.
  bool numeric_key = false;
  // Nested filters deeper than kMaxNestedFilters fail instead of being split further.
  bool too_deep = false;
  // The nested-filter form @.member[?(inner)]: the member (empty for the item itself) and
  // the inner segment.
  bool nested = false;
  std::string nested_member;
  std::vector<segment> inner;

  // Unions: the comma-separated parts; backtick: the fallback when the name is absent.
  std::vector<segment> parts;
};

inline constexpr std::size_t kMaxNestedFilters = 32;
inline constexpr std::string_view kNestedTooDeepMessage = "Filters nested too deeply";

// What a single segment text means.
segment classify(std::string text, std::size_t depth = 0);

// The expression text with @parentProperty, @parent, @property, @root, @path and the
// current item (@ before ".", "[", ")" or a blank) turned into the interpreter's names.
std::string rewrite_variables(std::string_view code);

// The query's segments in order. Fails only when the query is too large to split.
result<std::vector<segment>> split_query(std::string_view query);

}  // namespace vellumtide::jsonpath
