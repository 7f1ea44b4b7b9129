/*
 * Maps single code points between cases by range arithmetic, with no tables. Special cases stand
 * before the ranges that would otherwise catch them, so the order of the tests matters.
 */
#include "engine/views/jsonpath/case_mapping.h"

namespace vellumtide::jsonpath {
namespace {

// Latin Extended-A pairs upper/lower as even/odd code points, except in U+0138..U+0148
// and U+0179..U+017E, where the upper case is odd.
bool latin_a_upper(char32_t c) {
  if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
  if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
  return c % 2 == 0;
}

// The excluded code points have no partner next to them in the block; 0x178 pairs with 0xFF and is
// handled by the callers.
bool in_latin_a_pairs(char32_t c) {
  return c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F && c != 0x178;
}

}  // namespace

char32_t to_lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (in_latin_a_pairs(c)) return latin_a_upper(c) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // These lie 80 apart from their lower case, not 32: 0x401 becomes 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

char32_t to_upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0xB5) return 0x39C;
  if (in_latin_a_pairs(c)) return latin_a_upper(c) ? c : c - 1;
  // Final sigma shares its capital with 0x3C3; subtracting 32 would give the unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

}  // namespace vellumtide::jsonpath
