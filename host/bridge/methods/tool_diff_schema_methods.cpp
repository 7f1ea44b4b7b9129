// The JSON diff and JSON Schema pages: their texts are mirrored per session and checked as
// they are edited; their actions work on those copies (tool_side_actions.cpp).

#include <algorithm>
#include <memory>

#include "engine/json/builder.h"
#include "engine/tools/schema/schema_json.h"
#include "engine/tools/schema/validate.h"
#include "host/bridge/methods/document_access.h"
#include "host/bridge/methods/text_edit_params.h"
#include "host/bridge/methods/tool_session_models.h"
#include "host/bridge/methods/tool_side_actions.h"

namespace vellumtide::host {
namespace {

json::value number(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

// {session, side, version} with either {base, changes} (an edit of the editor's) or the
// whole text as the body (or as params.text), and `answer` → {accepted, answer: the
// session's model, or null when not asked for, refused, or while a text is out of step}.
// A refused edit leaves that text out of step until the page sends it whole.
method_handler edit_handler(bridge_services& services, std::shared_ptr<text_sessions> sessions, const tool_page& page) {
  return [&services, sessions, &page](bridge_call& call, bridge_done done) {
    const auto id = call.id_param("session");
    const auto side = call.string_param("side");
    const auto version = call.id_param("version");
    auto session = id ? sessions->find(call.page, *id) : nullptr;
    if (!session || session->tool != page.name) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownSession));
    if (!side || !page.has(*side) || !version) return done(bridge_reply::failure(failure_kind::invalid_input, "A text edit needs its side and version."));
    const bool is_edit = call.param("changes") != nullptr;
    auto changes = is_edit ? changes_of(call) : std::nullopt;
    const auto base = call.id_param("base");
    std::string text = is_edit ? std::string() : call.string_param("text").value_or(std::move(call.body));
    answer_off_main(services, std::move(done), [session, side = *side, version = *version, is_edit, changes = std::move(changes), base,
                                                text = std::move(text), wanted = call.flag_param("answer"), &page]() mutable -> result<json::document> {
      std::lock_guard lock(session->mutex);
      bool accepted = true;
      if (!is_edit) session->set(side, version, std::move(text));
      else if (changes && base) accepted = session->edit(side, *base, version, *changes);
      else accepted = session->refuse(side);
      json::document_builder b;
      json::value answer;
      if (accepted && wanted && session->in_step()) {
        auto made = page.model(*session);
        if (!made) return made.error();
        b.retain(*made);
        answer = made->root();
      }
      const json::value root = b.object({{"accepted", json::value::boolean(accepted)}, {"answer", answer}});
      return std::move(b).finish(root);
    });
  };
}

}  // namespace

void add_tool_diff_schema_methods(method_table& table, bridge_services& services) {
  auto sessions = std::make_shared<text_sessions>();
  // {tool: "diff" or "schema"} → {session}
  table.add("tools.open_session", [sessions](bridge_call& call, bridge_done done) {
    const tool_page* page = tool_page_named(call.string_param("tool").value_or(""));
    if (page == nullptr) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.open_session needs the page's tool."));
    json::document_builder b;
    const json::value root = b.object({{"session", number(sessions->open(call.page, page->name))}});
    done(bridge_reply::success(std::move(b).finish(root)));
  });
  table.add("tools.close_session", [sessions](bridge_call& call, bridge_done done) {
    if (const auto id = call.id_param("session")) sessions->close(call.page, *id);
    done(bridge_reply::success_null());
  });
  table.add("tools.diff", edit_handler(services, sessions, *tool_page_named("diff")));
  table.add("tools.schema_check", edit_handler(services, sessions, *tool_page_named("schema")));

  // {session, list, from, count} → the items [from, from + count) of the session's list, or
  // null when the session has answered a newer list since.
  table.add("tools.list_items", [&services, sessions](bridge_call& call, bridge_done done) {
    const auto id = call.id_param("session");
    auto session = id ? sessions->find(call.page, *id) : nullptr;
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownSession));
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
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownSession));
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

  table.add("tools.schema_library", [](bridge_call&, bridge_done done) {
    done(bridge_reply::success(tools::schema::library_document()));
  });
  add_tool_side_actions(table, services, sessions);
}

}  // namespace vellumtide::host
