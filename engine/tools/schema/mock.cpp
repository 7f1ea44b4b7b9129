/*
 * Makes up rows for a schema by walking it with an explicit stack of open containers instead of
 * recursion. generate_mock checks the schema, clamps the row count and seed, and hands over to
 * mock_maker, whose run loop fills the container on top of the stack and closes it when nothing is
 * left. Scalars go straight to the document builder, while arrays and objects are opened and
 * pushed. Every random choice draws from one shared generator, so the order and number of draws
 * decide the output: an added or moved draw changes what follows it for a given seed.
 */
#include "engine/tools/schema/mock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/budget.h"
#include "engine/json/builder.h"
#include "engine/text/iso_time.h"
#include "engine/text/utf.h"
#include "engine/tools/schema/mock_random.h"

namespace vellumtide::tools::schema {
namespace {

// Entries are picked by position, so adding or reordering them changes what a given seed produces.
constexpr std::array<std::string_view, 4> kRoles{"admin", "manager", "member", "viewer"};
constexpr std::array<std::string_view, 4> kDepartments{"engineering", "finance", "sales", "hr"};
// A reserved example domain; the profile slug is its subdomain.
constexpr std::string_view kMailDomain = "example.com";

// The keyword's value when the schema is an object that has it.
const json::value* keyword(const json::value& schema, std::string_view name) { return schema.find(name); }

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string whole(double d) { return std::to_string(static_cast<std::int64_t>(std::floor(d))); }

// ECMAScript's Math.round: halves go up.
double js_round(double d) {
  const double down = std::floor(d);
  // -2.5 has floor -3 and a remainder of 0.5, so it gives -2, where std::round would give -3.
  return d - down >= 0.5 ? down + 1 : down;
}

bool lists_name(const json::value* required, std::string_view name) {
  // Without a required array no name is listed, which makes each property optional.
  if (!required || !required->is_array()) return false;
  for (const json::value& entry : required->items()) {
    if (entry.is_string() && entry.as_string() == name) return true;
  }
  return false;
}

// Good for one run only, since run moves the builder out at its end. Limits on value count,
// nesting and text size are checked as the output grows, and the first failure abandons the whole
// document.
class mock_maker {
 public:
  mock_maker(const json::document& schema, const mock_request& request, std::uint32_t seed)
      : random_(seed), slug_(profile_slug(request.profile)), now_ms_(request.now_ms) {
    // Enum options go into the output as the schema's own values, so the builder has to hold on to
    // the schema they come from.
    builder_.retain(schema);
    const std::array<std::pair<std::string_view, json::value>, 1> string_schema{
        std::pair<std::string_view, json::value>{"type", builder_.string("string")}};
    string_schema_ = builder_.object(string_schema);
  }

  result<json::document> run(const json::value& schema, std::size_t rows) {
    builder_.begin_array();
    // The rows are treated as an array whose item schema is the root schema, so the loop needs no
    // special case for them. The empty name means that string rows get no hint from a member name.
    stack_.push_back({&schema, nullptr, {}, static_cast<double>(rows), true});
    while (!stack_.empty()) {
      frame& f = stack_.back();
      if (f.is_array) {
        if (f.remaining <= 0) {
          finish();
          continue;
        }
        // f refers into stack_, which make may grow and so reallocate. The count is lowered and
        // the schema and name are taken out before the call, and f is not used after it.
        f.remaining -= 1;
        const json::value& item = *f.schema;
        const std::string_view name = f.name;
        if (auto failed = make(item, name)) return *failed;
        continue;
      }
      const auto members = f.schema->members();
      bool made = false;
      while (f.next < members.size()) {
        const json::member& m = members[f.next++];
        // Required members are kept without a draw, because the first test short-circuits. Others
        // are kept when the draw exceeds 0.25, about three times in four.
        if (!lists_name(f.required, m.name()) && !(random_.draw() > 0.25)) continue;
        builder_.add_name(m.name());
        if (auto failed = make(m.value(), m.name())) return *failed;
        made = true;
        // Only one member is made per pass: if it opened a container, that container is now on top
        // and must be filled before the next name is added.
        break;
      }
      if (!made) finish();
    }
    return std::move(builder_).finish(root_);
  }

 private:
  // An array still being filled (schema: the item schema, name: the member name passed on)
  // or an object (schema: its properties, required: the list of required names).
  struct frame {
    const json::value* schema;
    const json::value* required;
    // Array elements inherit the array's member name, so strings inside an "emails" array still
    // come out as addresses.
    std::string_view name;
    double remaining = 0;
    bool is_array = false;
    std::size_t next = 0;
  };

  // The last container to close is the rows array, and its value becomes the document root.
  void finish() {
    stack_.pop_back();
    const json::value v = builder_.end();
    if (stack_.empty()) root_ = v;
  }

  std::optional<error> count_value(double more = 1) {
    // Kept as a double so that a huge minItems can be added without integer overflow.
    values_ += more;
    if (values_ <= static_cast<double>(kMaxMockValues)) return std::nullopt;
    return error{error_kind::limit, "Mock data would be larger than " + std::to_string(kMaxMockValues) +
                                        " values; ask for fewer rows or smaller arrays"};
  }

  // The rows array and every open container count; deeper output could not be read back.
  std::optional<error> check_depth() const {
    if (stack_.size() < json::kMaxDepth) return std::nullopt;
    return error{error_kind::limit, "Mock data would be nested more than " + std::to_string(json::kMaxDepth) +
                                        " levels deep"};
  }

  std::string email() {
    return slug_ + whole(random_.draw() * 1e4) + "@" + slug_ + "." + std::string(kMailDomain);
  }

  result<std::string> make_string(const json::value& schema, std::string_view name) {
    const json::value* format = keyword(schema, "format");
    const std::string_view form = format ? format->as_string() : std::string_view();
    if (form == "email") return email();
    if (form == "date-time") {
      // Goes back at most 1e10 ms, a little under 116 days, from the caller's time.
      const double instant = std::trunc(static_cast<double>(now_ms_) - random_.draw() * 1e10);
      std::optional<std::string> iso = text::iso_timestamp(instant);
      if (!iso) return error{error_kind::invalid_input, "Invalid time value"};
      return std::move(*iso);
    }
    const std::string key = ascii_lower(name);
    const auto has = [&](std::string_view part) { return key.find(part) != std::string::npos; };
    // The tests run in order and the first hit wins: "department_name" contains "name", so it gets
    // a name string and not a department.
    if (has("name")) return slug_ + "_name_" + whole(random_.draw() * 1e4);
    if (has("email")) return email();
    if (has("role")) return std::string(kRoles[random_.pick(kRoles.size())]);
    if (has("department")) return std::string(kDepartments[random_.pick(kDepartments.size())]);
    if (has("title")) return slug_ + "_title_" + whole(random_.draw() * 1e3);
    return slug_ + "_" + whole(random_.draw() * 1e6);
  }

  // Makes one value for `schema` under the member name `name`: a scalar is added at once,
  // a container is opened and left on the stack to be filled.
  std::optional<error> make(const json::value& schema, std::string_view name) {
    if (auto failed = count_value()) return failed;
    const json::value* type = keyword(schema, "type");
    // A list of types costs one draw to choose from. For an empty list pick returns 0, the bounds
    // test fails, and the value is made as if no type were given.
    if (type && type->is_array()) {
      const auto names = type->items();
      const std::size_t i = random_.pick(names.size());
      type = i < names.size() ? &names[i] : nullptr;
    }
    // An enum takes precedence over the type, but a draw already spent on a type list stays spent.
    if (const json::value* options = keyword(schema, "enum"); options && options->is_array() && options->size() > 0) {
      builder_.add(options->items()[random_.pick(options->size())]);
      return std::nullopt;
    }
    const std::string_view kind = type ? type->as_string() : std::string_view();
    if (kind == "string") {
      auto text = make_string(schema, name);
      if (!text) return text.error();
      // Strings repeat the schema's title; a long title times many rows is a huge output.
      if (!budget_.spend(text->size())) return output_too_large("The mock data");
      builder_.add(builder_.string(*text));
    } else if (kind == "integer") {
      builder_.add(json::value::number(std::floor(random_.draw() * 1000)));
    } else if (kind == "number") {
      // Rounds to two decimals: a draw of 0.123456 becomes 12345.6, then 12346, then 123.46.
      builder_.add(json::value::number(js_round(random_.draw() * 1000 * 100) / 100));
    } else if (kind == "boolean") {
      builder_.add(json::value::boolean(random_.draw() > 0.5));
    } else if (kind == "array") {
      return open_array(schema, name);
    } else if (kind == "object") {
      const json::value* properties = keyword(schema, "properties");
      // Static because the frame keeps a pointer to it after this call returns.
      static const json::value kNoProperties;
      if (auto failed = check_depth()) return failed;
      builder_.begin_object();
      stack_.push_back({properties && properties->is_object() ? properties : &kNoProperties,
                        keyword(schema, "required"), {}, 0, false});
    } else if (kind == "null") {
      builder_.add(json::value());
    } else {
      builder_.add(builder_.string("value_" + whole(random_.draw() * 1e6)));
    }
    return std::nullopt;
  }

  std::optional<error> open_array(const json::value& schema, std::string_view name) {
    const json::value* items = keyword(schema, "items");
    const json::value* item = items && items->is_container() ? items : &string_schema_;
    const json::value* min_items = keyword(schema, "minItems");
    const json::value* max_items = keyword(schema, "maxItems");
    const double lower = min_items && min_items->is_number() ? std::max(1.0, min_items->as_number()) : 2;
    const double upper = max_items && max_items->is_number() ? std::max(lower, max_items->as_number()) : 5;
    // With minItems 2 and maxItems 4, a draw of 0.5 gives floor(0.5 × 3) + 2 = 3 elements.
    const double length = std::floor(random_.draw() * (upper - lower + 1)) + lower;
    // As a counting loop would: a fractional length rounds up.
    const double count = std::ceil(length);
    // The whole length is tested before the array is opened, so an oversized request fails at once
    // instead of after a long fill.
    if (auto failed = count_value(count)) return failed;
    values_ -= count;  // each element counts itself when made
    if (auto failed = check_depth()) return failed;
    builder_.begin_array();
    stack_.push_back({item, nullptr, name, count, true});
    return std::nullopt;
  }

  mock_random random_;
  std::string slug_;
  std::int64_t now_ms_;
  json::document_builder builder_;
  json::value string_schema_;
  std::vector<frame> stack_;
  double values_ = 0;
  output_budget budget_;
  json::value root_;
};

}  // namespace

// Lower-cases letters, keeps digits and turns each run of other characters into one hyphen: "R&D
// 2" gives "r-d-2". A blank profile gives "generic", while "!!!" gives "-".
std::string profile_slug(std::string_view profile) {
  const std::string_view trimmed = text::trim_js_whitespace(profile);
  std::string out;
  bool in_run = false;
  const auto put = [&](char c) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (keep) out.push_back(c);
    else if (!in_run) out.push_back('-');
    in_run = !keep;
  };
  for (std::size_t pos = 0; pos < trimmed.size();) {
    // The loop has no step of its own; decoding moves pos past the character.
    const char32_t c = text::decode_wtf8(trimmed, pos);
    // Lower-casing maps only these non-ASCII characters onto ASCII letters.
    if (c == 0x212A) {  // KELVIN SIGN → k
      put('k');
    } else if (c == 0x130) {  // LATIN CAPITAL LETTER I WITH DOT ABOVE → i and a combining dot
      put('i');
      // The zero byte stands for any character that is not kept, so it adds a hyphen unless one
      // was just written.
      put('\0');
    } else if (c < 0x80) {
      put(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
    } else {
      put('\0');
    }
  }
  return out.empty() ? "generic" : out;
}

result<json::document> generate_mock(const json::document& schema, const mock_request& request) {
  const json::value& root = schema.root();
  if (!root.is_container()) return error{error_kind::invalid_input, std::string(kNoSchemaMessage)};
  // NaN is handled first because clamp would pass it on to the integer cast. 2.9 gives 2 rows, and
  // infinity gives the maximum.
  const double rows = std::isnan(request.rows) ? 1 : std::clamp(std::floor(request.rows), 1.0, double(kMaxMockRows));
  // The seed is at least 1, taken modulo 2^32.
  const double seed = std::isnan(request.seed) ? 1 : std::max(1.0, std::floor(request.seed));
  // An infinite seed becomes 0, since fmod of infinity is NaN, which has no defined conversion to
  // an integer. 4294967297 wraps to 1.
  const double wrapped = std::isfinite(seed) ? std::fmod(seed, 4294967296.0) : 0;
  return mock_maker(schema, request, static_cast<std::uint32_t>(wrapped)).run(root, static_cast<std::size_t>(rows));
}

}  // namespace vellumtide::tools::schema
