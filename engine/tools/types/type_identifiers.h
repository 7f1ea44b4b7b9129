#pragma once
// Valid names made from member keys. A key that is an identifier goes through the language's
// case form (type_names.h) as it is; any other key is made one first: characters that cannot
// stand in an identifier are dropped, each run after a dropped one starts upper-cased
// (first-name becomes firstName), a leading digit gets an underscore, and a key with nothing
// left is "field". Reserved words take the language's own escape where it has one (@class,
// r#type, backquotes), else an underscore after them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/tools/types/type_language.h"
#include "engine/tools/types/type_model.h"

namespace vellumtide::tools {

// The declaration name of a record found under `key`, before TypeScript's parent prefix.
std::string type_name_from_key(type_language language, std::string_view key);

struct member_name {
  std::string written;  // as the member line writes it: quoted, escaped or suffixed
  std::string plain;    // without the quotes or escape: the name serialisation sees
};

// The names of a record's members, in member order, unique within the record.
std::vector<member_name> member_names(type_language language, const record_declaration& record);

}  // namespace vellumtide::tools
