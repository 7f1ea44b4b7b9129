#pragma once
// Reading a journal back: the newest whole snapshot, then the edits of the logs that carry
// on from it, in order, up to the first record that is torn, corrupt or does not follow
// (a version gap). What it gives is a text the mirror held at a known version, or nothing:
// a journal without a whole snapshot, or written by a newer program, is never read as text.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "host/bridge/text_mirror.h"
#include "host/journal/journal_format.h"

namespace vellumtide::host::journal {

enum class read_fault {
  none,
  no_snapshot,   // nothing whole to start from
  newer_format,  // written by a newer program
  corrupt,       // a whole record that makes no sense: a fault, not a torn end
};

struct recovered_text {
  text_mirror mirror;  // the text, at the last version the journal reached
  text_origin origin;
  bool stopped_early = false;    // a torn, corrupt or unconnected record ended the reading
};

struct journal_read {
  std::optional<recovered_text> recovered;
  read_fault fault = read_fault::none;
};

journal_read read_journal(const std::filesystem::path& dir);

}  // namespace vellumtide::host::journal
