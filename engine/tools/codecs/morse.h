#pragma once
// The Morse table: international Morse code (ITU-R M.1677-1) for A-Z and 0-9, the usual
// punctuation, and "/" standing for a space.

#include <optional>
#include <string_view>

namespace vellumtide::tools {

std::optional<std::string_view> morse_code_of(char16_t unit);
std::optional<char16_t> character_of_morse(std::u16string_view code);

}  // namespace vellumtide::tools
