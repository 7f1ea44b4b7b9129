// convert and export: the workspace's import conversion and export writers from a terminal.

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import.h"

namespace vellumtide::cli {

namespace convert = workspace::convert;

int run_convert(std::span<const std::string_view> args) {
  const auto parsed = split_args(args, {});
  if (!parsed) return kExitUsage;
  if (parsed->operand == "-") {
    print_error("convert needs a FILE: its name decides the conversion");
    return kExitUsage;
  }
  const auto text = read_input(parsed->operand);
  if (!text) return kExitUsage;
  const auto imported = convert::import_file({*text, parsed->operand, {}});
  if (!imported) {
    print_error(imported.error().message);
    return kExitNotApplied;
  }
  std::cout << imported->json << '\n';
  return kExitOk;
}

int run_export(std::span<const std::string_view> args) {
  std::optional<convert::export_format> format;
  bool save = false;
  std::vector<std::string_view> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--to" && i + 1 < args.size()) {
      format = convert::export_format_named(args[++i]);
      if (!format) {
        print_error("unknown export format " + std::string(args[i]) + " (json, xml, csv, yaml, sql, toml, toon)");
        return kExitUsage;
      }
    } else if (args[i] == "--save") {
      save = true;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (!format) {
    print_error("export needs --to FORMAT");
    return kExitUsage;
  }
  const auto parsed = split_args(rest, {});
  if (!parsed) return kExitUsage;
  const auto text = read_input(parsed->operand);
  if (!text) return kExitUsage;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  const auto file = convert::export_document(*format, *text, {}, now.count());
  if (!file) {
    print_error(file.error().message);
    return kExitNotApplied;
  }
  if (!save) {
    std::cout << file->content << '\n';
    return kExitOk;
  }
  std::ofstream out(file->name, std::ios::binary);
  out << file->content;
  out.close();
  if (!out) {
    print_error(file->name + ": write failed");
    return kExitUsage;
  }
  std::cerr << file->name << '\n';
  return kExitOk;
}

}  // namespace vellumtide::cli
