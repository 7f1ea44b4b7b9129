#pragma once
// Upper and lower case for toUpperCase and toLowerCase: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic, one code point to one code point. Other scripts stay as they are.

namespace vellumtide::jsonpath {

char32_t to_lower(char32_t c);
char32_t to_upper(char32_t c);

}  // namespace vellumtide::jsonpath
