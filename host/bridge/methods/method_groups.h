#pragma once
// Every group of bridge methods, and what their handlers reach. A new group is a new file
// here and one line in method_groups.cpp.

#include "host/bridge/engine_service.h"
#include "host/bridge/file_read_ahead.h"
#include "host/bridge/method_table.h"
#include "host/bridge/subscriptions.h"
#include "host/bridge/text_outbox.h"
#include "host/bridge/window_services.h"
#include "host/commands/command_handler.h"

namespace vellumtide::host {

struct bridge_services {
  const command_handler& commands;
  engine_service& engine;
  window_services& window;
  subscriptions& listeners;
  text_outbox& outbox;
  file_read_ahead& read_ahead;
};

// The six host commands, which fail with a plain text.
void add_host_commands(method_table& table, bridge_services& services);
// Message subscriptions, dialogs, the window title, the clipboard.
void add_window_methods(method_table& table, bridge_services& services);
// The workspaces (a worker and a mirror of the editor's text each), the text actions
// computed from the mirror, and the document handles.
void add_document_methods(method_table& table, bridge_services& services);
// Whole texts read by the host and handed to the page through the outbox.
void add_text_methods(method_table& table, bridge_services& services);
// Unsaved texts left by earlier runs (listed, restored, discarded) and the workspace's text
// handed back to a viewer page that opens again.
void add_journal_methods(method_table& table, bridge_services& services);
// The diff and schema pages: their texts checked as edited, and their one-off actions.
void add_tool_diff_schema_methods(method_table& table, bridge_services& services);
// The type generator, the encoder/decoder and the JWT decoder.
void add_tool_text_methods(method_table& table, bridge_services& services);

// The tree's engine-held rows, actions and copies; the table model; the statistics.
void add_tree_table_stats_methods(method_table& table, bridge_services& services);
// The graph view's nodes and links and the node view's cards and search.
void add_graph_methods(method_table& table, bridge_services& services);
// The query panel: JSONPath runs, quick filters, the builder and the syntax references.
void add_query_methods(method_table& table, bridge_services& services);

// The big-text view: windows of a big text's lines, its find, and copies of its lines.
void add_big_text_methods(method_table& table, bridge_services& services);

// The import limits, ranges, cut and formats the interface's controls follow.
void add_rules_methods(method_table& table, bridge_services& services);

method_table make_method_table(bridge_services& services);

}  // namespace vellumtide::host
