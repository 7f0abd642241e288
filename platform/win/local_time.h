// Local and system time.
//
// A run can be given a fixed clock, so that reports and transcripts are the same on
// every run: the environment variable VELM_LOCAL_TIME ("2024-05-17 08:30:00", a "T"
// may stand for the blank) or setFixedLocalTime. The fixed time is the local time;
// GetSystemTime then gives the same value.
#pragma once

#include <optional>

#include "win/wintypes.h"

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;      // 1 to 12
  WORD wDayOfWeek = 0;  // 0 = Sunday
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);

namespace pwin {

// nullopt: the real clock again (VELM_LOCAL_TIME still applies).
void setFixedLocalTime(std::optional<SYSTEMTIME> time);
// Reads "YYYY-MM-DD HH:MM:SS" (or with "T"); nullopt for anything else.
std::optional<SYSTEMTIME> parseLocalTime(const char* text);

}  // namespace pwin
