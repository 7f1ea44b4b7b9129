#pragma once
// A big file's bytes mapped read-only in place of reading them: its pages come from the
// system's file cache as they are read and can be let go again, so a gigabyte opened for
// looking at costs the program only the pages in use.
//
// Another program may shorten the file while it is mapped. Reading a page past its new end
// would end the program (SIGBUS); instead, that page reads as zeros from then on and the
// mapping says it is no longer intact, so what was read from it is not written anywhere.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/result.h"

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
  // Lets the whole pages within bytes [from, to) go; read again, they come back from the file.
  void release(std::size_t from, std::size_t to) const;
  // False once a page was found cut off by the file shrinking.
  bool intact() const;
  // Reads the pages of bytes [from, to) in, so a page lost to a shortened file is found
  // before a system call is given it (which fails with "Bad address" instead); intact().
  bool read_in(std::size_t from, std::size_t to) const;

 private:
  mapped_file(const char* data, std::size_t size, std::size_t slot) : data_(data), size_(size), slot_(slot) {}
  const char* data_;
  std::size_t size_;
  std::size_t slot_;  // its place among the mappings the SIGBUS handler knows
};

}  // namespace vellumtide::host
