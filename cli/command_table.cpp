#include <array>

#include "cli/command.h"

namespace vellumtide::cli {

int run_format(std::span<const std::string_view> args);
int run_minify(std::span<const std::string_view> args);
int run_stringify(std::span<const std::string_view> args);
int run_unwrap(std::span<const std::string_view> args);
int run_check(std::span<const std::string_view> args);
int run_types(std::span<const std::string_view> args);
int run_encode(std::span<const std::string_view> args);
int run_decode(std::span<const std::string_view> args);
int run_jwt(std::span<const std::string_view> args);
int run_diff(std::span<const std::string_view> args);
int run_schema(std::span<const std::string_view> args);
int run_path(std::span<const std::string_view> args);
int run_quick_filters(std::span<const std::string_view> args);
int run_convert(std::span<const std::string_view> args);
int run_export(std::span<const std::string_view> args);
int run_fix(std::span<const std::string_view> args);
int run_graph(std::span<const std::string_view> args);
int run_cards(std::span<const std::string_view> args);

std::span<const command> commands() {
  static const std::array table{
      command{"format", "Beautify: indent with two spaces, unwrapping a document that is a JSON string",
              "[FILE|-]", run_format},
      command{"minify", "Minify: write without whitespace (invalid JSON gets its whitespace collapsed)",
              "[FILE|-]", run_minify},
      command{"stringify", "Stringify: write the document as one JSON string", "[FILE|-]", run_stringify},
      command{"unwrap", "Parse: replace a document that is a JSON string by the string's content", "[FILE|-]",
              run_unwrap},
      command{"check", "Run the structural check (depth, sizes, member names) and the markup check", "[FILE|-]",
              run_check},
      command{"types", "Generate type declarations (typescript, php, python, go, java, csharp, rust, kotlin, swift)",
              "[--lang ID] [--name N] [FILE|-]", run_types},
      command{"encode", "Encode text (base64, url, ascii, unicode, binary, hex, base64url, rot13, morse)",
              "[--scheme ID] [FILE|-]", run_encode},
      command{"decode", "Decode text (base64, url, ascii, unicode, binary, hex, base64url, rot13, morse)",
              "[--scheme ID] [FILE|-]", run_decode},
      command{"jwt", "Decode a JSON Web Token (the signature is not verified) and read its time claims",
              "[TOKEN|-]", run_jwt},
      command{"diff", "Compare two documents structurally and list the differences as JSON", "A B", run_diff},
      command{"schema", "Validate against a JSON Schema, generate a schema, show the schema library, make mock rows",
              "validate DATA SCHEMA | generate [FILE|-] | library [NAME] |\n"
              "       mock SCHEMA [--rows N] [--seed S] [--profile P]",
              run_schema},
      command{"path", "Evaluate a JSONPath query and print the matched values as one indented list",
              "QUERY [FILE|-]", run_path},
      command{"quick-filters", "Print the query panel's quick filters (generated from the document for jq) as JSON",
              "--jq|--jsonpath [FILE|-]", run_quick_filters},
      command{"convert", "Import: convert an XML, CSV or YAML file to indented JSON (chosen by its name)", "FILE",
              run_convert},
      command{"export", "Export as JSON, XML, CSV, YAML, SQL, TOML or TOON; --save writes export-YYYY-MM-DD.EXT",
              "--to FORMAT [--save] [FILE|-]", run_export},
      command{"fix", "Fix JSON: repair damaged JSON and print it indented (exit 1: partly fixed, 2: not fixable)",
              "[--changes] [FILE|-]", run_fix},
      command{"graph", "Print the graph view's nodes, links and statistics down to a depth (1 to 10 in the view; 5 by default)",
              "[--depth N] [FILE|-]", run_graph},
      command{"cards", "Print the node view's cards and edges; --search marks the cards matching a query",
              "[--search Q] [FILE|-]", run_cards},
  };
  return table;
}

}  // namespace vellumtide::cli
