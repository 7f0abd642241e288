/*
 * Formats the variadic arguments into one CString and passes the finished text to the console in a
 * single write.
 */
#include "pwsdk/ed/ut_printf.h"

#include <cstdarg>

#include "mfc/cstring.h"
#include "pwsdk/db/rb_chain.h"
#include "win/console.h"

int pwutPrintf(const wchar_t* format, ...) {
  if (format == nullptr) return RTNORM;
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  pwin::Console::instance().write(text.view());
  return RTNORM;
}
