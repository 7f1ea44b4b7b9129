/*
 * Splits an instant into whole days and the milliseconds within the day, turns the day count into
 * a calendar date with integer arithmetic alone, and prints the two together.
 */
#include "engine/tools/jwt/iso_timestamp.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace vellumtide::tools {
namespace {

struct civil_date {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to the proleptic Gregorian date (H. Hinnant's civil_from_days).
civil_date civil_from_days(std::int64_t z) {
  // Counts from 0000-03-01 instead, so that a leap day comes last in its counted year. 1970-01-01
  // becomes 719468, giving era 4, doe 135080, yoe 369, doy 306 and mp 10.
  z += 719468;
  // Rounds down for negative z as well, which keeps doe within 0..146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a counted year that began in March, so their calendar year is one
  // higher.
  const std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

}  // namespace

std::optional<std::string> iso_timestamp(double ms) {
  // Must come before the cast, since converting NaN or a double too large for the integer type is
  // undefined.
  if (!std::isfinite(ms) || std::fabs(ms) > kMaxInstantMs) return std::nullopt;
  const auto instant = static_cast<std::int64_t>(std::trunc(ms));
  constexpr std::int64_t kMsPerDay = 86400000;
  std::int64_t days = instant / kMsPerDay;
  std::int64_t in_day = instant % kMsPerDay;
  // Division cuts toward zero: -1 ms gives day 0 and -1, corrected to day -1 and 86399999, which
  // prints as 1969-12-31T23:59:59.999Z.
  if (in_day < 0) {
    in_day += kMsPerDay;
    --days;
  }
  const civil_date date = civil_from_days(days);
  char year[16];
  if (date.year >= 0 && date.year <= 9999) {
    std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(date.year));
  } else {
    std::snprintf(year, sizeof year, "%c%06lld", date.year < 0 ? '-' : '+',
                  static_cast<long long>(date.year < 0 ? -date.year : date.year));
  }
  char out[48];
  std::snprintf(out, sizeof out, "%s-%02u-%02uT%02d:%02d:%02d.%03dZ", year, date.month, date.day,
                static_cast<int>(in_day / 3600000), static_cast<int>(in_day / 60000 % 60),
                static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day % 1000));
  return std::string(out);
}

}  // namespace vellumtide::tools
