// CSV export: columns from every row, quoting, bare missing and null fields, the Value form.

#include "export_cases.h"

namespace vellumtide::workspace::convert {
namespace {

TEST(ExportCsv, Documents) {
  const export_case cases[] = {
      {R"([{"a":1},{"b":null}])", "\"a\",\"b\"\n\"1\",\n,"},
      {"42", "\"Value\"\n\"42\""},
      {R"("say \"hi\"")", "\"Value\"\n\"\"\"say \\\"\"hi\\\"\"\"\"\""},
      {"[]", "\"Value\"\n\"[]\""},
      {"[1,{\"a\":2}]", "\"Value\"\n\"[1,{\"\"a\"\":2}]\""},                    // the first element decides
      {R"({"x":1.5,"y":"q\"t","z":[1,"a"],"w":false})", "\"x\",\"y\",\"z\",\"w\"\n\"1.5\",\"q\"\"t\",\"[1,\"\"a\"\"]\",\"false\""},
      {R"([[1,2],{"0":"z","k":{"n":null}},"s"])", "\"0\",\"1\",\"k\"\n\"1\",\"2\",\n\"z\",,\"{\"\"n\"\":null}\"\n,,"},
      {R"([{"a\"b":"line\nbreak"}])", "\"a\"\"b\"\n\"line\nbreak\""},
      {R"({})", "\n"},
  };
  expect_exports(export_format::csv, cases);
}

}  // namespace
}  // namespace vellumtide::workspace::convert
