#include "host/bridge/bridge_router.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/convert/import.h"
#include "host/bridge/methods/tool_text_methods.h"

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

std::string notice_json(const std::optional<workspace::notice>& n) {
  if (!n) return "null";
  return "{\"kind\":\"" + std::string(kind_name(n->kind)) + "\",\"text\":" + json::quote(n->text) +
         ",\"autoFix\":" + (n->offers_auto_fix ? "true" : "false") +
         ",\"durationMs\":" + std::to_string(n->duration_ms) + "}";
}

std::string engine_error(std::string_view message) {
  return "{\"error\":" + json::quote(message) + "}";
}

std::optional<std::string> string_member(const json::value& params, std::string_view name) {
  const auto* v = params.find(name);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return std::string(v->as_string());
}

// A whole number that fits the ids the page and the host exchange.
std::optional<std::uint64_t> id_member(const json::value& params, std::string_view name) {
  const auto* v = params.find(name);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  double d = v->as_number();
  if (!(d >= 0 && d <= 9007199254740991.0) || std::floor(d) != d) return std::nullopt;
  return static_cast<std::uint64_t>(d);
}

std::vector<file_filter> filters_of(const json::value& params) {
  std::vector<file_filter> filters;
  const auto* list = params.find("filters");
  if (list == nullptr || !list->is_array()) return filters;
  for (const auto& item : list->items()) {
    auto name = string_member(item, "name");
    const auto* extensions = item.find("extensions");
    if (!name || extensions == nullptr || !extensions->is_array()) continue;
    file_filter filter{*name, {}};
    for (const auto& ext : extensions->items()) {
      if (ext.is_string()) filter.extensions.emplace_back(ext.as_string());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

std::string path_or_null(const std::optional<std::string>& path) {
  return path ? json::quote(*path) : "null";
}

std::string envelope(const std::string& id_json, const bridge_reply& reply) {
  return "{\"id\":" + id_json + ",\"ok\":" + (reply.ok ? "true" : "false") +
         (reply.ok ? ",\"result\":" : ",\"error\":") + reply.json + "}";
}

}  // namespace

bridge_router::bridge_router(const command_handler& commands, engine_service& engine,
                             window_services& window)
    : commands_(commands), engine_(engine), window_(window) {}

bridge_done bridge_router::on_main(bridge_done done) {
  auto shared = std::make_shared<bridge_done>(std::move(done));
  return [this, shared](bridge_reply reply) {
    window_.post_to_main([shared, reply = std::move(reply)]() mutable { (*shared)(std::move(reply)); });
  };
}

void bridge_router::handle_envelope(std::string_view envelope_json, std::string body,
                                    std::function<void(std::string)> answer) {
  auto parsed = json::parse(envelope_json);
  if (!parsed) {
    answer(envelope("null", {false, json::quote("Malformed bridge message.")}));
    return;
  }
  // The document holds the parameters; it travels with the call until it is answered.
  auto doc = std::make_shared<json::document>(std::move(*parsed));
  const json::value& root = doc->root();
  const json::value* id = root.find("id");
  std::string id_json = id != nullptr && id->is_number() ? json::write(*id, json::layout::compact) : "null";
  auto method = string_member(root, "method");
  if (!method) {
    answer(envelope(id_json, {false, json::quote("Malformed bridge message.")}));
    return;
  }
  static const json::value kNoParams;
  const json::value* params = root.find("params");
  handle(*method, params != nullptr ? *params : kNoParams, std::move(body),
         [doc, id_json, answer = std::move(answer)](bridge_reply reply) { answer(envelope(id_json, reply)); });
}

void bridge_router::handle(std::string_view method, const json::value& params, std::string body,
                           bridge_done done) {
  if (method == "command") {
    auto name = string_member(params, "name");
    static const json::value kNoArgs;
    const json::value* args = params.find("args");
    commands_.run(name.value_or(""), args != nullptr ? *args : kNoArgs, [done](command_reply reply) {
      done({reply.ok, reply.ok ? std::move(reply.body) : json::quote(reply.body)});
    });
  } else if (method == "listen") {
    auto name = string_member(params, "name");
    if (!name) return done({false, json::quote("A message name is required.")});
    done({true, std::to_string(subscriptions_.add(*name))});
  } else if (method == "unlisten") {
    if (auto id = id_member(params, "id")) subscriptions_.remove(*id);
    done({true, "null"});
  } else if (method == "dialog.open") {
    window_.show_open_dialog(filters_of(params), [done](std::optional<std::string> path) {
      done({true, path_or_null(path)});
    });
  } else if (method == "dialog.save") {
    window_.show_save_dialog(string_member(params, "defaultName").value_or(""), filters_of(params),
                             [done](std::optional<std::string> path) { done({true, path_or_null(path)}); });
  } else if (method == "window.set_title") {
    auto title = string_member(params, "title");
    if (!title) return done({false, json::quote("A title is required.")});
    window_.set_title(*title);
    done({true, "null"});
  } else if (method == "clipboard.read_text") {
    window_.read_clipboard_text([done](std::optional<std::string> text) {
      done(text ? bridge_reply{true, json::quote(*text)}
                : bridge_reply{false, json::quote("The clipboard holds no text.")});
    });
  } else if (method == "clipboard.write_text") {
    // The text comes beside the envelope, as a document does.
    window_.write_clipboard_text(body);
    done({true, "null"});
  } else if (method == "ui.first_paint") {
    window_.first_paint();
    done({true, "null"});
  } else if (method.starts_with("tools.")) {
    handle_tools(method, params, std::move(body), std::move(done));
  } else if (method.starts_with("engine.")) {
    handle_engine(method, params, std::move(body), std::move(done));
  } else {
    done({false, json::quote("Unknown bridge method `" + std::string(method) + "`.")});
  }
}

void bridge_router::handle_engine(std::string_view method, const json::value& params, std::string body,
                                  bridge_done done) {
  if (method == "engine.start_parse_worker") {
    done({true, "{\"workspace\":" + std::to_string(engine_.start_parse_worker(page_)) + "}"});
  } else if (method == "engine.stop_parse_worker") {
    if (auto workspace = id_member(params, "workspace")) engine_.stop_parse_worker(page_, *workspace);
    done({true, "null"});
  } else if (method == "engine.parse") {
    auto workspace = id_member(params, "workspace");
    auto request = id_member(params, "id");
    // The text comes beside the envelope, or inside it as params.text.
    const auto* text = params.find("text");
    if (text != nullptr && text->is_string()) body = text->as_string();
    if (!workspace || !request) {
      return done({false, engine_error("engine.parse needs a workspace and an id.")});
    }
    auto reply = on_main(std::move(done));
    bool queued = engine_.parse(page_, *workspace, static_cast<std::int64_t>(*request),
                                std::move(body), [reply](parse_outcome outcome) {
      std::string json = "{\"id\":" + std::to_string(outcome.id) + ",\"data\":" +
                         (outcome.document ? std::to_string(*outcome.document) : "null");
      if (!outcome.document) json += ",\"error\":" + json::quote(outcome.error);
      json += ",\"durationMs\":" + std::to_string(outcome.duration_ms) + "}";
      reply({true, std::move(json)});
    });
    if (!queued) reply({false, engine_error("No such parse worker.")});
  } else if (method == "engine.release") {
    if (auto handle = id_member(params, "handle")) engine_.release(page_, *handle);
    done({true, "null"});
  } else if (method == "engine.write_text") {
    auto handle = id_member(params, "handle");
    if (!handle) return done({false, engine_error("engine.write_text needs a handle.")});
    const auto* indented = params.find("indented");
    auto reply = on_main(std::move(done));
    engine_.write_text(page_, *handle, indented != nullptr && indented->as_bool(),
                       [reply](result<std::string> text) {
      reply(text ? bridge_reply{true, json::quote(*text)}
                 : bridge_reply{false, engine_error(text.error().message)});
    });
  } else if (method == "engine.summary") {
    auto handle = id_member(params, "handle");
    auto summary = handle ? engine_.summarize(page_, *handle) : result<std::string>(error{error_kind::invalid_input, "engine.summary needs a handle.", std::nullopt});
    done(summary ? bridge_reply{true, std::move(*summary)} : bridge_reply{false, engine_error(summary.error().message)});
  } else if (method == "engine.import_source") {
    // Asked before a file's text is sent for conversion: most files are taken as they are.
    auto source = workspace::convert::import_source_of(string_member(params, "fileName").value_or(""),
                                                       string_member(params, "mediaType").value_or(""));
    done({true, source ? json::quote(workspace::convert::source_name(*source)) : std::string("null")});
  } else if (method == "engine.text_action") {
    // The document text comes beside the envelope.
    auto action = string_member(params, "action").value_or("");
    auto reply = on_main(std::move(done));
    bool known = engine_.run_text_action(action, std::move(body), string_member(params, "argument").value_or(""),
                                         string_member(params, "mediaType").value_or(""),
                                         [reply](text_action_outcome outcome) {
      reply({true, "{\"text\":" + (outcome.text ? json::quote(*outcome.text) : std::string("null")) +
                       ",\"notice\":" + notice_json(outcome.message) + "}"});
    });
    if (!known) reply({false, engine_error("Unknown text action `" + action + "`.")});
  } else if (method == "engine.background_check") {
    auto workspace = id_member(params, "workspace");
    if (!workspace) return done({false, engine_error("engine.background_check needs a workspace.")});
    auto reply = on_main(std::move(done));
    bool queued = engine_.check_in_background(page_, *workspace, std::move(body),
                                              [reply](std::optional<workspace::notice> n) {
      reply({true, notice_json(n)});
    });
    if (!queued) reply({false, engine_error("No such parse worker.")});
  } else {
    done({false, engine_error("Unknown engine call `" + std::string(method) + "`.")});
  }
}

void bridge_router::handle_tools(std::string_view method, const json::value& params, std::string body,
                                 bridge_done done) {
  auto reply = on_main(std::move(done));
  auto answer = [reply](const result<json::document>& doc) {
    reply(doc ? bridge_reply{true, json::write(doc->root(), json::layout::compact)}
              : bridge_reply{false, engine_error(doc.error().message)});
  };
  const std::string scheme = string_member(params, "scheme").value_or("");
  if (method == "tools.choices") {
    answer(tool_text::choices());
  } else if (method == "tools.encode" || method == "tools.decode") {
    const bool encoding = method == "tools.encode";
    engine_.run([answer, scheme, encoding, text = std::move(body)] {
      answer(encoding ? tool_text::encode(scheme, text) : tool_text::decode(scheme, text));
    });
  } else if (method == "tools.decode_jwt") {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
    engine_.run([answer, now, token = std::move(body)] { answer(tool_text::decode_jwt(token, now)); });
  } else if (method == "tools.generate_types") {
    auto handle = id_member(params, "handle");
    auto sample = handle ? engine_.find_document(page_, *handle) : std::nullopt;
    if (!sample) return answer(error{error_kind::invalid_input, "Unknown document handle.", std::nullopt});
    engine_.run([answer, sample = std::move(*sample), language = string_member(params, "language").value_or(""),
                 name = string_member(params, "name").value_or("")] {
      answer(tool_text::generate_types(sample, language, name));
    });
  } else {
    answer(error{error_kind::invalid_input, "Unknown engine call `" + std::string(method) + "`.", std::nullopt});
  }
}

void bridge_router::page_changed() {
  engine_.drop_page(page_);
  subscriptions_.clear();
  ++page_;
}

}  // namespace vellumtide::host
