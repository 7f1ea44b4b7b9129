#pragma once
// Reading a command's input: a file name, or "-" for standard input.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::cli {

// The text of one input, which must be UTF-8. Prints the problem to standard error and
// returns nothing when it cannot be read.
std::optional<std::string> read_input(std::string_view path);

// One input parsed strictly. On failure prints why and sets `status`: unreadable input is a
// usage error, invalid JSON an action that did not apply.
std::optional<json::document> read_json_input(std::string_view path, int& status);

// "vellumtide-cli: " and the message, on standard error.
void print_error(std::string_view message);

}  // namespace vellumtide::cli
