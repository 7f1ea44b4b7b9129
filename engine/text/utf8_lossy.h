#pragma once
// Bytes read as UTF-8 the way a browser's TextDecoder reads them: every maximal ill-formed
// subsequence becomes one U+FFFD, so the result is always valid UTF-8.

#include <string>
#include <string_view>

namespace vellumtide::text {

std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace vellumtide::text
