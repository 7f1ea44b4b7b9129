// The bridge's method table: one row per name, and the same names as the page's table
// (ui/bridge/protocol.ts), so neither side calls a method, or names a failure, the other does
// not know.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/bridge/bridge_router.h"
#include "tests/host/fake_window.h"

using namespace vellumtide::host;

namespace {

std::string source_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The row names of an interface `export interface <name> ... {` ... `}` in protocol.ts: its
// members at the first indentation, quoted or not.
std::set<std::string> interface_rows(const std::string& source, const std::string& name) {
  const auto start = source.find("export interface " + name + " ");
  if (start == std::string::npos) return {};
  const auto end = source.find("\n}", start);
  const std::string body = source.substr(start, end - start);
  static const std::regex row(R"re(\n  "?([A-Za-z_][A-Za-z0-9_.]*)"?: \{)re");
  std::set<std::string> rows;
  for (auto at = std::sregex_iterator(body.begin(), body.end(), row); at != std::sregex_iterator(); ++at) rows.insert((*at)[1]);
  return rows;
}

TEST(MethodTable, AddingANameTwiceFailsInsteadOfReplacingTheFirst) {
  method_table table;
  table.add("tools.format", [](bridge_call&, bridge_done done) { done(bridge_reply::success_null()); });
  EXPECT_THROW(table.add("tools.format", [](bridge_call&, bridge_done) {}), std::logic_error);
  table.add("tools.formats", [](bridge_call&, bridge_done) {});
  EXPECT_EQ(table.names(), (std::vector<std::string>{"tools.format", "tools.formats"}));
}

TEST(MethodTable, ThePageAndTheHostListTheSameMethods) {
  const std::string protocol = source_text(VELLUMTIDE_FIXTURES "/../../../ui/bridge/protocol.ts");
  std::set<std::string> page = interface_rows(protocol, "BridgeMethods");
  const std::set<std::string> commands = interface_rows(protocol, "HostCommands");
  ASSERT_EQ(commands.size(), 6u) << "the six host commands";
  page.insert(commands.begin(), commands.end());

  const command_handler handler(default_host_config(), {}, [](const std::string&) { return std::nullopt; });
  engine_service engine;
  fake_window window;
  subscriptions listeners;
  text_outbox outbox;
  file_read_ahead read_ahead;
  bridge_services services{handler, engine, window, listeners, outbox, read_ahead};
  const auto names = make_method_table(services).names();
  EXPECT_EQ(page, std::set<std::string>(names.begin(), names.end()));
}

// The kinds a failure names on the wire are the ones the page tells apart.
TEST(MethodTable, ThePageKnowsEveryFailureKindTheHostNames) {
  const std::string protocol = source_text(VELLUMTIDE_FIXTURES "/../../../ui/bridge/protocol.ts");
  const auto start = protocol.find("export type HostFailureKind =");
  ASSERT_NE(start, std::string::npos);
  const std::string union_text = protocol.substr(start, protocol.find("\";", start) + 1 - start);
  static const std::regex quoted(R"re("([a-z_]+)")re");
  std::set<std::string> page;
  for (auto at = std::sregex_iterator(union_text.begin(), union_text.end(), quoted); at != std::sregex_iterator(); ++at) page.insert((*at)[1]);

  std::set<std::string> host;
  for (auto kind = static_cast<int>(failure_kind::syntax); kind <= static_cast<int>(failure_kind::too_large); ++kind) {
    host.insert(std::string(failure_kind_name(static_cast<failure_kind>(kind))));
  }
  EXPECT_EQ(page, host);
}

}  // namespace
