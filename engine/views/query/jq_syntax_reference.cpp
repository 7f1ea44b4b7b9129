/*
 * Keeps the jq cheat sheet as one constant table and hands out a reference to it. The table is
 * made of nested aggregates: the reference holds sections, and a section holds its title, its rows
 * of code and description, and a warning built from styled runs. It is filled on the first call
 * and shared by later ones, so callers read it and free nothing. No logic here depends on the
 * wording.
 */
#include "engine/views/query/jq_aids.h"

namespace vellumtide::query {

// Returns the same object on each call, so its address stays good until the program ends. The
// initialisation of a local static runs once even when several threads make the first call
// together.
const syntax_reference& jq_syntax_reference() {
  using style = text_run::style;
  // Braces fill the fields by position, so a row is code first and description second. The text
  // fields are views of string literals, which live as long as the program; a view of a temporary
  // string would dangle. A run without a style stays plain. In the one warning below the spaces
  // sit inside the plain runs, so the pieces join to "Use == to compare values; a single = will
  // assign/overwrite the value instead".
  static const syntax_reference kReference{
      "JQ Filter Syntax Reference",
      {
          {"Basics",
           {
               {".", "Identity — returns the entire input unchanged"},
               {".foo", "Access field \"foo\" on the object"},
               {".foo.bar", "Nested field access"},
               {".foo?", "Optional field — suppress errors if missing"},
           },
           {}},
          {"Arrays",
           {
               {".[]", "Iterate all items in an array or object values"},
               {".[0]", "Get the first element"},
               {".[2:5]", "Slice — elements at index 2, 3, 4"},
               {"length", "Count elements in array or keys in object"},
               {"reverse", "Reverse the array"},
               {"flatten", "Flatten nested arrays into one level"},
               {"unique", "Remove duplicate values"},
           },
           {}},
          {"Object Inspection",
           {
               {"keys", "List all keys of an object"},
               {"values", "List all values of an object"},
               {"to_entries", "Convert to [{key, value}, ...]"},
               {"from_entries", "Convert [{key, value}, ...] back to object"},
               {"has(\"key\")", "Check if an object has a given key"},
               {"type", "Returns the type as a string (\"object\", \"array\", etc.)"},
           },
           {}},
          {"Filtering & Selection",
           {
               {".[] | select(.id == \"val\")", "Find items where .id equals \"val\""},
               {".[] | select(.age > 25)", "Numeric comparison filter"},
               {"map(select(.active == true))", "Filter and keep as array"},
               {".[] | select(.name | test(\"pat\"))", "Regex match on a string field"},
           },
           {
               {"Use "},
               {"==", style::code},
               {" to "},
               {"compare", style::bold},
               {" values; a single "},
               {"=", style::code},
               {" will "},
               {"assign/overwrite", style::bold},
               {" the value instead"},
           }},
          {"Transformation",
           {
               {"map(.field)", "Extract a field from every array item"},
               {"sort_by(.field)", "Sort an array by a field value"},
               {"group_by(.field)", "Group items into sub-arrays by field"},
               {"unique_by(.field)", "Deduplicate items by a field"},
               {"{name, age}", "Pick specific fields from an object"},
               {"[.[] | .name]", "Collect iterated results into an array"},
           },
           {}},
          {"Pipes & Composition",
           {
               {"A | B", "Pipe — feed output of A into filter B"},
               {"A, B", "Run both filters and output both results"},
               {"if .x then A else B end", "Conditional logic"},
           },
           {}},
          {"String Functions",
           {
               {"ascii_downcase", "Convert string to lowercase"},
               {"ascii_upcase", "Convert string to uppercase"},
               {"split(\",\")", "Split a string into an array"},
               {"join(\",\")", "Join array elements into a string"},
               {"test(\"regex\")", "Test if a string matches a regex"},
               {"tostring / tonumber", "Type conversion"},
           },
           {}},
      },
      "Full jq Manual →",
      "https://jqlang.github.io/jq/manual/v1.7/",
  };
  return kReference;
}

}  // namespace vellumtide::query
