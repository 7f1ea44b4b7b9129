#pragma once
// Full, locale-independent Unicode case mapping, as ECMAScript's toUpperCase and toLowerCase
// do it: one unit may map to several (ß upper-cases to SS), lone surrogates stay as they are.

#include <string>
#include <string_view>

namespace vellumtide::text {

std::u16string upper_case(std::u16string_view units);
std::u16string lower_case(std::u16string_view units);

// The same on WTF-8 text.
std::string upper_case(std::string_view wtf8);
std::string lower_case(std::string_view wtf8);

}  // namespace vellumtide::text
