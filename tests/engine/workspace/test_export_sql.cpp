// SQL export: the table, column types from the first row, quoting of values and names.

#include "export_cases.h"

namespace vellumtide::workspace::convert {
namespace {

// Runs JSON documents through the SQL writer and compares each script as a whole, so spacing and
// the missing final newline count too. Rows come from the containers in the document. When it has
// none, each scalar goes into the single value column of the table below, and an empty array gives
// that table with no INSERT.
constexpr std::string_view kOneColumn = "CREATE TABLE IF NOT EXISTS export_table (\n  value TEXT\n);";

TEST(ExportSql, Documents) {
  const std::string one(kOneColumn);
  // The pairs own their text because some are joined at run time, and a string_view of such a
  // temporary would dangle. In the first pair, column a stays INTEGER although the second row
  // holds 2.5, as the first row sets the type.
  const std::string cases_text[][2] = {
      {R"([{"a":1,"b":"x"},{"a":2.5}])",
       "CREATE TABLE IF NOT EXISTS export_table (\n  \"a\" INTEGER,\n  \"b\" TEXT\n);\n\n"
       "INSERT INTO export_table (\"a\", \"b\") VALUES ('1', 'x');\n"
       "INSERT INTO export_table (\"a\", \"b\") VALUES ('2.5', NULL);"},
      {R"({"r":1.25,"t":true,"n":null,"o":{"k":"it's"},"s":"O'Brien"})",
       "CREATE TABLE IF NOT EXISTS export_table (\n  \"r\" REAL,\n  \"t\" BOOLEAN,\n  \"n\" TEXT,\n  \"o\" TEXT,\n  \"s\" TEXT\n);\n\n"
       "INSERT INTO export_table (\"r\", \"t\", \"n\", \"o\", \"s\") VALUES ('1.25', 'true', NULL, '{\"k\":\"it''s\"}', 'O''Brien');"},
      {R"([{"we\"ird":1},[7]])",
       "CREATE TABLE IF NOT EXISTS export_table (\n  \"we\"\"ird\" INTEGER,\n  \"0\" TEXT\n);\n\n"
       "INSERT INTO export_table (\"we\"\"ird\", \"0\") VALUES ('1', NULL);\n"
       "INSERT INTO export_table (\"we\"\"ird\", \"0\") VALUES (NULL, '7');"},
      {"[1,\"a'b\",null,[2]]",  // rows are the containers only
       "CREATE TABLE IF NOT EXISTS export_table (\n  \"0\" INTEGER\n);\n\nINSERT INTO export_table (\"0\") VALUES ('2');"},
      {"[1,\"a'b\",null]", one + "\n\nINSERT INTO export_table (value) VALUES ('1');\n"
                                 "INSERT INTO export_table (value) VALUES ('a''b');\n"
                                 "INSERT INTO export_table (value) VALUES (NULL);"},
      {"[]", one},
      {"\"x'); DROP TABLE t; --\"", one + "\n\nINSERT INTO export_table (value) VALUES ('x''); DROP TABLE t; --');"},
      {"1e300", one + "\n\nINSERT INTO export_table (value) VALUES ('1e+300');"},
  };
  for (const auto& c : cases_text) {
    auto out = export_text(export_format::sql, c[0]);
    // Ends the test here, since *out may only be read after a successful export.
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, c[1]) << c[0];
  }
}

}  // namespace
}  // namespace vellumtide::workspace::convert
