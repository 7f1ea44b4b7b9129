#pragma once
// URL percent-encoding as encodeURIComponent and decodeURIComponent do it (RFC 3986 on UTF-8).

#include <optional>
#include <string>
#include <string_view>

namespace vellumtide::tools {

// Letters, digits and - _ . ! ~ * ' ( ) stay; every other UTF-8 byte becomes %XX. Nothing
// when the text holds a lone surrogate.
std::optional<std::string> percent_encode(std::string_view wtf8);

// Every %XX escape decoded, the bytes read as UTF-8; "+" stays "+". Nothing for a "%" without
// two hexadecimal digits or escapes that do not form valid UTF-8.
std::optional<std::string> percent_decode(std::string_view wtf8);

}  // namespace vellumtide::tools
