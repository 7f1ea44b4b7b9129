#pragma once
// The strict parse: RFC 8259 JSON exactly. A byte-order mark, comments, trailing commas,
// single quotes and invalid UTF-8 are errors. The message is one line naming the first
// problem and where it is.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::json {

// The message shown when a parse fails without a more specific one.
inline constexpr std::string_view kInvalidJsonMessage = "Invalid JSON";

result<document> parse(std::string_view text);

// A long parse watched from another thread: the parse stores how many bytes it has read
// about every kParseWatchStep bytes, and stops once `cancel` is set, answering
// kParseCancelledMessage and keeping nothing of what it built.
struct parse_watch {
  std::atomic<std::size_t> parsed = 0;
  std::atomic<bool> cancel = false;
};
inline constexpr std::size_t kParseWatchStep = std::size_t{1} << 20;
inline constexpr std::string_view kParseCancelledMessage = "The parse was cancelled.";

// With an `owner` (which must keep `text` alive and unchanged), the strings that need no
// decoding are left where they are in `text` instead of copied, and the document keeps the
// owner: a huge text's strings would otherwise be held twice.
result<document> parse(std::string_view text, parse_watch& watch, std::shared_ptr<const void> owner = nullptr);

}  // namespace vellumtide::json
