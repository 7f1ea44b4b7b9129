/*
 * Cuts an overlong title by counting only the bytes that begin a UTF-8 character, so the cut falls
 * between two characters.
 */
#include "host/bridge/window_title.h"

namespace vellumtide::host {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string capped_title(std::string_view title) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < title.size(); ++at) {
    if (continues_character(title[at])) continue;
    // With 1023 counted, `at` begins the 1024th: it stays if the title ends with it, else the
    // ellipsis takes its place.
    if (characters == kMaxTitleCharacters - 1) {
      // Room for the ellipsis if this character is not the last.
      std::size_t end = at + 1;
      while (end < title.size() && continues_character(title[end])) ++end;
      if (end == title.size()) return std::string(title);
      return std::string(title.substr(0, at)) + std::string(kEllipsis);
    }
    ++characters;
  }
  return std::string(title);
}

}  // namespace vellumtide::host
