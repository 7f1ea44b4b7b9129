#include "host/bridge/methods/tool_side_actions.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/budget.h"
#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/tools/schema/generate.h"
#include "engine/tools/schema/library.h"
#include "engine/tools/schema/mock.h"
#include "engine/workspace/convert/import.h"
#include "host/bridge/editor_text.h"
#include "host/bridge/methods/document_access.h"
#include "host/bridge/methods/notice_value.h"
#include "host/bridge/methods/tool_session_models.h"
#include "host/bridge/workspace_actions.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

using session_work = std::function<result<json::document>(text_session&, const tool_page&)>;

error failure_of(std::string message) { return error{error_kind::invalid_input, std::move(message), std::nullopt}; }
// Work on a session fails with this when a side is not at the version named; on_session answers
// it as the bridge's out-of-step failure, which the page mends by sending the side whole.
error out_of_step() { return failure_of(std::string(kOutOfStepMessage)); }
bool is_out_of_step(const error& e) { return e.message == kOutOfStepMessage; }

// The session the call names and the page it was opened for; none for no session of this page.
std::optional<std::pair<std::shared_ptr<text_session>, const tool_page*>> session_of(const text_sessions& sessions, bridge_call& call) {
  const auto id = call.id_param("session");
  auto session = id ? sessions.find(call.page, *id) : nullptr;
  const tool_page* page = session ? tool_page_named(session->tool) : nullptr;
  if (page == nullptr) return std::nullopt;
  return std::pair{std::move(session), page};
}

// Runs `work` on the engine's pool with the session's lock held; answers the failure itself
// when the call names no session of this page.
void on_session(bridge_services& services, const text_sessions& sessions, bridge_call& call, bridge_done done, session_work work) {
  auto found = session_of(sessions, call);
  if (!found) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownSession));
  auto [session, page] = std::move(*found);
  services.engine.post_work([session, page, work = std::move(work), done = std::move(done)] {
    auto answer = within_memory([&]() -> result<json::document> {
      std::lock_guard lock(session->mutex);
      return work(*session, *page);
    });
    if (answer) return done(bridge_reply::success(std::move(*answer)));
    done(is_out_of_step(answer.error()) ? bridge_reply::out_of_step() : bridge_reply::failure(answer.error()));
  });
}

// The page's model of the session's texts, when asked for and every text is the editor's.
result<json::value> model_if(json::document_builder& b, text_session& s, const tool_page& page, bool wanted) {
  if (!wanted || !s.in_step()) return json::value();
  auto made = page.model(s);
  if (!made) return made.error();
  b.retain(*made);
  return made->root();
}

// A text made here for `side`: it becomes the side's copy at `version` (with its reading, when
// known, else read here) and goes to the page → {text: where the page takes it, lines: its line
// index or null, notice, answer: the model or null}.
result<json::document> made_text(text_outbox& outbox, page_id page_of_call, text_session& s, const tool_page& page, std::string_view side,
                                 text_version version, std::string text, std::optional<tools::input_text> read,
                                 std::optional<workspace::notice> notice, bool wanted) {
  auto made = editor_text_of(std::move(text), true);
  const posted_text posted = post_editor_text(outbox, page_of_call, made);
  if (read) {
    s.put(side, version, std::move(*made.text), std::move(*read));
  } else {
    s.set(side, version, std::move(*made.text));
  }
  json::document_builder b;
  auto model = model_if(b, s, page, wanted);
  if (!model) return model.error();
  const json::value root = b.object({{"text", b.string(posted.at)},
                                     {"lines", lines_value(b, posted)},
                                     {"notice", notice_value(b, notice)},
                                     {"answer", *model}});
  return std::move(b).finish(root);
}

// The text the page holds already became the side's copy → {text: null, lines: null, notice, answer}.
result<json::document> kept_text(text_session& s, const tool_page& page, std::string_view side, text_version version, std::string text,
                                 std::optional<workspace::notice> notice, bool wanted) {
  s.set(side, version, std::move(text));
  json::document_builder b;
  auto model = model_if(b, s, page, wanted);
  if (!model) return model.error();
  const json::value root = b.object({{"text", json::value()}, {"lines", json::value()}, {"notice", notice_value(b, notice)}, {"answer", *model}});
  return std::move(b).finish(root);
}

result<json::document> path_answer(std::optional<std::string> path) {
  json::document_builder b;
  const json::value root = b.object({{"path", path ? b.string(*path) : json::value()}});
  return std::move(b).finish(root);
}

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void add_tool_side_actions(method_table& table, bridge_services& services, std::shared_ptr<text_sessions> sessions) {
  text_outbox& outbox = services.outbox;

  // {session, side, base, version, answer}: the side's value at `base` written indented
  // becomes its text at `version`; fails with "Invalid JSON: ..." when it does not parse.
  table.add("tools.format", [&services, &outbox, sessions](bridge_call& call, bridge_done done) {
    const auto side = call.string_param("side").value_or("");
    const auto base = call.id_param("base");
    const auto version = call.id_param("version");
    if (!base || !version) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.format needs a base and a version."));
    on_session(services, *sessions, call, std::move(done),
               [&outbox, page_id = call.page, side, base = *base, version = *version, wanted = call.flag_param("answer")](
                   text_session& s, const tool_page& page) -> result<json::document> {
                 if (!page.has(side) || !s.at(side, base)) return out_of_step();
                 const tools::input_text read = s.get(side);
                 if (!read.document) return failure_of("Invalid JSON: " + read.document.error().message);
                 // The written text reads as the value it was written from: no second parse.
                 std::string text = json::write(read.document->root(), json::layout::indented);
                 return made_text(outbox, page_id, s, page, side, version, std::move(text), tools::input_text{false, read.document}, std::nullopt,
                                  wanted);
               });
  });

  // {session, left: {base, version}, right: {base, version}, answer}: the two texts change
  // places; the page swaps its editors' texts itself → {answer}.
  table.add("tools.swap", [&services, sessions](bridge_call& call, bridge_done done) {
    auto step = [&call](std::string_view side) -> std::optional<std::pair<text_version, text_version>> {
      const json::value* p = call.param(side);
      const json::value* base = p != nullptr && p->is_object() ? p->find("base") : nullptr;
      const json::value* version = p != nullptr && p->is_object() ? p->find("version") : nullptr;
      if (base == nullptr || version == nullptr || !base->is_number() || !version->is_number()) return std::nullopt;
      return std::pair{static_cast<text_version>(base->as_number()), static_cast<text_version>(version->as_number())};
    };
    const auto left = step("left");
    const auto right = step("right");
    if (!left || !right) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.swap needs each side's base and version."));
    on_session(services, *sessions, call, std::move(done),
               [left = *left, right = *right, wanted = call.flag_param("answer")](text_session& s, const tool_page& page) -> result<json::document> {
                 if (page.name != "diff" || !s.at("left", left.first) || !s.at("right", right.first)) return out_of_step();
                 s.swap("left", left.second, "right", right.second);
                 json::document_builder b;
                 auto model = model_if(b, s, page, wanted);
                 if (!model) return model.error();
                 const json::value root = b.object({{"answer", *model}});
                 return std::move(b).finish(root);
               });
  });

  // {session, side, version, fileName, mediaType, convert, answer} and the file's text as the
  // body: the file the page read becomes the side's text. With `convert`, the import
  // conversion runs: a converted text goes to the page; a file taken as it is, or one whose
  // conversion failed (notice says why), stays the text the page holds.
  table.add("tools.import", [&services, &outbox, sessions](bridge_call& call, bridge_done done) {
    const auto side = call.string_param("side").value_or("");
    const auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.import needs a version."));
    on_session(services, *sessions, call, std::move(done),
               [&outbox, page_id = call.page, side, version = *version, raw = std::move(call.body), name = call.string_param("fileName").value_or(""),
                media = call.string_param("mediaType").value_or(""), convert = call.flag_param("convert"),
                wanted = call.flag_param("answer")](text_session& s, const tool_page& page) mutable -> result<json::document> {
                 if (!page.has(side)) return failure_of("Unknown side `" + side + "`.");
                 if (!convert || !workspace::convert::import_source_of(name, media)) {
                   return kept_text(s, page, side, version, std::move(raw), std::nullopt, wanted);
                 }
                 auto converted = import_text(raw, name, media);
                 if (!converted.text) return kept_text(s, page, side, version, std::move(raw), converted.message, wanted);
                 return made_text(outbox, page_id, s, page, side, version, std::move(*converted.text), std::nullopt, converted.message, wanted);
               });
  });

  // {session, side, version, kind: "json" or "txt"} → {path: the file written, or null when
  // the dialog was cancelled}. JSON is written indented when the text parses, as it is
  // otherwise; the save dialog proposes "<side>-json.<kind>".
  table.add("tools.export", [&services, sessions](bridge_call& call, bridge_done done) {
    const auto side = call.string_param("side").value_or("");
    const auto version = call.id_param("version");
    const auto kind = call.string_param("kind").value_or("");
    if (!version || (kind != "json" && kind != "txt")) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.export needs a version and a kind."));
    auto found = session_of(*sessions, call);
    if (!found) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownSession));
    auto [session, page] = std::move(*found);
    bridge_services* s = &services;
    services.engine.post_work([s, session, page, done, side, version = *version, kind] {
      shared_text content;
      {
        std::lock_guard lock(session->mutex);
        if (!page->has(side) || !session->at(side, version)) return done(bridge_reply::out_of_step());
        const tools::input_text& read = session->get(side);
        content = kind == "json" && read.document ? shared_text(std::make_shared<const std::string>(json::write(read.document->root(), json::layout::indented)))
                                                  : session->share(side);
      }
      const std::string upper = kind == "json" ? "JSON" : "TXT";
      s->window.post_to_main([s, done, content, name = side + "-json." + kind, filter = file_filter{upper, {kind}}] {
        s->window.show_save_dialog(name, {filter}, [s, done, content](std::optional<std::string> path) {
          if (!path) return done(bridge_reply::success(*path_answer(std::nullopt)));
          s->engine.post_work([done, content, path = *path] {
            auto written = write_text_file(path, content.view());
            done(written ? bridge_reply::success(*path_answer(path)) : bridge_reply::failure(written.error()));
          });
        });
      });
    });
  });

  // {session, dataVersion, version, answer}: the schema of the data at `dataVersion` becomes
  // the schema text at `version`; fails with the reason when it cannot be made.
  table.add("tools.schema_generate", [&services, &outbox, sessions](bridge_call& call, bridge_done done) {
    const auto data_version = call.id_param("dataVersion");
    const auto version = call.id_param("version");
    if (!data_version || !version) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.schema_generate needs the data's version and a version."));
    on_session(services, *sessions, call, std::move(done),
               [&outbox, page_id = call.page, data_version = *data_version, version = *version, wanted = call.flag_param("answer")](
                   text_session& s, const tool_page& page) -> result<json::document> {
                 if (page.name != "schema" || !s.at("data", data_version)) return out_of_step();
                 const tools::input_text& data = s.get("data");
                 if (!data.document) return failure_of("Invalid JSON: " + data.document.error().message);
                 const auto generated = tools::schema::generate_schema(data.document->root());
                 if (!generated) return generated.error();
                 return made_text(outbox, page_id, s, page, "schema", version, json::write(generated->root(), json::layout::indented), std::nullopt,
                                  std::nullopt, wanted);
               });
  });

  // {session, name, version, answer}: the library's schema `name` becomes the schema text at
  // `version`.
  table.add("tools.schema_load", [&services, &outbox, sessions](bridge_call& call, bridge_done done) {
    const auto name = call.string_param("name").value_or("");
    const auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.schema_load needs a version."));
    on_session(services, *sessions, call, std::move(done),
               [&outbox, page_id = call.page, name, version = *version, wanted = call.flag_param("answer")](
                   text_session& s, const tool_page& page) -> result<json::document> {
                 const tools::schema::schema_template* chosen = tools::schema::find_template(name);
                 if (page.name != "schema" || chosen == nullptr) return failure_of("Unknown schema `" + name + "`.");
                 return made_text(outbox, page_id, s, page, "schema", version, tools::schema::template_schema_text(*chosen), std::nullopt,
                                  std::nullopt, wanted);
               });
  });

  // {session, version, profile, rows, seed} → {text: where the page takes the mock rows of
  // the schema text at `version`, indented}.
  table.add("tools.schema_mock", [&services, &outbox, sessions](bridge_call& call, bridge_done done) {
    const auto version = call.id_param("version");
    if (!version) return done(bridge_reply::failure(failure_kind::invalid_input, "tools.schema_mock needs a version."));
    on_session(services, *sessions, call, std::move(done),
               [&outbox, page_id = call.page, version = *version, profile = call.string_param("profile").value_or("users"),
                rows = call.number_param("rows").value_or(10), seed = call.number_param("seed").value_or(42)](
                   text_session& s, const tool_page& page) -> result<json::document> {
                 if (page.name != "schema" || !s.at("schema", version)) return out_of_step();
                 const tools::input_text& schema = s.get("schema");
                 if (!schema.document || schema.document->root().is_null()) return failure_of(std::string(tools::schema::kNoSchemaMessage));
                 const auto made = tools::schema::generate_mock(*schema.document, {profile, rows, seed, now_ms()});
                 if (!made) return made.error();
                 json::document_builder b;
                 const json::value root = b.object({{"text", b.string(outbox.put(page_id, json::write(made->root(), json::layout::indented)))}});
                 return std::move(b).finish(root);
               });
  });
}

}  // namespace vellumtide::host
