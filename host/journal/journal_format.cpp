/*
 * Turns journal values into bytes and back without touching a file. The encoders append numbers
 * and length-prefixed runs to a string, and the decoders take them in the same order through a
 * cursor that remembers any overrun, so both sides of a payload must change together.
 * record_reader walks the framed records, checks their checksums and hands out payloads for the
 * decoders. Its payloads are views into the file's bytes, which must outlive them.
 */
#include "host/journal/journal_format.h"

#include <zlib.h>

#include <cstring>

namespace vellumtide::host::journal {
namespace {

constexpr std::string_view kMagic{"VTJOURNL", 8};

// Continues from `crc`, so separate runs can be chained as if they were one; 0 starts a new
// checksum.
std::uint32_t checksum(std::uint32_t crc, std::string_view bytes) {
  // zlib takes lengths as uInt: feed a big text in pieces.
  while (!bytes.empty()) {
    auto piece = std::min<std::size_t>(bytes.size(), std::size_t{1} << 30);
    crc = static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece)));
    bytes.remove_prefix(piece);
  }
  return crc;
}

// Writes the lowest byte first whatever the machine's own order: a 32-bit 258 becomes 02 01 00 00.
template <class Int>
void put(std::string& out, Int value) {
  for (std::size_t i = 0; i < sizeof(Int); ++i) out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}
void put_bytes(std::string& out, std::string_view bytes) {
  put<std::uint64_t>(out, bytes.size());
  out.append(bytes);
}

// Reads numbers and byte runs from a payload; any read past its end spoils it.
class cursor {
 public:
  explicit cursor(std::string_view bytes) : bytes_(bytes) {}
  template <class Int>
  Int take() {
    // A short read gives 0 and marks the cursor for good, so a decoder can take its fields without
    // checks in between and ask whole() once at the end.
    if (bytes_.size() < sizeof(Int)) {
      ok_ = false;
      return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Int); ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes_[i])} << (8 * i);
    bytes_.remove_prefix(sizeof(Int));
    return static_cast<Int>(value);
  }
  std::string_view take_bytes() {
    auto n = take<std::uint64_t>();
    // The length is compared with what is left before anything is cut, so a damaged one cannot
    // reach past the payload.
    if (!ok_ || n > bytes_.size()) {
      ok_ = false;
      return {};
    }
    auto run = bytes_.substr(0, n);
    bytes_.remove_prefix(n);
    return run;
  }
  // Every byte read and nothing read past the end.
  bool whole() const { return ok_ && bytes_.empty(); }

 private:
  std::string_view bytes_;
  bool ok_ = true;
};

// Chaining gives the same value as one run over both parts, without copying a big payload next to
// its frame.
std::uint32_t record_checksum(std::string_view type_and_length, std::string_view payload) {
  return checksum(checksum(0, type_and_length), payload);
}

}  // namespace

std::string file_header(file_kind kind) {
  std::string out(kMagic);
  put<std::uint32_t>(out, kFormatVersion);
  put<std::uint32_t>(out, static_cast<std::uint32_t>(kind));
  // The argument is computed before put appends, so the checksum covers the 16 bytes so far: 8 of
  // magic, 4 of version, 4 of kind. With its own 4 bytes the header reaches kFileHeaderBytes, 20.
  put<std::uint32_t>(out, checksum(0, out));
  return out;
}

header_fault check_file_header(std::string_view bytes, file_kind kind) {
  if (bytes.size() < kFileHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) return header_fault::not_a_journal;
  cursor c(bytes.substr(kMagic.size(), kFileHeaderBytes - kMagic.size()));
  auto version = c.take<std::uint32_t>();
  auto stored_kind = c.take<std::uint32_t>();
  auto crc = c.take<std::uint32_t>();
  // Checked before the version, so a damaged version field is reported as corrupt and not mistaken
  // for a newer format.
  if (crc != checksum(0, bytes.substr(0, kFileHeaderBytes - 4))) return header_fault::corrupt;
  if (version > kFormatVersion) return header_fault::newer_format;
  if (version != kFormatVersion) return header_fault::corrupt;
  if (stored_kind != static_cast<std::uint32_t>(kind)) return header_fault::wrong_kind;
  return header_fault::none;
}

std::string record(record_type type, std::string_view payload) { return record_header(type, payload).append(payload); }

std::string record_header(record_type type, std::string_view payload) {
  // Four bytes held open for the checksum, which can be computed only once type and length stand
  // behind them; they are filled in below.
  std::string frame(4, '\0');
  frame.push_back(static_cast<char>(type));
  put<std::uint64_t>(frame, payload.size());
  auto crc = record_checksum(std::string_view(frame).substr(4), payload);
  for (std::size_t i = 0; i < 4; ++i) frame[i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return frame;
}

std::string generation_payload(const generation_start& start) {
  std::string out;
  put<std::uint64_t>(out, start.generation);
  put<std::uint64_t>(out, start.version);
  return out;
}

// The stamp's fields are written even when there is none, as zeros behind a 0 flag, so the part
// after the path is a fixed 17 bytes. A 7-byte path gives 8 + 7 + 17 = 32 bytes.
std::string origin_payload(const text_origin& origin) {
  std::string out;
  put_bytes(out, origin.path);
  put<std::uint8_t>(out, origin.stamp ? 1 : 0);
  put<std::int64_t>(out, origin.stamp ? origin.stamp->modified_ns : 0);
  put<std::uint64_t>(out, origin.stamp ? origin.stamp->size : 0);
  return out;
}

// One change that inserts "abc" takes 20 bytes for versions and count, 24 for offset, removed and
// text length, and 3 for the text: 47. The count is stored in 32 bits, so `changes` must have
// fewer than 2^32 entries.
std::string edit_payload(text_version base, text_version next, std::span<const text_delta> changes) {
  std::string out;
  put<std::uint64_t>(out, base);
  put<std::uint64_t>(out, next);
  put<std::uint32_t>(out, static_cast<std::uint32_t>(changes.size()));
  for (const auto& change : changes) {
    put<std::uint64_t>(out, change.offset);
    put<std::uint64_t>(out, change.removed);
    put_bytes(out, change.inserted);
  }
  return out;
}

std::optional<generation_start> decode_generation(std::string_view payload) {
  cursor c(payload);
  // Braces evaluate their items left to right, which makes generation the first number read;
  // function arguments would have no such order.
  generation_start start{c.take<std::uint64_t>(), c.take<std::uint64_t>()};
  if (!c.whole()) return std::nullopt;
  return start;
}

std::optional<text_origin> decode_origin(std::string_view payload) {
  cursor c(payload);
  text_origin origin{std::string(c.take_bytes()), std::nullopt};
  auto has_stamp = c.take<std::uint8_t>();
  file_stamp stamp{c.take<std::int64_t>(), c.take<std::uint64_t>()};
  // Besides short or overlong payloads, this refuses a flag other than 0 or 1, which
  // origin_payload does not write.
  if (!c.whole() || has_stamp > 1) return std::nullopt;
  if (has_stamp == 1) origin.stamp = stamp;
  return origin;
}

std::optional<text_edit> decode_edit(std::string_view payload) {
  cursor c(payload);
  text_edit edit;
  edit.base = c.take<std::uint64_t>();
  edit.next = c.take<std::uint64_t>();
  auto count = c.take<std::uint32_t>();
  // Each change takes at least 24 bytes: a count beyond that is a lie, not a reservation.
  if (count > payload.size() / 24) return std::nullopt;
  edit.changes.reserve(count);
  // If the payload runs out midway, the remaining takes yield zeros or empty text, and the whole()
  // check after the loop rejects the edit.
  for (std::uint32_t i = 0; i < count; ++i) {
    text_delta change;
    change.offset = c.take<std::uint64_t>();
    change.removed = c.take<std::uint64_t>();
    change.inserted = std::string(c.take_bytes());
    edit.changes.push_back(std::move(change));
  }
  if (!c.whole()) return std::nullopt;
  return edit;
}

// A fault is final: later calls return nothing. The position moves only past a verified record, so
// offset() then marks the end of the last whole one.
std::optional<framed_record> record_reader::next() {
  if (fault_ != record_fault::none) return std::nullopt;
  // The position starts at 20 even if the file is shorter; without the clamp substr would throw.
  // Such a file simply reads as ended.
  auto rest = bytes_.substr(std::min(at_, bytes_.size()));
  if (rest.empty()) {
    fault_ = record_fault::end;
    return std::nullopt;
  }
  if (rest.size() < kRecordHeaderBytes) {
    fault_ = record_fault::torn;
    return std::nullopt;
  }
  cursor c(rest.substr(0, kRecordHeaderBytes));
  auto crc = c.take<std::uint32_t>();
  auto type = c.take<std::uint8_t>();
  auto length = c.take<std::uint64_t>();
  // Subtracting is sound because the frame is known to be present, while adding 13 to a huge
  // stored length could wrap. A length of 100 with 60 bytes left is torn, even if the length
  // itself was damaged.
  if (length > rest.size() - kRecordHeaderBytes) {
    fault_ = record_fault::torn;
    return std::nullopt;
  }
  auto payload = rest.substr(kRecordHeaderBytes, length);
  // Skips the 4 stored checksum bytes and covers the 9 of type and length, matching record_header.
  if (crc != record_checksum(rest.substr(4, kRecordHeaderBytes - 4), payload)) {
    fault_ = record_fault::corrupt;
    return std::nullopt;
  }
  at_ += kRecordHeaderBytes + length;
  // The type number is not checked against record_type's values, so the caller must expect unknown
  // ones.
  return framed_record{static_cast<record_type>(type), payload, at_};
}

}  // namespace vellumtide::host::journal
