/*
 * Decides whether a file of a given size fits in memory. The system's figure is read from
 * /proc/meminfo and parsed apart from the reading, so the parser works on any text. The size check
 * takes that figure as an argument and puts both numbers in its message.
 */
#include "host/commands/memory_room.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace vellumtide::host {
namespace {

// "1.1 GB (1073741824 bytes)": decimal units, as file managers show sizes.
std::string size_text(std::uint64_t bytes) {
  static constexpr const char* kUnits[] = {"bytes", "kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  // 1500000 is divided twice and shows as "1.5 MB (1500000 bytes)"; past TB the number just keeps
  // growing.
  while (value >= 1000 && unit < 4) {
    value /= 1000;
    ++unit;
  }
  char shown[32];
  if (unit == 0) {
    std::snprintf(shown, sizeof shown, "%llu bytes", static_cast<unsigned long long>(bytes));
    return shown;
  }
  std::snprintf(shown, sizeof shown, "%.1f %s", value, kUnits[unit]);
  return std::string(shown) + " (" + std::to_string(bytes) + " bytes)";
}

}  // namespace

std::optional<std::uint64_t> available_memory_of(std::string_view meminfo) {
  constexpr std::string_view kName = "MemAvailable:";
  auto at = meminfo.find(kName);
  // The name must start a line, and only its first occurrence is looked at.
  if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) return std::nullopt;
  auto rest = meminfo.substr(at + kName.size());
  auto digits = rest.find_first_not_of(' ');
  if (digits == std::string_view::npos) return std::nullopt;
  std::uint64_t kib = 0;
  auto [end, failure] = std::from_chars(rest.data() + digits, rest.data() + rest.size(), kib);
  // A number too large for 64 bits fails here, and the unit must follow, since the factor below
  // holds only for it.
  if (failure != std::errc{} || !std::string_view(end, rest.data() + rest.size()).starts_with(" kB")) return std::nullopt;
  return kib * 1024;
}

std::optional<std::uint64_t> available_memory() {
  std::ifstream in("/proc/meminfo");
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return available_memory_of(text);
}

std::optional<std::string> refusal_for_memory(std::uint64_t size, std::uint64_t available) {
  // Dividing what is available cannot overflow, as multiplying the size could: with 10 bytes
  // available, 3 pass and 4 are refused.
  if (size <= available / kMemoryPerFileByte) return std::nullopt;
  return "This file is too large to open with the memory available: it is " + size_text(size) +
         ", opening it needs about " + std::to_string(kMemoryPerFileByte) + " times that, and " +
         size_text(available) + " is available.";
}

}  // namespace vellumtide::host
