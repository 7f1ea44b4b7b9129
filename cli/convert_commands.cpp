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

// Checks --from before reading anything, so a bad format fails at once instead of after waiting on
// standard input. A failed conversion returns kExitNotApplied, while bad options and unreadable
// input return kExitUsage.
int run_convert(const arguments& args) {
  const std::string_view from = args.value("--from");
  if (!from.empty() && from != "xml" && from != "csv" && from != "yaml") {
    print_error("unknown import format " + std::string(from) + " (xml, csv, yaml)");
    return kExitUsage;
  }
  // Piped text has no file name to tell its format by, so "-" needs --from. For a named file the
  // option may be left out; when given it wins over the name, so --from csv on data.txt is
  // imported as "input.csv".
  if (from.empty() && args.operand() == "-") {
    print_error("convert reads standard input with --from xml, csv or yaml; a FILE's name says its format");
    return kExitUsage;
  }
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  // The importer goes by a file's name; --from stands in for one.
  const std::string name = from.empty() ? std::string(args.operand()) : "input." + std::string(from);
  const auto imported = convert::import_file({*text, name, {}});
  if (!imported) {
    print_error(imported.error().message);
    return kExitNotApplied;
  }
  std::cout << imported->json << '\n';
  return kExitOk;
}

int run_export(const arguments& args) {
  const std::string_view to = args.value("--to");
  if (to.empty()) {
    print_error("export needs --to FORMAT");
    return kExitUsage;
  }
  const std::optional<convert::export_format> format = convert::export_format_named(to);
  if (!format) {
    print_error("unknown export format " + std::string(to) + " (json, xml, csv, yaml, sql, toml, toon)");
    return kExitUsage;
  }
  const bool save = args.has("--save");
  const auto text = read_input(args.operand());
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
  // Binary mode keeps the content's line breaks as they are on every platform. An existing file of
  // this name is overwritten.
  std::ofstream out(file->name, std::ios::binary);
  out << file->content;
  // Closing flushes what is still buffered, so the one check below covers a failed open, a failed
  // write and a disk that fills up only at the end.
  out.close();
  if (!out) {
    print_error(file->name + ": write failed");
    return kExitUsage;
  }
  // The name goes to standard error, which leaves standard output empty when --save is given.
  std::cerr << file->name << '\n';
  return kExitOk;
}

}  // namespace vellumtide::cli
