#include "host/bridge/bridge_reply.h"

#include "engine/json/builder.h"

namespace vellumtide::host {

json::document string_document(std::string_view wtf8) {
  json::document_builder b;
  auto root = b.string(wtf8);
  return std::move(b).finish(root);
}

json::document number_document(double number) {
  json::document_builder b;
  return std::move(b).finish(json::value::number(number));
}

bridge_reply bridge_reply::failure(std::string_view message) {
  json::document_builder b;
  auto root = b.object({{"error", b.string(message)}});
  return {false, std::move(b).finish(root)};
}

bridge_reply bridge_reply::plain_failure(std::string_view message) { return {false, string_document(message)}; }

}  // namespace vellumtide::host
