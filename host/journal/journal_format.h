#pragma once
// The bytes of a journal's files, apart from any file or thread: a file header, then
// records, each framed as
//
//   crc32 (4) | type (1) | payload length (8) | payload
//
// all numbers little-endian, the checksum over type, length and payload. A reader stops at
// the first record that is cut short or fails its checksum: what comes before it is whole.
//
// A snapshot file holds `snapshot` (generation, version), `origin`, `text`, and nothing
// after. A log file holds `log_start` (generation, the version it starts from), then `edit`
// and `origin` records in the order the mirror took them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/bridge/text_mirror.h"

namespace vellumtide::host::journal {

inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kFileHeaderBytes = 20;
inline constexpr std::size_t kRecordHeaderBytes = 13;

enum class file_kind : std::uint32_t { snapshot = 1, log = 2 };
enum class record_type : std::uint8_t { snapshot = 1, text = 2, origin = 3, log_start = 4, edit = 5 };

// Why a file header is not taken.
enum class header_fault { none, not_a_journal, newer_format, corrupt, wrong_kind };

// The file a text belongs to, and how it looked on disk when the text last matched it.
struct file_stamp {
  std::int64_t modified_ns = 0;
  std::uint64_t size = 0;
  friend bool operator==(const file_stamp&, const file_stamp&) = default;
};
struct text_origin {
  std::string path;  // empty: the text has no file
  std::optional<file_stamp> stamp;
  friend bool operator==(const text_origin&, const text_origin&) = default;
};

struct generation_start {
  std::uint64_t generation = 0;
  text_version version = 0;
};

struct text_edit {
  text_version base = 0;
  text_version next = 0;
  std::vector<text_delta> changes;
};

std::string file_header(file_kind kind);
header_fault check_file_header(std::string_view bytes, file_kind kind);

// One framed record, and its frame alone (for a payload too big to copy).
std::string record(record_type type, std::string_view payload);
std::string record_header(record_type type, std::string_view payload);
std::string generation_payload(const generation_start& start);
std::string origin_payload(const text_origin& origin);
std::string edit_payload(text_version base, text_version next, std::span<const text_delta> changes);

std::optional<generation_start> decode_generation(std::string_view payload);
std::optional<text_origin> decode_origin(std::string_view payload);
std::optional<text_edit> decode_edit(std::string_view payload);

struct framed_record {
  record_type type;
  std::string_view payload;
  std::size_t end = 0;  // offset just past it
};
enum class record_fault { none, end, torn, corrupt };

// Reads records of a file's bytes one after another, from just past the file header.
class record_reader {
 public:
  explicit record_reader(std::string_view bytes) : bytes_(bytes), at_(kFileHeaderBytes) {}
  // The next whole record; none at the end, or at a torn or corrupt one (see fault()).
  std::optional<framed_record> next();
  record_fault fault() const { return fault_; }
  std::size_t offset() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_;
  record_fault fault_ = record_fault::none;
};

}  // namespace vellumtide::host::journal
