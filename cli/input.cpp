/*
 * Reads a command's input whole into memory and refuses text that is not valid UTF-8 before it
 * reaches a parser. read_json_input builds on read_input and gives unreadable input and invalid
 * JSON different exit statuses. Failures are printed here through print_error, so a caller only
 * has to return a status.
 */
#include "cli/input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/command.h"
#include "engine/json/parse.h"
#include "engine/text/utf.h"

namespace vellumtide::cli {

void print_error(std::string_view message) { std::cerr << "vellumtide-cli: " << message << '\n'; }

std::optional<std::string> read_input(std::string_view path) {
  std::string text;
  if (path == "-") {
    std::ostringstream buffer;
    // Empty input sets the fail bit on buffer, but str() still returns an empty string, so it
    // counts as text and not as an error.
    buffer << std::cin.rdbuf();
    text = std::move(buffer).str();
  } else {
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file) {
      print_error(std::string(path) + ": " + std::strerror(errno));
      return std::nullopt;
    }
    // In one piece of the file's size: a character at a time takes seconds for a gigabyte.
    file.seekg(0, std::ios::end);
    // This is -1 where seeking fails, as on a pipe. The block read is then skipped, and the append
    // below still gets the data because its iterators read the stream buffer directly, whatever
    // the fail bit says.
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size > 0) {
      text.resize(static_cast<std::size_t>(size));
      file.read(text.data(), size);
      // Cuts the text to what arrived: if only 60 of 100 expected bytes could be read, the other
      // 40 would stay as zero bytes.
      text.resize(static_cast<std::size_t>(file.gcount()));
    }
    // Whatever is past that size (a file that grew, or one whose size says nothing).
    text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
      print_error(std::string(path) + ": read failed");
      return std::nullopt;
    }
  }
  if (const std::size_t bad = text::find_invalid_utf8(text); bad != std::string::npos) {
    print_error(std::string(path == "-" ? "standard input" : path) + ": not valid UTF-8 (byte " + std::to_string(bad) + ")");
    return std::nullopt;
  }
  return text;
}

std::optional<json::document> read_json_input(std::string_view path, int& status) {
  const auto text = read_input(path);
  if (!text) {
    status = kExitUsage;
    return std::nullopt;
  }
  auto doc = json::parse(*text);
  if (!doc) {
    print_error(doc.error().message);
    status = kExitNotApplied;
    return std::nullopt;
  }
  return std::move(*doc);
}

}  // namespace vellumtide::cli
