#pragma once
// How member keys become type and member names. Case changes are full Unicode mappings of
// UTF-16 units, as ECMAScript's toUpperCase/toLowerCase make them.

#include <string>
#include <string_view>

namespace vellumtide::tools {

// The first code unit upper-cased, the rest unchanged.
std::string cap_name(std::string_view key);
// The first code unit lower-cased, the rest unchanged.
std::string lower_name(std::string_view key);
// An underscore before every A-Z, then the whole lower-cased: userId -> user_id, URL -> _u_r_l.
std::string snake_name(std::string_view key);

}  // namespace vellumtide::tools
