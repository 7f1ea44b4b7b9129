/*
 * Measures RapidJSON through one Document, which each parse refills and each write walks as a
 * stream of events into a string buffer.
 */
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "bench/parse/harness.h"

namespace {

struct rapidjson_adapter {
  rapidjson::Document doc;
  std::size_t parse(const std::string& text) {
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    return doc.HasParseError() ? 0 : 1;
  }
  std::string write(bool indented) {
    rapidjson::StringBuffer buffer;
    if (indented) {
      rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
      // PrettyWriter indents by four spaces unless told otherwise; two matches the nlohmann
      // adapter's dump(2).
      writer.SetIndent(' ', 2);
      doc.Accept(writer);
    } else {
      rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
      doc.Accept(writer);
    }
    return {buffer.GetString(), buffer.GetSize()};
  }
};

}  // namespace

int main(int argc, char** argv) { return bench::run<rapidjson_adapter>(argc, argv); }
