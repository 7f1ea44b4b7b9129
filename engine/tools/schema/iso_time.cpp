/*
 * Formats a count of milliseconds from the epoch as UTC text. The count is split into whole days
 * and a remainder that is never negative, the days become a calendar date, and the remainder gives
 * the time of day.
 */
#include "engine/tools/schema/iso_time.h"

#include <cstdio>

namespace vellumtide::tools::schema {
namespace {

// Rounds down where `/` rounds toward zero: -1 ms falls in day -1, leaving 86399999 ms, which is
// 23:59:59.999.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Proleptic Gregorian date of a day count from 1970-01-01 (Howard Hinnant's algorithm).
void civil_from_days(std::int64_t days, std::int64_t& year, int& month, int& day) {
  // Counts from 0000-03-01 instead, so that a leap day ends its year; 146097 days make one
  // 400-year era. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1 January 1970.
  days += 719468;
  const std::int64_t era = floor_div(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2);
}

}  // namespace

std::optional<std::string> iso_timestamp(std::int64_t ms) {
  // The bound is 100 million days either way, which keeps the year within six digits.
  if (ms > kMaxTimeMs || ms < -kMaxTimeMs) return std::nullopt;
  constexpr std::int64_t kDayMs = 86'400'000;
  const std::int64_t days = floor_div(ms, kDayMs);
  const std::int64_t in_day = ms - days * kDayMs;
  std::int64_t year;
  int month, day;
  civil_from_days(days, year, month, day);
  char year_text[16];
  if (year >= 0 && year <= 9999) {
    std::snprintf(year_text, sizeof year_text, "%04lld", static_cast<long long>(year));
  } else {
    std::snprintf(year_text, sizeof year_text, "%c%06lld", year < 0 ? '-' : '+',
                  static_cast<long long>(year < 0 ? -year : year));
  }
  char out[64];
  std::snprintf(out, sizeof out, "%s-%02d-%02dT%02d:%02d:%02d.%03dZ", year_text, month, day,
                static_cast<int>(in_day / 3'600'000), static_cast<int>(in_day / 60'000 % 60),
                static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day % 1000));
  return std::string(out);
}

}  // namespace vellumtide::tools::schema
