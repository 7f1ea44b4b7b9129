// The workspace's parse worker, its text actions and the document handles.

#include <optional>

#include "engine/json/builder.h"
#include "engine/workspace/convert/import.h"
#include "host/bridge/methods/method_groups.h"

namespace vellumtide::host {
namespace {

std::string_view kind_name(workspace::notice_kind kind) {
  switch (kind) {
    case workspace::notice_kind::success: return "success";
    case workspace::notice_kind::warning: return "warning";
    case workspace::notice_kind::error: return "error";
    case workspace::notice_kind::information: break;
  }
  return "information";
}

json::value notice_value(json::document_builder& b, const std::optional<workspace::notice>& n) {
  if (!n) return {};
  return b.object({{"kind", b.string(kind_name(n->kind))},
                   {"text", b.string(n->text)},
                   {"autoFix", json::value::boolean(n->offers_auto_fix)},
                   {"durationMs", json::value::number(n->duration_ms)}});
}

json::document notice_document(const std::optional<workspace::notice>& n) {
  json::document_builder b;
  auto root = notice_value(b, n);
  return std::move(b).finish(root);
}

json::document parse_answer(const parse_outcome& outcome) {
  json::document_builder b;
  std::vector<std::pair<std::string_view, json::value>> members{
      {"id", json::value::number(static_cast<double>(outcome.id))},
      {"data", outcome.document ? json::value::number(static_cast<double>(*outcome.document)) : json::value()}};
  if (!outcome.document) members.emplace_back("error", b.string(outcome.error));
  members.emplace_back("durationMs", json::value::number(static_cast<double>(outcome.duration_ms)));
  auto root = b.object(std::span(members));
  return std::move(b).finish(root);
}

json::document text_action_answer(const text_action_outcome& outcome) {
  json::document_builder b;
  auto root = b.object({{"text", outcome.text ? b.string(*outcome.text) : json::value()},
                        {"notice", notice_value(b, outcome.message)}});
  return std::move(b).finish(root);
}

}  // namespace

void add_document_methods(method_table& table, bridge_services& services) {
  engine_service& engine = services.engine;
  table.add("engine.start_parse_worker", [&engine](bridge_call& call, bridge_done done) {
    json::document_builder b;
    auto root = b.object({{"workspace", json::value::number(static_cast<double>(engine.start_parse_worker(call.page)))}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });
  table.add("engine.stop_parse_worker", [&engine](bridge_call& call, bridge_done done) {
    if (auto workspace = call.id_param("workspace")) engine.stop_parse_worker(call.page, *workspace);
    done(bridge_reply::success_null());
  });
  table.add("engine.parse", [&engine](bridge_call& call, bridge_done done) {
    auto workspace = call.id_param("workspace");
    auto request = call.id_param("id");
    if (!workspace || !request) return done(bridge_reply::failure("engine.parse needs a workspace and an id."));
    // The text comes beside the envelope, or inside it as params.text.
    std::string text = call.string_param("text").value_or(std::move(call.body));
    bool queued = engine.parse(call.page, *workspace, static_cast<std::int64_t>(*request), std::move(text),
                               [done](parse_outcome outcome) { done(bridge_reply::success(parse_answer(outcome))); });
    if (!queued) done(bridge_reply::failure("No such parse worker."));
  });
  table.add("engine.release", [&engine](bridge_call& call, bridge_done done) {
    if (auto handle = call.id_param("handle")) engine.release(call.page, *handle);
    done(bridge_reply::success_null());
  });
  table.add("engine.write_text", [&engine](bridge_call& call, bridge_done done) {
    auto handle = call.id_param("handle");
    if (!handle) return done(bridge_reply::failure("engine.write_text needs a handle."));
    engine.write_text(call.page, *handle, call.flag_param("indented"), [done](result<std::string> text) {
      done(text ? bridge_reply::success(string_document(*text)) : bridge_reply::failure(text.error().message));
    });
  });
  table.add("engine.import_source", [](bridge_call& call, bridge_done done) {
    // Asked before a file's text is sent for conversion: most files are taken as they are.
    auto source = workspace::convert::import_source_of(call.string_param("fileName").value_or(""),
                                                       call.string_param("mediaType").value_or(""));
    done(source ? bridge_reply::success(string_document(workspace::convert::source_name(*source)))
                : bridge_reply::success_null());
  });
  table.add("engine.text_action", [&engine](bridge_call& call, bridge_done done) {
    // The document text comes beside the envelope.
    auto action = call.string_param("action").value_or("");
    bool known = engine.run_text_action(action, std::move(call.body), call.string_param("argument").value_or(""),
                                        call.string_param("mediaType").value_or(""),
                                        [done](text_action_outcome outcome) {
      done(bridge_reply::success(text_action_answer(outcome)));
    });
    if (!known) done(bridge_reply::failure("Unknown text action `" + action + "`."));
  });
  table.add("engine.background_check", [&engine](bridge_call& call, bridge_done done) {
    auto workspace = call.id_param("workspace");
    if (!workspace) return done(bridge_reply::failure("engine.background_check needs a workspace."));
    bool queued = engine.check_in_background(call.page, *workspace, std::move(call.body),
                                             [done](std::optional<workspace::notice> n) {
      done(bridge_reply::success(notice_document(n)));
    });
    if (!queued) done(bridge_reply::failure("No such parse worker."));
  });
}

}  // namespace vellumtide::host
