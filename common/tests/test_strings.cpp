// The test program's own string table: numbers 0 to 63 only (blocks 1 to 4), with the
// border cases of the message table and a long command name.
#include "common/tests/test_strings.h"

#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

void addStrings(pwin::ResourceDirectory& d) {
  d.strings.push_back({1, L"Host nicht gefunden"});
  d.strings.push_back({6, L"Zeile %d in %s"});
  d.strings.push_back({9, L""});   // empty, with a built-in text
  d.strings.push_back({11, L""});  // empty, without one
  d.strings.push_back({reb::testing::kString255, std::wstring(255, L'x')});
  d.strings.push_back({reb::testing::kString300, std::wstring(300, L'y')});
  d.strings.push_back({reb::testing::kLongCommandName, std::wstring(40, L'A') + std::wstring(30, L'B')});
}

}  // namespace

PWIN_RESOURCES(addStrings)
