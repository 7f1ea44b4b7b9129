// The tree, table and statistics views: the tree's rows as windows of an engine-held tree,
// its actions and copies, the table model at a location, the statistics.

#include <memory>
#include <utility>

#include "engine/views/location/location.h"
#include "engine/views/stats/json_stats.h"
#include "engine/views/table/table_model.h"
#include "engine/views/tree/row_texts.h"
#include "engine/views/tree/tree_json.h"
#include "host/bridge/methods/document_access.h"
#include "host/bridge/methods/tree_sessions.h"

namespace vellumtide::host {
namespace {

constexpr std::string_view kUnknownTree = "Unknown tree.";

// The key a copied snippet is named by: "root", the index, or the member key.
std::string key_name_of(std::string_view location) {
  // A location that cannot be split and one with no segments both end as "root". An index turns
  // into its decimal text, so a last segment with index 3 gives "3".
  const auto segments = views::location::split_quoted(location);
  if (!segments || segments->empty()) return "root";
  const auto& last = segments->back();
  return last.is_index ? std::to_string(last.index) : last.key;
}

// Resolves the location in the document, then answers with the text that `what` selects. Both a
// location that leads to no value and a missing `what` end in the same error.
result<json::document> copy_text(const json::document& doc, const json::value& params) {
  const json::value* at = params.find("location");
  const json::value* what = params.find("what");
  const std::string_view location = at != nullptr ? at->as_string() : std::string_view();
  const json::value* v = views::location::resolve(doc.root(), location);
  if (v == nullptr || what == nullptr) return error{error_kind::invalid_input, "Copy failed"};
  // The location is the starting result, so any `what` other than "value" and "snippet" copies the
  // location itself.
  result<std::string> text = std::string(location);
  if (what->as_string() == "value") {
    text = views::tree::copy_value_text(*v);
  } else if (what->as_string() == "snippet") {
    text = views::tree::copy_snippet_text(key_name_of(location), *v);
  }
  if (!text) return text.error();
  return string_document(*text);
}

// Fills a request from whichever parameters are present and leaves the defaults of table_request
// for the others. The value at `request.at` is then resolved and handed on together with the
// request.
result<json::document> table_model(const json::document& doc, const json::value& params) {
  views::table::table_request request;
  if (const json::value* v = params.find("at")) request.at = std::string(v->as_string());
  if (const json::value* v = params.find("plain")) request.plain = std::string(v->as_string());
  if (const json::value* v = params.find("depth"); v != nullptr && v->is_number()) {
    // Clamped at 0 before the cast, because converting a negative double to an unsigned type is
    // undefined. A depth of -2 becomes 0, and 2.7 becomes 2.
    request.depth = static_cast<std::size_t>(std::max(0.0, v->as_number()));
  }
  if (const json::value* open = params.find("open"); open != nullptr) {
    // `open` is an object whose members pair a name with a flag, so an entry can say closed as
    // well as open; `showAll` below is a plain list of strings.
    for (const json::member& m : open->members()) request.state.open.emplace(m.name(), m.value().as_bool());
  }
  if (const json::value* all = params.find("showAll"); all != nullptr) {
    for (const json::value& v : all->items()) request.state.show_all.emplace(v.as_string());
  }
  const json::value* start = params.find("start");
  const json::value* count = params.find("count");
  // The window is set only when both numbers are present; a start without a count changes nothing.
  if (start != nullptr && count != nullptr && start->is_number() && count->is_number()) {
    request.window = {static_cast<std::size_t>(std::max(0.0, start->as_number())),
                      static_cast<std::size_t>(std::max(0.0, count->as_number()))};
  }
  const json::value* v = views::location::resolve(doc.root(), request.at);
  if (v == nullptr) return error{error_kind::invalid_input, "No value at " + request.at};
  return views::table::table_document(*v, request);
}

}  // namespace

void add_tree_table_stats_methods(method_table& table, bridge_services& services) {
  // The tree methods below share this one session table through their captured pointers, so it
  // lives as long as any of those closures. Their handlers look up the session first and answer an
  // unknown tree at once; the work on its state goes through answer_off_main.
  auto trees = std::make_shared<tree_sessions>();
  engine_service& engine = services.engine;
  // Tells whether the engine service still finds a page's document handle. It holds a reference to
  // the engine, which must therefore outlive every copy of this closure.
  const auto alive = [&engine](page_id page, handle_id handle) { return engine.find_document(page, handle).has_value(); };

  table.add("tree.open", [&services, &engine, trees, alive](bridge_call& call, bridge_done done) {
    const auto handle = call.id_param("handle");
    auto doc = handle ? engine.find_document(call.page, *handle) : std::nullopt;
    if (!doc) return done(bridge_reply::unknown_document());
    // The closure captures plain values instead of `call`, so it does not depend on the call still
    // being there when it runs.
    const page_id page = call.page;
    const bool performance = call.flag_param("performanceMode");
    answer_off_main(services, std::move(done), [trees, alive, page, handle, doc = std::move(*doc), performance] {
      const tree_id id = trees->open(page, *handle, doc, alive);
      // The lookup by id can come back empty, so the mode is set only when the session is found;
      // the id is answered either way.
      if (auto session = trees->find(page, id)) session->state.set_performance_mode(performance);
      // The id travels as a JSON number held in a double, which is exact for whole numbers up to
      // 2^53. The page sends it back as `tree` in later requests.
      return result<json::document>(number_document(static_cast<double>(id)));
    });
  });

  // Moves the tree to another document, mode or search; its expansion set carries over.
  table.add("tree.update", [&services, &engine, trees](bridge_call& call, bridge_done done) {
    auto session = trees->find(call.page, call.id_param("tree").value_or(0));
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownTree));
    const auto handle = call.id_param("handle");
    auto doc = handle ? engine.find_document(call.page, *handle) : std::nullopt;
    if (!doc) return done(bridge_reply::unknown_document());
    const bool performance = call.flag_param("performanceMode");
    std::string search = call.string_param("search").value_or("");
    answer_off_main(services, std::move(done),
                    [session, handle, doc = std::move(*doc), performance, search = std::move(search)]() mutable {
                      // Requests for the same tree share its state, so each one holds the
                      // session's mutex while it works on it.
                      std::lock_guard lock(session->mutex);
                      // The document is replaced only when the handle differs, so a change of mode
                      // or search alone leaves it in place. The new handle is recorded under the
                      // same lock, or the next update would compare with the old one.
                      if (session->handle != *handle) {
                        session->state.set_document(std::move(doc));
                        session->handle = *handle;
                      }
                      // Mode and search are set on every update, so a request without `search`
                      // does not keep the search set before.
                      session->state.set_performance_mode(performance);
                      session->state.set_search(search);
                      return result<json::document>(json::document());
                    });
  });

  table.add("tree.window", [&services, trees](bridge_call& call, bridge_done done) {
    auto session = trees->find(call.page, call.id_param("tree").value_or(0));
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownTree));
    // A missing start or count is taken as 0, and a missing selection as "$".
    const auto start = call.id_param("start").value_or(0);
    const auto count = call.id_param("count").value_or(0);
    std::string selected = call.string_param("selected").value_or("$");
    answer_off_main(services, std::move(done), [session, start, count, selected = std::move(selected)] {
      // The rows are built under the lock, so an action on the same tree cannot change them
      // halfway through.
      std::lock_guard lock(session->mutex);
      return result<json::document>(views::tree::tree_window_document(session->state, start, count, selected));
    });
  });

  // "toggle", "expand", "collapse" (of `location`), "expandAll", "collapseAll", and
  // "showBatch" (batch `batch` of the children of `location`).
  table.add("tree.action", [&services, trees](bridge_call& call, bridge_done done) {
    auto session = trees->find(call.page, call.id_param("tree").value_or(0));
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownTree));
    std::string action = call.string_param("action").value_or("");
    std::string location = call.string_param("location").value_or("$");
    const auto batch = call.id_param("batch").value_or(0);
    answer_off_main(services, std::move(done), [session, action = std::move(action), location = std::move(location), batch] {
      std::lock_guard lock(session->mutex);
      auto& state = session->state;
      if (action == "toggle") {
        state.toggle(location);
      } else if (action == "expand") {
        state.expand(location);
      } else if (action == "collapse") {
        state.collapse(location);
      } else if (action == "expandAll") {
        state.expand_all();
      } else if (action == "collapseAll") {
        state.collapse_all();
      } else if (action == "showBatch") {
        state.show_batch(location, batch);
      } else {
        // An unknown action is refused here, after the lock is taken but before the state is
        // touched.
        return result<json::document>(error{error_kind::invalid_input, "Unknown tree action."});
      }
      // Success carries no rows; the page gets those from "tree.window".
      return result<json::document>(json::document());
    });
  });

  // Steps from `from` to the next match (the previous one unless `forward`) and reveals it.
  table.add("tree.step", [&services, trees](bridge_call& call, bridge_done done) {
    auto session = trees->find(call.page, call.id_param("tree").value_or(0));
    if (!session) return done(bridge_reply::failure(failure_kind::unknown_handle, kUnknownTree));
    std::string from = call.string_param("from").value_or("$");
    const bool forward = call.flag_param("forward");
    answer_off_main(services, std::move(done), [session, from = std::move(from), forward] {
      std::lock_guard lock(session->mutex);
      // The step and the building of its answer share one lock, so the match still fits the tree
      // when it is turned into a document.
      return result<json::document>(views::tree::match_document(session->state.step_match(from, forward)));
    });
  });

  table.add("tree.close", [trees](bridge_call& call, bridge_done done) {
    // The id is not checked first, so closing a tree that is unknown is answered with success as
    // well.
    trees->close(call.page, call.id_param("tree").value_or(0));
    done(bridge_reply::success_null());
  });

  table.add("tree.copy", [&services](bridge_call& call, bridge_done done) {
    // Copying reads the document directly and needs no open tree, only the parameters copy_text
    // looks for.
    answer_from_document(services, call, std::move(done), copy_text);
  });

  table.add("table.model", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), table_model);
  });

  table.add("stats.compute", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value&) {
      // The single value null is no document: no statistics.
      if (doc.root().is_null()) return result<json::document>(json::document());
      return result<json::document>(views::stats::stats_document(views::stats::compute_stats(doc.root()), true));
    });
  });
}

}  // namespace vellumtide::host
