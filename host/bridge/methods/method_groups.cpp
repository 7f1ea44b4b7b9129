/*
 * Builds the bridge's one method table by passing it to each group in turn; handlers the groups
 * add keep a reference to `services`, so that object must outlive the returned table.
 */
#include "host/bridge/methods/method_groups.h"

namespace vellumtide::host {

method_table make_method_table(bridge_services& services) {
  method_table table;
  add_host_commands(table, services);
  add_window_methods(table, services);
  add_document_methods(table, services);
  add_text_methods(table, services);
  add_journal_methods(table, services);
  add_big_text_methods(table, services);
  add_tool_diff_schema_methods(table, services);
  add_tree_table_stats_methods(table, services);
  add_graph_methods(table, services);
  add_query_methods(table, services);
  add_tool_text_methods(table, services);
  add_rules_methods(table, services);
  return table;
}

}  // namespace vellumtide::host
