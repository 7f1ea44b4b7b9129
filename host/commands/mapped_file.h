#pragma once
// A big file's bytes mapped read-only in place of reading them: its pages come from the
// system's file cache as they are read and can be let go again, so a gigabyte opened for
// looking at costs the program only the pages in use.
//
// Another program may shorten the file while it is mapped. Reading a page past its new end
// would end the program (SIGBUS); instead, that page reads as zeros from then on. Reads into
// a buffer (`read`) see the file's new end, so a save of the text fails rather than write it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "host/commands/file_descriptor.h"

namespace vellumtide::host {

inline constexpr std::string_view kFileCutWhileOpen =
    "Another program shortened the file while it was open here, so part of its text is lost; nothing was written.";

class mapped_file {
 public:
  // The whole open file `fd` of `size` bytes (more than none).
  static result<std::shared_ptr<const mapped_file>> map(int fd, std::size_t size);
  ~mapped_file();
  mapped_file(const mapped_file&) = delete;
  mapped_file& operator=(const mapped_file&) = delete;

  std::string_view bytes() const { return {data_, size_}; }
  // Lets the pages holding bytes [from, to) go; read again, they come back from the file.
  void release(std::size_t from, std::size_t to) const;
  // Bytes [from, to) (fewer past the end) read into `buffer` instead of from the mapping:
  // several times faster for one pass over much of the file, and no pages stay in place.
  std::string_view read(std::size_t from, std::size_t to, std::string& buffer) const;
  // Asks the system to put the pages of bytes [from, to) in place now, so whoever reads them
  // next does not stop for each one.
  void bring_in(std::size_t from, std::size_t to) const;

 private:
  mapped_file(const char* data, std::size_t size, std::size_t slot, file_descriptor fd)
      : data_(data), size_(size), slot_(slot), fd_(std::move(fd)) {}
  const char* data_;
  std::size_t size_;
  std::size_t slot_;  // its place among the mappings the SIGBUS handler knows
  file_descriptor fd_;
};

}  // namespace vellumtide::host
