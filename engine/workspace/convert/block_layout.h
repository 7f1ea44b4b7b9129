#pragma once
// The indented block layout the YAML and TOON writers share. At a level (two spaces each):
// an object is one line per member, "name: value" for scalars and "name:" with the value on
// the following lines one level deeper for containers; an array is one line per element,
// "- " and the element, a container element rendered one level deeper with its first line
// after the dash (keeping that line's own indentation) and its later lines indented one level
// deeper than the dash's level again. Written with an explicit stack, so any depth works.

#include <cstddef>

#include "engine/json/value.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {

struct block_style {
  // Writes a scalar (null included) that sits on a line of `line_level`; the output's later
  // lines begin with `continuation` spaces.
  void (*scalar)(const json::value& v, std::size_t line_level, std::size_t continuation, bounded_text& out);
  // Whether an empty object or array that starts its own line is indented to its level.
  bool indent_empty_on_own_line;
};

// Writes `v` rendered at `level`. The output already stands where its first line begins;
// every later line starts with `continuation` spaces and then the line's own indentation.
void write_block(const json::value& v, std::size_t level, std::size_t continuation, const block_style& style,
                 bounded_text& out);

// "{}" or "[]".
std::string_view empty_text(const json::value& v);

}  // namespace vellumtide::workspace::convert
