/*
 * Ties each subcommand's name, help text, options and operand limits to the function that runs it,
 * in one static table. The same rows serve two readers: argument parsing checks a command line
 * against a row's options and limits, and the program description copies the rows' documentation
 * for the help and the manual page. A change to a row therefore alters both what is accepted and
 * what is documented. The table's order is also the order in which the commands are described.
 */
#include <array>
#include <vector>

#include "cli/command.h"

namespace vellumtide::cli {

// These are declared here because cli/command.h does not list them. Each signature must stay the
// same as the run pointer in struct command, and a declaration with no matching definition shows
// up only at link time. A new command needs its function, a declaration here and a row in the
// table.
int run_format(const arguments& args);
int run_minify(const arguments& args);
int run_stringify(const arguments& args);
int run_unwrap(const arguments& args);
int run_check(const arguments& args);
int run_types(const arguments& args);
int run_encode(const arguments& args);
int run_decode(const arguments& args);
int run_jwt(const arguments& args);
int run_diff(const arguments& args);
int run_schema_validate(const arguments& args);
int run_schema_generate(const arguments& args);
int run_schema_library(const arguments& args);
int run_schema_mock(const arguments& args);
int run_path(const arguments& args);
int run_quick_filters(const arguments& args);
int run_convert(const arguments& args);
int run_export(const arguments& args);
int run_fix(const arguments& args);
int run_stats(const arguments& args);
int run_tree(const arguments& args);
int run_table(const arguments& args);
int run_graph(const arguments& args);
int run_cards(const arguments& args);
int run_rules(const arguments& args);

namespace {

using usage::option;

// The square brackets are for the reader only; what makes the operand optional is the minimum of 0
// in the row. With none given, arguments::operand returns "-", which means standard input.
constexpr std::string_view kFile = "[FILE|-]";

// Each entry is the option's name, the placeholder for its value and its help. The placeholder
// also matters to the parser: "ID" makes --lang demand a value, while an empty one, as in --jq
// below, makes a flag that refuses one.
constexpr std::array kTypesOptions{
    option{"--lang", "ID", "typescript (default), php, python, go, java, csharp, rust, kotlin or swift"},
    option{"--name", "NAME", "name of the top-level type (default Root)"},
};
// Shared by encode and decode, so a change here reaches both. The default named in the text
// repeats the "base64" fallback in run_codec and has to be kept equal to it by hand.
constexpr std::array kCodecOptions{
    option{"--scheme", "ID", "base64 (default), url, ascii, unicode, binary, hex, base64url, rot13 or morse"},
};
// The range and the defaults are help text. parse_arguments stores the value as it was typed, so
// "--rows 9000" and "--rows abc" both pass it and reach the command.
constexpr std::array kMockOptions{
    option{"--rows", "N", "number of rows, 1 to 5000 (default 10)"},
    option{"--seed", "S", "seed of the generator, for repeatable rows (default 42)"},
    option{"--profile", "P", "a word the names and addresses are made from (default users)"},
};
// parse_arguments accepts both flags, either one or neither, so the choice between them is not
// settled by this table.
constexpr std::array kQuickFilterOptions{
    option{"--jq", "", "the jq filters, with paths taken from the document"},
    option{"--jsonpath", "", "the JSONPath filters"},
};
constexpr std::array kConvertOptions{
    option{"--from", "FORMAT", "xml, csv or yaml; needed for standard input, else taken from FILE's name"},
};
// "(required)" is also just text: the parser has no notion of a required option and passes on a
// call without --to.
constexpr std::array kExportOptions{
    option{"--to", "FORMAT", "json, xml, csv, yaml, sql, toml or toon (required)"},
    option{"--save", "", "write export-YYYY-MM-DD.EXT in the current folder instead of standard output"},
};
// Both match options take a value, so "--next-match $" uses up the "$" and it does not count as
// the FILE operand.
constexpr std::array kTreeOptions{
    option{"--expand-all", "", "expand every container, as Expand all does"},
    option{"--performance", "", "use performance mode's depth and child caps"},
    option{"--search", "TEXT", "search keys and values, expanding the way to each match"},
    option{"--next-match", "LOCATION", "with --search, step from LOCATION to the next match and reveal it"},
    option{"--previous-match", "LOCATION", "with --search, step from LOCATION to the previous match and reveal it"},
};
constexpr std::array kTableOptions{
    option{"--at", "LOCATION", "the value to tabulate, in the quoted location form (default $)"},
};
constexpr std::array kGraphOptions{
    option{"--depth", "N", "how deep the graph goes (1 to 10 in the view; 5 by default)"},
};
constexpr std::array kCardsOptions{
    option{"--search", "Q", "mark the cards matching a query"},
};
constexpr std::array kFixOptions{
    option{"--changes", "", "list the repairs made on standard error"},
};

}  // namespace

std::span<const command> commands() {
  // Static because the returned span points into it and must stay valid after the call. After the
  // documentation, a row gives the fewest and most operands, then the function. The limits must
  // agree with the operand text, as neither is worked out from the other: diff says "A B" with 2
  // and 2, so "diff a.json" fails with "diff takes A B, not 1 operand". path has 1 and 2, so a
  // lone query is accepted and operand(1) gives "-".
  static const std::array table{
      command{{"format", kFile, "Beautify: indent with two spaces, unwrapping a document that is a JSON string"},
              0, 1, run_format},
      command{{"minify", kFile, "Minify: write without whitespace (invalid JSON gets its whitespace collapsed)"},
              0, 1, run_minify},
      command{{"stringify", kFile, "Stringify: write the document as one JSON string"}, 0, 1, run_stringify},
      command{{"unwrap", kFile, "Parse: replace a document that is a JSON string by the string's content"}, 0, 1,
              run_unwrap},
      command{{"check", kFile, "Run the structural check (depth, sizes, member names) and the markup check",
               {}, "Prints OK, or the reason the check failed (exit status 1)."},
              0, 1, run_check},
      command{{"types", kFile, "Generate type declarations for one of nine languages", kTypesOptions}, 0, 1,
              run_types},
      command{{"encode", kFile, "Encode text in one of nine schemes", kCodecOptions,
               "The text is taken exactly as read: a trailing line break is part of it."},
              0, 1, run_encode},
      command{{"decode", kFile, "Decode text in one of nine schemes", kCodecOptions}, 0, 1, run_decode},
      command{{"jwt", "[TOKEN|-]", "Decode a JSON Web Token (the signature is not verified) and read its time claims",
               {}, "The token is the operand itself, or read from standard input when it is - or missing."},
              0, 1, run_jwt},
      command{{"diff", "A B", "Compare two documents structurally and list the differences as JSON", {},
               "One of A and B may be - for standard input."},
              2, 2, run_diff},
      command{{"schema validate", "DATA SCHEMA", "Validate a document against a JSON Schema and list the errors",
               {}, "Exit status 1 when the document is not valid. One of DATA and SCHEMA may be -."},
              2, 2, run_schema_validate},
      command{{"schema generate", kFile, "Generate a JSON Schema from a sample document"}, 0, 1,
              run_schema_generate},
      command{{"schema library", "[NAME]", "List the schema library, or print the schema named NAME"}, 0, 1,
              run_schema_library},
      command{{"schema mock", "SCHEMA", "Make mock rows that follow a schema (SCHEMA may be -)", kMockOptions}, 1, 1,
              run_schema_mock},
      command{{"path", "QUERY [FILE|-]", "Evaluate a JSONPath query and print the matched values as one indented list"},
              1, 2, run_path},
      command{{"quick-filters", kFile, "Print the query panel's quick filters as JSON", kQuickFilterOptions,
               "Give one of --jq and --jsonpath; only --jq reads a document."},
              0, 1, run_quick_filters},
      command{{"convert", kFile, "Import: convert an XML, CSV or YAML file to indented JSON", kConvertOptions}, 0, 1,
              run_convert},
      command{{"export", kFile, "Export as JSON, XML, CSV, YAML, SQL, TOML or TOON", kExportOptions}, 0, 1,
              run_export},
      command{{"fix", kFile, "Fix JSON: repair damaged JSON and print it indented", kFixOptions,
               "Exit status 0: fixed or already valid; 1: partly fixed (the text is printed); 2: nothing could be "
               "fixed."},
              0, 1, run_fix},
      command{{"stats", kFile, "Print the statistics view's figures (JsonStats and averageDepth) as JSON"}, 0, 1,
              run_stats},
      command{{"tree", kFile, "Print the tree view's rows, node count and depth as JSON (the root starts expanded)",
               kTreeOptions},
              0, 1, run_tree},
      command{{"table", kFile, "Print the table view's model of the value at a location as JSON", kTableOptions}, 0, 1,
              run_table},
      command{{"graph", kFile, "Print the graph view's nodes, links and statistics down to a depth as JSON",
               kGraphOptions},
              0, 1, run_graph},
      command{{"cards", kFile, "Print the node view's cards and edges as JSON", kCardsOptions}, 0, 1, run_cards},
      command{{"rules", "", "Print the import limits, ranges, table cut and export formats the interface follows, as JSON"},
              0, 0, run_rules},
  };
  return table;
}

usage::program program_description() {
  // Filled on the first call and kept, copying only the documentation of each row, without its
  // limits or function.
  static const std::vector<usage::command> docs = [] {
    std::vector<usage::command> out;
    for (const command& c : commands()) out.push_back(c.doc);
    return out;
  }();
  // No command's row lists these two, so parse_arguments would report either as an unknown option;
  // they have to be answered before it is called.
  static constexpr std::array kProgramOptions{
      option{"--help", "", "show this help, or a command's help after its name"},
      option{"--version", "", "show the version"},
  };
  // The named fields must stay in the order in which usage::program declares them, or this does
  // not compile. The exit status text repeats kExitOk, kExitNotApplied and kExitUsage by hand, so
  // a change to those constants must be made here too.
  return {
      .name = "vellumtide-cli",
      .version = VELLUMTIDE_VERSION,
      .summary = "the Vellumtide JSON engine from a terminal and from scripts",
      .usage = "COMMAND [OPTIONS] [FILE|-]",
      .description = "Reads FILE, or standard input when FILE is - or missing, and writes standard output.\n"
                     "Errors go to standard error. Input must be UTF-8.",
      .options = kProgramOptions,
      .commands = docs,
      .exit_status = "  0  done\n"
                     "  1  not applied, or a check failed\n"
                     "  2  bad arguments or unreadable input\n",
  };
}

}  // namespace vellumtide::cli
