/*
 * Formats a millisecond count as UTC text. iso_timestamp splits it into whole days and the time
 * within the day, civil_from_days turns the days into a date, and the two are printed together.
 */
#include "engine/text/iso_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace vellumtide::text {
namespace {

// Rounds down where C++ division cuts toward zero: -1 by 86,400,000 gives -1, not 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct civil_date {
  std::int64_t year;
  int month;
  int day;
};

// Proleptic Gregorian date of a day count from 1970-01-01 (Howard Hinnant's civil_from_days).
civil_date civil_from_days(std::int64_t days) {
  // Counts from 0000-03-01 instead, so that a leap day is the last day of its year. Day 0 becomes
  // 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, which is January 1, 1970.
  days += 719468;
  const std::int64_t era = floor_div(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the year that began the March before, so they add one.
  return {yoe + era * 400 + (month <= 2), month, day};
}

}  // namespace

std::optional<std::string> iso_timestamp(double ms) {
  if (!std::isfinite(ms) || std::fabs(ms) > kMaxTimeMs) return std::nullopt;
  const auto instant = static_cast<std::int64_t>(std::trunc(ms));
  constexpr std::int64_t kDayMs = 86'400'000;
  const std::int64_t days = floor_div(instant, kDayMs);
  // Never negative: for -1 ms, days is -1 and this is 86,399,999, the last millisecond of 1969.
  const std::int64_t in_day = instant - days * kDayMs;
  const civil_date date = civil_from_days(days);
  char year[16];
  if (date.year >= 0 && date.year <= 9999) {
    std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(date.year));
  } else {
    std::snprintf(year, sizeof year, "%c%06lld", date.year < 0 ? '-' : '+',
                  static_cast<long long>(date.year < 0 ? -date.year : date.year));
  }
  char out[64];
  std::snprintf(out, sizeof out, "%s-%02d-%02dT%02d:%02d:%02d.%03dZ", year, date.month, date.day,
                static_cast<int>(in_day / 3'600'000), static_cast<int>(in_day / 60'000 % 60),
                static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day % 1000));
  return std::string(out);
}

}  // namespace vellumtide::text
