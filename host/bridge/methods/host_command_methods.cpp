// The six host commands as rows of the method table. Arguments are checked before a command
// runs; a command fails with its plain text (never {kind, message}), which the interface
// shows as it is.

#include <new>
#include <optional>
#include <string>

#include "engine/json/parse.h"
#include "host/bridge/methods/method_groups.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

constexpr std::string_view kPathHoldsNul = "A file path cannot hold the character U+0000.";

std::string argument_error(std::string_view command, std::string_view argument) {
  return "Invalid argument `" + std::string(argument) + "` of `" + std::string(command) + "`: expected a string.";
}

// A string argument, or the command's failure naming it.
result<std::string> string_argument(const bridge_call& call, std::string_view command, std::string_view name) {
  auto value = call.string_param(name);
  if (!value) return error{error_kind::invalid_input, argument_error(command, name), std::nullopt};
  return std::move(*value);
}

// The system cuts a path at its first NUL, which would name another file.
result<std::string> path_argument(const bridge_call& call, std::string_view command) {
  auto path = string_argument(call, command, "path");
  if (path && path->find('\0') != std::string::npos) return error{error_kind::invalid_input, std::string(kPathHoldsNul), std::nullopt};
  return path;
}

bridge_reply null_unless(const std::optional<std::string>& failure) {
  return failure ? bridge_reply::plain_failure(*failure) : bridge_reply::success_null();
}

// A command that answers before it returns. A huge file's text may not fit in memory a
// second time, as the reply or its envelope; the program goes on either way.
method_handler command_row(std::function<bridge_reply(bridge_call&)> command) {
  return [command = std::move(command)](bridge_call& call, bridge_done done) {
    try {
      done(command(call));
    } catch (const std::bad_alloc&) {
      // Nothing reached the page: the answer was not made, or its envelope not written.
      done(bridge_reply::plain_failure(kOutOfMemory));
    }
  };
}

// The update check's result arrives as JSON text written by the engine's writer.
bridge_reply update_reply(bool ok, const std::string& body) {
  if (!ok) return bridge_reply::plain_failure(body);
  auto result = json::parse(body);
  if (!result) return bridge_reply::plain_failure("The update check answered malformed JSON.");
  return bridge_reply::success(std::move(*result));
}

}  // namespace

void add_host_commands(method_table& table, bridge_services& services) {
  const command_handler& commands = services.commands;
  table.add("get_launch_file_path", command_row([&commands](bridge_call&) {
    auto file = commands.launch_file_path();
    return file ? bridge_reply::success(string_document(*file)) : bridge_reply::success_null();
  }));
  table.add("read_text_file_path", command_row([](bridge_call& call) {
    auto path = path_argument(call, "read_text_file_path");
    if (!path) return bridge_reply::plain_failure(path.error().message);
    auto text = read_text_file(*path);
    return text ? bridge_reply::success(string_document(*text)) : bridge_reply::plain_failure(text.error().message);
  }));
  table.add("write_text_file_path", command_row([&commands](bridge_call& call) {
    auto path = path_argument(call, "write_text_file_path");
    if (!path) return bridge_reply::plain_failure(path.error().message);
    auto contents = string_argument(call, "write_text_file_path", "contents");
    if (!contents) return bridge_reply::plain_failure(contents.error().message);
    auto written = commands.write_text(*path, *contents);
    return written ? bridge_reply::success_null() : bridge_reply::plain_failure(written.error().message);
  }));
  table.add("desktop_app_version", command_row([&commands](bridge_call&) {
    return bridge_reply::success(string_document(commands.version()));
  }));
  table.add("fetch_latest_update", [&commands](bridge_call&, bridge_done done) {
    commands.fetch_latest_update([done](bool ok, std::string body) { done(update_reply(ok, body)); });
  });
  table.add("open_external_url", command_row([&commands](bridge_call& call) {
    auto url = string_argument(call, "open_external_url", "url");
    if (!url) return bridge_reply::plain_failure(url.error().message);
    return null_unless(commands.open_external_url(*url));
  }));
}

}  // namespace vellumtide::host
