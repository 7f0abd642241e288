/*
 * Hands a command's failure reason, or a stock text for a null or empty one, to the host's failure
 * mark, and prints it only when an explicit report is not taken.
 */
#include "pwsdk/ed/ed_failure.h"

#include <string>

#include "pwsdk/db/rb_chain.h"
#include "win/command_failure.h"
#include "win/console.h"

int pwedCommandFailed(const wchar_t* reason) {
  const std::wstring text = reason && *reason ? reason : L"the command failed.";
  if (!pwin::markCommandFailed(text, pwin::FailureSource::kExplicit))
    pwin::Console::instance().writeLine(L"*** " + text);
  return RTNORM;
}

int pwedCommandFailedAsShown(const wchar_t* reason) {
  pwin::markCommandFailed(reason && *reason ? reason : L"the command failed.", pwin::FailureSource::kShown);
  return RTNORM;
}
