#pragma once
// What the workspace's calls compute from its text, apart from how they travel: the timed
// parse, the toolbar's text actions, the import conversion and the export writers. Running
// out of memory becomes an error answer, never an escape from a worker thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/workspace/notice.h"
#include "host/bridge/editor_text.h"
#include "host/bridge/text_mirror.h"
#include "host/bridge/work_progress.h"

namespace vellumtide::host {

struct timed_parse {
  result<json::document> document;
  std::int64_t duration_ms = 0;  // the parse alone, rounded to whole milliseconds
};

// The document text trimmed, or `{}` when blank, parsed strictly; the error message is
// never empty. With `progress`, the parse reports to it and stops when it is cancelled.
// With `owner` too (which holds `text`), a text of big_text_bytes() or more keeps its
// strings where they are: the document holds the text instead of a copy of them.
timed_parse parse_document_text(std::string_view text, work_progress* progress = nullptr, shared_text owner = {});

// The mirror's text parsed with progress. Its strings stay in a big text that something else
// already holds (the big-text view), where an edit would copy the text anyway; a text only the
// mirror holds (loaded into the editor) is not held by its parse, so typing copies nothing.
timed_parse parse_mirror_text(const text_mirror& mirror, work_progress& progress);

// What a text action does to the document: the new text, when it replaces it, and the
// notice to raise.
struct text_action_outcome {
  std::optional<std::string> text;
  std::optional<workspace::notice> message;
};

// "beautify", "minify", "stringify", "parse" or "fix"; none for another name.
std::optional<text_action_outcome> run_text_action(std::string_view action, std::string_view text);
// The conversion by file name and media type (may be empty); a file taken as it is
// answers its own text with no notice, a failed conversion no text and the error.
text_action_outcome import_text(std::string text, std::string_view file_name, std::string_view media_type);
// The file at `path` as the workspace opens it: read, converted by its name, indexed for the
// editor. Reading or converting fails with the message to show. With `progress`, the read
// reports to it.
result<editor_text> open_file_text(const std::string& path, work_progress* progress = nullptr);

bool is_blank(std::string_view text);

}  // namespace vellumtide::host
