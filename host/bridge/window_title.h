#pragma once
// The window title as the page asks for it, cut to a length the window system takes: a
// title of millions of characters ends the program with an X protocol error.

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumtide::host {

inline constexpr std::size_t kMaxTitleCharacters = 1024;

// `title` (UTF-8) when it has at most kMaxTitleCharacters characters; else its first ones,
// cut at a character's edge, and "…", kMaxTitleCharacters in all.
std::string capped_title(std::string_view title);

}  // namespace vellumtide::host
