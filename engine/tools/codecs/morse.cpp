/*
 * One table serves both directions: each lookup scans it in order and returns the first match, or
 * nothing, leaving the caller to decide what to do with unknown input.
 */
#include "engine/tools/codecs/morse.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vellumtide::tools {
namespace {

// The size must match the entries. A larger one would leave pairs of unit 0 and an empty code, and
// U+0000 would then encode to nothing.
constexpr std::array<std::pair<char16_t, std::string_view>, 55> kMorse{{
    {u'A', ".-"},     {u'B', "-..."},   {u'C', "-.-."},   {u'D', "-.."},     {u'E', "."},
    {u'F', "..-."},   {u'G', "--."},    {u'H', "...."},   {u'I', ".."},      {u'J', ".---"},
    {u'K', "-.-"},    {u'L', ".-.."},   {u'M', "--"},     {u'N', "-."},      {u'O', "---"},
    {u'P', ".--."},   {u'Q', "--.-"},   {u'R', ".-."},    {u'S', "..."},     {u'T', "-"},
    {u'U', "..-"},    {u'V', "...-"},   {u'W', ".--"},    {u'X', "-..-"},    {u'Y', "-.--"},
    {u'Z', "--.."},   {u'0', "-----"},  {u'1', ".----"},  {u'2', "..---"},   {u'3', "...--"},
    {u'4', "....-"},  {u'5', "....."},  {u'6', "-...."},  {u'7', "--..."},   {u'8', "---.."},
    {u'9', "----."},  {u'.', ".-.-.-"}, {u',', "--..--"}, {u'?', "..--.."},  {u'\'', ".----."},
    {u'!', "-.-.--"}, {u'/', "-..-."},  {u'(', "-.--."},  {u')', "-.--.-"},  {u'&', ".-..."},
    {u':', "---..."}, {u';', "-.-.-."}, {u'=', "-...-"},  {u'+', ".-.-."},   {u'-', "-....-"},
    {u'_', "..--.-"}, {u'"', ".-..-."}, {u'$', "...-..-"}, {u'@', ".--.-."}, {u' ', "/"},
}};

}  // namespace

std::optional<std::string_view> morse_code_of(char16_t unit) {
  for (const auto& [character, code] : kMorse) {
    // The view refers to a string literal, so it stays valid after the call.
    if (character == unit) return code;
  }
  return std::nullopt;
}

std::optional<char16_t> character_of_morse(std::u16string_view code) {
  // Seven is the longest code in the table, that of "$"; a longer entry would need this limit
  // raised.
  if (code.empty() || code.size() > 7) return std::nullopt;
  for (const auto& [character, entry] : kMorse) {
    // Sizes are compared first because std::equal reads as many units from code as entry has.
    if (entry.size() == code.size() && std::equal(entry.begin(), entry.end(), code.begin())) return character;
  }
  return std::nullopt;
}

}  // namespace vellumtide::tools
