/*
 * Fills SYSTEMTIME values from a pinned time when there is one, otherwise from the system clock.
 * Both getters go through now(), which prefers the time held in fixedTime(), then text from the
 * environment read by parseLocalTime, and only then asks the clock. The pinned time is
 * process-wide state that stays until setFixedLocalTime replaces or clears it.
 */
#include "win/local_time.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::optional<SYSTEMTIME>& fixedTime() {
  static std::optional<SYSTEMTIME> t;
  return t;
}

// Day of the week of a date of the Gregorian calendar, 0 = Sunday.
WORD weekday(int year, int month, int day) {
  // Each entry shifts the sum by the weekdays of the months before. For 2024-05-17: 2024 + 506 -
  // 20 + 5 + 0 + 17 = 2532, and 2532 % 7 = 5, a Friday.
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so a leap day shifts only the dates after it.
  if (month < 3) year -= 1;
  return static_cast<WORD>((year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7);
}

std::optional<SYSTEMTIME> fixedOrEnvironment() {
  // The environment is read again on each call; a text that does not parse leaves the real clock
  // in use.
  if (fixedTime()) return fixedTime();
  return pwin::parseLocalTime(std::getenv("VELM_LOCAL_TIME"));
}

SYSTEMTIME fromTm(const std::tm& tm, int milliseconds) {
  SYSTEMTIME st;
  // std::tm counts years from 1900 and months from 0: 124 and 4 become 2024 and 5.
  st.wYear = static_cast<WORD>(tm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st.wDay = static_cast<WORD>(tm.tm_mday);
  st.wHour = static_cast<WORD>(tm.tm_hour);
  st.wMinute = static_cast<WORD>(tm.tm_min);
  st.wSecond = static_cast<WORD>(tm.tm_sec);
  st.wMilliseconds = static_cast<WORD>(milliseconds);
  return st;
}

void now(LPSYSTEMTIME time, bool local) {
  if (!time) return;
  if (auto fixed = fixedOrEnvironment()) {
    *time = *fixed;
    return;
  }
  // One reading gives both the seconds and the milliseconds, so the two belong to the same
  // instant.
  const auto clock = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch()).count() % 1000);
  std::tm tm{};
  if (local)
    localtime_r(&seconds, &tm);
  else
    gmtime_r(&seconds, &tm);
  *time = fromTm(tm, ms);
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) { now(time, true); }
void GetSystemTime(LPSYSTEMTIME time) { now(time, false); }

namespace pwin {

void setFixedLocalTime(std::optional<SYSTEMTIME> time) { fixedTime() = time; }

std::optional<SYSTEMTIME> parseLocalTime(const char* text) {
  // The exact length keeps the fixed-width reads below inside the text and refuses anything
  // trailing.
  if (!text || std::strlen(text) != 19) return std::nullopt;
  const char* p = text;
  // Moves p past the digits and the separator, so the calls must follow the order of the text. A
  // number that ends early, such as "5-" for two digits, is refused.
  auto field = [&](int digits, char after, int low, int high) -> std::optional<int> {
    int value = 0;
    const auto r = std::from_chars(p, p + digits, value);
    if (r.ec != std::errc() || r.ptr != p + digits || value < low || value > high) return std::nullopt;
    p += digits;
    if (after) {
      if (after == ' ' ? (*p != ' ' && *p != 'T') : *p != after) return std::nullopt;
      ++p;
    }
    return value;
  };
  const auto year = field(4, '-', 1601, 30827);
  const auto month = year ? field(2, '-', 1, 12) : std::nullopt;
  const auto day = month ? field(2, ' ', 1, 31) : std::nullopt;
  const auto hour = day ? field(2, ':', 0, 23) : std::nullopt;
  const auto minute = hour ? field(2, ':', 0, 59) : std::nullopt;
  const auto second = minute ? field(2, 0, 0, 59) : std::nullopt;
  if (!second) return std::nullopt;
  // February has 29 here; the leap test below then refuses 2023-02-29.
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
  if (*day > days[*month - 1] || (*month == 2 && *day == 29 && !leap)) return std::nullopt;
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(*year);
  st.wMonth = static_cast<WORD>(*month);
  st.wDay = static_cast<WORD>(*day);
  st.wHour = static_cast<WORD>(*hour);
  st.wMinute = static_cast<WORD>(*minute);
  st.wSecond = static_cast<WORD>(*second);
  st.wDayOfWeek = weekday(*year, *month, *day);
  return st;
}

}  // namespace pwin
