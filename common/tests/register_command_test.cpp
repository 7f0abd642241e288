// The helper that adds one command: the local name from the module's own string table.
#include "common/plugin/register_command.h"

#include <gtest/gtest.h>

#include <string>

#include "pwsdk/editor.h"
#include "common/tests/test_strings.h"

namespace {

void body() {}
void neighbourBody() {}

}  // namespace

TEST(RegisterCommand, TakesTheLocalNameFromTheModulesOwnStringTable) {
  struct Case {
    const wchar_t* global;
    const wchar_t* local;
    int stringNumber;
    std::wstring expected;
  } cases[] = {
      {L"TESTREGPLAIN", L"lokal", -1, L"lokal"},
      {L"TESTREGTABLE", L"lokal2", static_cast<int>(reb::testing::kLongCommandName),
       std::wstring(40, L'A') + std::wstring(23, L'B')},
      {L"TESTREGMISSING", L"lokal3", static_cast<int>(reb::testing::kMissingString), L"lokal3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stringNumber);
    EXPECT_TRUE(reb::registerCommand(L"RTEST", c.global, c.local, 3, body, c.stringNumber));
    const PwEdCommand* command = pwedCommandStack()->lookupGlobalCmd(c.global);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->localName(), c.expected);
    EXPECT_EQ(command->commandFlags(), 3);
  }
  // A name in use is refused and the first command stays.
  EXPECT_FALSE(reb::registerCommand(L"RTEST2", L"TESTREGPLAIN", L"anders", 0, neighbourBody, -1));
  EXPECT_EQ(pwedCommandStack()->lookupGlobalCmd(L"TESTREGPLAIN")->functionAddr(), &body);
  pwedCommandStack()->removeGroup(L"RTEST");
}
