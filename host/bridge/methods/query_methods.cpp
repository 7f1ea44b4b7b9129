// The query panel's methods: JSONPath runs on the document a handle names (the text never
// travels), the aids for that document, the builder's queries, the syntax references and
// their manuals.

#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/query/jsonpath_aids.h"
#include "engine/views/query/query_panel_model.h"
#include "host/bridge/methods/document_access.h"

namespace vellumtide::host {
namespace {

// Each pool thread keeps its own evaluator, so the segment and expression caches live as
// long as the program without a lock between threads.
jsonpath::evaluator& thread_evaluator() {
  thread_local jsonpath::evaluator evaluator;
  return evaluator;
}

}  // namespace

void add_query_methods(method_table& table, bridge_services& services) {
  table.add("query.jsonpath", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value& params) {
      const json::value* query = params.find("query");
      const auto output = query::jsonpath_output(thread_evaluator(), query ? query->as_string() : "", doc);
      if (!output) return result<json::document>(output.error());
      return result<json::document>(*output ? string_document(**output) : json::document());
    });
  });
  table.add("query.aids", [&services](bridge_call& call, bridge_done done) {
    if (call.param("handle") == nullptr || call.param("handle")->is_null()) {
      return done(bridge_reply::success(query::query_aids_document(nullptr)));
    }
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value&) {
      return result<json::document>(query::query_aids_document(&doc.root()));
    });
  });
  table.add("query.build", [](bridge_call& call, bridge_done done) {
    const auto oper = query::builder_operator_named(call.string_param("operator").value_or(""));
    if (!oper) return done(bridge_reply::failure(failure_kind::invalid_input, "Unknown builder operator."));
    const auto built = query::build_query(call.string_param("field").value_or(""), *oper,
                                          call.string_param("value").value_or(""));
    done(built ? bridge_reply::success(string_document(*built)) : bridge_reply::success_null());
  });
  table.add("query.syntax_references", [](bridge_call&, bridge_done done) {
    done(bridge_reply::success(query::syntax_references_document()));
  });
  // {name: "jq" or "jsonpath"}: the page names a reference, never an address; the address is
  // the reference's own.
  table.add("query.open_manual", [&services](bridge_call& call, bridge_done done) {
    const std::string name = call.string_param("name").value_or("");
    const query::syntax_reference* reference = query::syntax_reference_named(name);
    if (reference == nullptr) return done(bridge_reply::failure(failure_kind::invalid_input, "Unknown syntax reference `" + name + "`."));
    auto failure = services.commands.open_program_url(std::string(reference->manual_url));
    done(failure ? bridge_reply::failure(failure_kind::unsupported, *failure) : bridge_reply::success_null());
  });
}

}  // namespace vellumtide::host
