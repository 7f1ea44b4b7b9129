#include "host/commands/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "host/commands/system_error.h"

namespace vellumtide::host {
namespace {

// The mappings the SIGBUS handler may mend; a slot is free while `end` is 0. A handler may
// only read atomics, so the table is fixed.
struct mapping_slot {
  std::atomic<std::uintptr_t> begin = 0;
  std::atomic<std::uintptr_t> end = 0;
};
std::array<mapping_slot, 64> slots;
std::mutex claiming;
std::uintptr_t page_size = 0;
struct sigaction earlier_handler {};

// A page of a mapped file read past the file's end becomes a page of zeros; any other SIGBUS
// goes where it went before.
void on_bus_error(int signal, siginfo_t* info, void* context) {
  auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (auto& slot : slots) {
    if (at < slot.begin.load() || at >= slot.end.load()) continue;
    void* page = reinterpret_cast<void*>(at & ~(page_size - 1));
    if (::mmap(page, page_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) break;
    return;  // the read is made again, now of zeros
  }
  if ((earlier_handler.sa_flags & SA_SIGINFO) != 0 && earlier_handler.sa_sigaction != nullptr) {
    return earlier_handler.sa_sigaction(signal, info, context);
  }
  if (earlier_handler.sa_handler != SIG_DFL && earlier_handler.sa_handler != SIG_IGN && earlier_handler.sa_handler != nullptr) {
    return earlier_handler.sa_handler(signal);
  }
  ::sigaction(signal, &earlier_handler, nullptr);
  if (info->si_code <= 0) ::raise(signal);  // sent, not a fault that recurs on return
}

void install_handler_once() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &earlier_handler);
  });
}

}  // namespace

result<std::shared_ptr<const mapped_file>> mapped_file::map(int fd, std::size_t size) {
  install_handler_once();
  std::lock_guard lock(claiming);
  std::size_t slot = 0;
  while (slot < slots.size() && slots[slot].end.load() != 0) ++slot;
  if (slot == slots.size()) return error{error_kind::out_of_memory, "Too many files are mapped at once.", std::nullopt};
  file_descriptor own(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (!own.valid()) return error{error_kind::invalid_input, system_error_text(errno), std::nullopt};
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) return error{error_kind::invalid_input, system_error_text(errno), std::nullopt};
  auto begin = reinterpret_cast<std::uintptr_t>(data);
  slots[slot].begin = begin;
  slots[slot].end = begin + size;
  return std::shared_ptr<const mapped_file>(new mapped_file(static_cast<const char*>(data), size, slot, std::move(own)));
}

mapped_file::~mapped_file() {
  {
    std::lock_guard lock(claiming);
    slots[slot_].begin = 0;
    slots[slot_].end = 0;
  }
  ::munmap(const_cast<char*>(data_), size_);
}

void mapped_file::release(std::size_t from, std::size_t to) const {
  auto begin = (reinterpret_cast<std::uintptr_t>(data_) + std::min(from, size_)) & ~(page_size - 1);
  auto end = (reinterpret_cast<std::uintptr_t>(data_) + std::min(to, size_) + page_size - 1) & ~(page_size - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

std::string_view mapped_file::read(std::size_t from, std::size_t to, std::string& buffer) const {
  from = std::min(from, size_);
  buffer.resize(std::min(to, size_) - from);
  std::size_t got = 0;
  while (got < buffer.size()) {
    auto n = ::pread(fd_.get(), buffer.data() + got, buffer.size() - got, static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // shortened meanwhile, or unreadable: what was read
    got += static_cast<std::size_t>(n);
  }
  return std::string_view(buffer).substr(0, got);
}

void mapped_file::bring_in(std::size_t from, std::size_t to) const {
  auto begin = reinterpret_cast<std::uintptr_t>(data_) + std::min(from, size_);
  auto end = reinterpret_cast<std::uintptr_t>(data_) + std::min(to, size_);
  begin &= ~(page_size - 1);
  // Older systems know no such advice: their readers then take the pages one by one.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ);
}

}  // namespace vellumtide::host
