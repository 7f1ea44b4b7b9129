#pragma once
// The texts of the diff and schema pages, kept per page session: each is a mirror of its
// editor, kept in step by the editor's edits exactly as the workspace's text is, beside the
// engine's reading of it. An edit re-reads only the text it changed. A page closes its
// session when it leaves; sessions of pages that went away without closing are dropped as
// soon as a later page calls.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/tools/input_document.h"
#include "engine/tools/locate/value_range.h"
#include "host/bridge/bridge_call.h"
#include "host/bridge/text_mirror.h"

namespace vellumtide::host {

struct text_session {
  std::mutex mutex;  // one call at a time works on a session
  std::string tool;  // "diff" or "schema": which page's texts these are
  struct slot {
    text_mirror mirror;  // starts in step with the editor's empty text at version 0
    tools::input_text text = tools::read_input_text("");  // the mirror's text as read
  };
  std::map<std::string, slot, std::less<>> slots;
  // The last answer's long list (the differences, the errors), kept so that the page fetches
  // only the parts it shows; `list_id` names it, and grows with each answer.
  json::document list_owner;
  json::value list;
  std::uint64_t list_id = 0;

  // Applies the editor's edit to the named text and reads it again. False when refused: the
  // text is then out of step until the page sends it whole.
  bool edit(std::string_view name, text_version base, text_version next, std::span<const text_delta> changes);
  // A malformed edit: the text is out of step until the page sends it whole. Always false.
  bool refuse(std::string_view name);
  // The editor's whole text, or one the host made for it.
  void set(std::string_view name, text_version version, std::string text);
  // A text the host made together with its reading (a formatted text reads as its source).
  void put(std::string_view name, text_version version, std::string text, tools::input_text read);
  // The two texts change places, each under its new version; neither is read again.
  void swap(std::string_view first, text_version first_version, std::string_view second, text_version second_version);
  // True while the named text is the editor's at `version`.
  bool at(std::string_view name, text_version version);
  // The text for a reader that outlives the session's lock (a file being written).
  shared_text share(std::string_view name);
  // True while every text the session holds is the editor's.
  bool in_step() const;
  // The text as read; a text never sent is blank.
  const tools::input_text& get(std::string_view name);
  // Where the value at `path` stands in the named text, while the mirror holds `version`
  // and the text parses; none otherwise.
  std::optional<tools::locate::text_range> locate(std::string_view name, text_version version, std::string_view path,
                                                  tools::locate::path_notation notation);

 private:
  slot& slot_of(std::string_view name);
};

class text_sessions {
 public:
  std::uint64_t open(page_id page, std::string_view tool);
  void close(page_id page, std::uint64_t id);
  std::shared_ptr<text_session> find(page_id page, std::uint64_t id) const;

 private:
  void drop_older_pages(page_id page);  // under mutex_

  mutable std::mutex mutex_;
  std::map<std::pair<page_id, std::uint64_t>, std::shared_ptr<text_session>> sessions_;
  std::uint64_t next_id_ = 1;
};

}  // namespace vellumtide::host
