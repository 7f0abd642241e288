// pwhost: the CAD host that loads the system's plug-ins and runs a script or the terminal.
#include <cstdio>
#include <string>
#include <vector>

#include "host/host_session.h"
#include "mfc/cstring.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const auto& a : arguments) {
    if (a == "--help" || a == "-h") {
      std::fputs(WideToUtf8(pwhost::usageText()).c_str(), stdout);
      return pwhost::kExitOk;
    }
  }
  std::wstring error;
  const auto options = pwhost::parseArguments(arguments, error);
  if (!options) {
    std::fprintf(stderr, "pwhost: %s\n%s", WideToUtf8(error).c_str(), WideToUtf8(pwhost::usageText()).c_str());
    return pwhost::kExitStartFailed;
  }
  return pwhost::runHost(*options);
}
