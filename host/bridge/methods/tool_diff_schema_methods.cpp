// The JSON diff and JSON Schema pages: their texts are checked as they are edited, and the
// one-off actions (format, generate a schema, mock rows, the library) take a text along.

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/tools/diff/diff_json.h"
#include "engine/tools/schema/generate.h"
#include "engine/tools/schema/mock.h"
#include "engine/tools/schema/schema_json.h"
#include "engine/tools/schema/validate.h"
#include "host/bridge/methods/document_access.h"
#include "host/bridge/methods/text_edit_params.h"
#include "host/bridge/methods/tool_text_sessions.h"

namespace vellumtide::host {
namespace {

// An answer carries the first items of its list: more than a panel shows at once.
constexpr std::size_t kFirstListItems = 100;

json::value number(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

// Keeps `list` (an array `owner` holds) in the session and answers {count, list: its id,
// items: its first items}; the page fetches the others as it shows them.
json::value paged_list(json::document_builder& b, text_session& s, const json::document& owner, json::value list) {
  b.retain(owner);
  const auto items = list.items();
  const json::value head = b.array(items.first(std::min(items.size(), kFirstListItems)));
  s.list_owner = owner;
  s.list = list;
  s.list_id += 1;
  return b.object({{"count", number(items.size())}, {"list", number(s.list_id)}, {"items", head}});
}

json::value side_state(json::document_builder& b, const tools::input_text& text, bool valid) {
  return b.object({{"blank", json::value::boolean(text.blank)}, {"valid", json::value::boolean(valid)}});
}

result<json::document> diff_answer(text_session& s) {
  const tools::input_text& left = s.get("left");
  const tools::input_text& right = s.get("right");
  json::document_builder b;
  json::value differences;
  if (left.document && right.document) {
    const auto entries = tools::diff::compare(left.document->root(), right.document->root());
    if (!entries) return entries.error();
    const json::document cards = tools::diff::difference_cards_document(*entries);
    differences = paged_list(b, s, cards, cards.root());
  }
  const json::value root = b.object({{"left", side_state(b, left, left.document.ok())},
                                     {"right", side_state(b, right, right.document.ok())},
                                     {"differences", differences}});
  return std::move(b).finish(root);
}

result<json::document> schema_answer(text_session& s) {
  const tools::input_text& data = s.get("data");
  const tools::input_text& schema = s.get("schema");
  json::document_builder b;
  json::value validation;
  if (const auto checked = tools::schema::validate_inputs(data, schema)) {
    if (!*checked) return checked->error();
    const json::document report = tools::schema::validation_document(checked->value());
    b.retain(report);
    validation = b.object({{"valid", *report.root().find("valid")},
                           {"errors", paged_list(b, s, report, *report.root().find("errors"))}});
  }
  const json::value root = b.object({{"data", side_state(b, data, data.document.ok())},
                                     {"schema", side_state(b, schema, tools::schema::is_usable_schema(schema))},
                                     {"validation", validation}});
  return std::move(b).finish(root);
}

using session_model = result<json::document> (*)(text_session&);

// {session, side, version} with either {base, changes} (an edit of the editor's) or the
// whole text as the body (or as params.text), and `answer` → {accepted, answer: the
// session's model, or null when not asked for, refused, or while a text is out of step}.
// A refused edit leaves that text out of step until the page sends it whole.
method_handler edit_handler(bridge_services& services, std::shared_ptr<text_sessions> sessions,
                            std::string_view first, std::string_view second, session_model model) {
  return [&services, sessions, first, second, model](bridge_call& call, bridge_done done) {
    const auto id = call.id_param("session");
    const auto side = call.string_param("side");
    const auto version = call.id_param("version");
    auto session = id ? sessions->find(call.page, *id) : nullptr;
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, "Unknown tool session."));
    if (!side || (*side != first && *side != second) || !version) return done(bridge_reply::failure(failure_kind::invalid_input, "A text edit needs its side and version."));
    const bool is_edit = call.param("changes") != nullptr;
    auto changes = is_edit ? changes_of(call) : std::nullopt;
    const auto base = call.id_param("base");
    std::string text = is_edit ? std::string() : call.string_param("text").value_or(std::move(call.body));
    answer_off_main(services, std::move(done), [session, side = *side, version = *version, is_edit, changes = std::move(changes), base,
                                                text = std::move(text), wanted = call.flag_param("answer"), model]() mutable -> result<json::document> {
      std::lock_guard lock(session->mutex);
      bool accepted = true;
      if (!is_edit) session->set(side, version, std::move(text));
      else if (changes && base) accepted = session->edit(side, *base, version, *changes);
      else accepted = session->refuse(side);
      json::document_builder b;
      json::value answer;
      if (accepted && wanted && session->in_step()) {
        auto made = model(*session);
        if (!made) return made.error();
        b.retain(*made);
        answer = made->root();
      }
      const json::value root = b.object({{"accepted", json::value::boolean(accepted)}, {"answer", answer}});
      return std::move(b).finish(root);
    });
  };
}

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void add_tool_diff_schema_methods(method_table& table, bridge_services& services) {
  auto sessions = std::make_shared<text_sessions>();
  table.add("tools.open_session", [sessions](bridge_call& call, bridge_done done) {
    json::document_builder b;
    const json::value root = b.object({{"session", number(sessions->open(call.page))}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });
  table.add("tools.close_session", [sessions](bridge_call& call, bridge_done done) {
    if (const auto id = call.id_param("session")) sessions->close(call.page, *id);
    done(bridge_reply::success_null());
  });
  table.add("tools.diff", edit_handler(services, sessions, "left", "right", diff_answer));
  table.add("tools.schema_check", edit_handler(services, sessions, "data", "schema", schema_answer));

  // {session, list, from, count} → the items [from, from + count) of the session's list, or
  // null when the session has answered a newer list since.
  table.add("tools.list_items", [&services, sessions](bridge_call& call, bridge_done done) {
    const auto id = call.id_param("session");
    auto session = id ? sessions->find(call.page, *id) : nullptr;
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, "Unknown tool session."));
    answer_off_main(services, std::move(done), [session, list = call.id_param("list"), from = call.id_param("from").value_or(0),
                                                count = call.id_param("count").value_or(0)]() -> result<json::document> {
      std::lock_guard lock(session->mutex);
      json::document_builder b;
      json::value root;
      if (list == session->list_id && session->list.is_array()) {
        const auto items = session->list.items();
        const std::size_t start = std::min<std::size_t>(from, items.size());
        b.retain(session->list_owner);
        root = b.array(items.subspan(start, std::min<std::size_t>(count, items.size() - start)));
      }
      return std::move(b).finish(root);
    });
  });

  // {session, side, version, path} → {from, to}, in UTF-16 units: where the value at `path`
  // stands in the side's text at `version`, the path written as that side's page writes it
  // (the diff's on left and right, the validation errors' on data); null when the text has
  // moved on, or the path names nothing there.
  table.add("tools.locate", [&services, sessions](bridge_call& call, bridge_done done) {
    const auto id = call.id_param("session");
    auto session = id ? sessions->find(call.page, *id) : nullptr;
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, "Unknown tool session."));
    const auto side = call.string_param("side");
    const auto version = call.id_param("version");
    const auto path = call.string_param("path");
    if (!side || (*side != "left" && *side != "right" && *side != "data") || !version || !path) {
      return done(bridge_reply::failure(failure_kind::invalid_input, "A location needs a side, a version and a path."));
    }
    answer_off_main(services, std::move(done), [session, side = *side, version = *version, path = *path]() -> result<json::document> {
      std::lock_guard lock(session->mutex);
      json::document_builder b;
      json::value root;
      // The errors' paths point into the data only once the schema is read: before, the one
      // error is about the schema itself.
      const bool data = side == "data";
      const auto notation = data ? tools::locate::path_notation::validation : tools::locate::path_notation::difference;
      if (!data || tools::schema::is_usable_schema(session->get("schema"))) {
        if (const auto range = session->locate(side, version, path, notation)) {
          root = b.object({{"from", number(range->from)}, {"to", number(range->to)}});
        }
      }
      return std::move(b).finish(root);
    });
  });

  table.add("tools.format", [&services](bridge_call& call, bridge_done done) {
    answer_off_main(services, std::move(done), [text = std::move(call.body)]() -> result<json::document> {
      const auto doc = tools::read_input_document(text);
      if (!doc) return error{doc.error().kind, "Invalid JSON: " + doc.error().message, doc.error().position};
      return string_document(json::write(doc->root(), json::layout::indented));
    });
  });
  table.add("tools.schema_generate", [&services](bridge_call& call, bridge_done done) {
    answer_off_main(services, std::move(done), [text = std::move(call.body)]() -> result<json::document> {
      const auto data = tools::read_input_document(text);
      if (!data) return error{data.error().kind, "Invalid JSON: " + data.error().message, data.error().position};
      const auto generated = tools::schema::generate_schema(data->root());
      if (!generated) return generated.error();
      return string_document(json::write(generated->root(), json::layout::indented));
    });
  });
  table.add("tools.schema_mock", [&services](bridge_call& call, bridge_done done) {
    auto profile = call.string_param("profile").value_or("users");
    const double rows = call.number_param("rows").value_or(10);
    const double seed = call.number_param("seed").value_or(42);
    answer_off_main(services, std::move(done), [text = std::move(call.body), profile = std::move(profile), rows, seed]() -> result<json::document> {
      const auto schema = tools::read_input_document(text);
      if (!schema || schema->root().is_null()) return error{error_kind::invalid_input, std::string(tools::schema::kNoSchemaMessage), std::nullopt};
      const auto made = tools::schema::generate_mock(*schema, {profile, rows, seed, now_ms()});
      if (!made) return made.error();
      return string_document(json::write(made->root(), json::layout::indented));
    });
  });
  table.add("tools.schema_library", [](bridge_call&, bridge_done done) {
    done(bridge_reply::success(tools::schema::library_document()));
  });
}

}  // namespace vellumtide::host
