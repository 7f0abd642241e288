// What counts as the running command's failure, and which reason is kept.
#include "win/command_failure.h"

#include <gtest/gtest.h>

#include <vector>

using pwin::FailureSource;

namespace {

struct Mark {
  const wchar_t* reason;  // nullptr: a modal dialog ended
  // The default lets a dialog's end be written as {nullptr}; the source is not read for it.
  FailureSource source = FailureSource::kExplicit;
};

struct Case {
  const char* name;
  // Applied in this order; the order decides some of the results.
  std::vector<Mark> marks;
  const wchar_t* kept;  // nullptr: the command has not failed
};

}  // namespace

// A refusal replaces a failed write, an error line replaces a refusal, and the command's own first
// report stays against everything later. The end of a dialog drops a refusal but brings back the
// write before it: write, box, dialog end gives "write", so the write must be remembered while the
// box hides it.
TEST(CommandFailure, TheReasonKeptFollowsWhoSaidItAndWhatTheUserPutRight) {
  const Case cases[] = {
      {"nothing marked", {}, nullptr},
      {"a failed write", {{L"write", FailureSource::kFileWrite}}, L"write"},
      {"an error box after the write names it",
       {{L"write", FailureSource::kFileWrite}, {L"box", FailureSource::kRefusal}},
       L"box"},
      {"an error line over a box", {{L"box", FailureSource::kRefusal}, {L"line", FailureSource::kShown}}, L"line"},
      {"the command's own report over all",
       {{L"line", FailureSource::kShown}, {L"own", FailureSource::kExplicit}, {L"later", FailureSource::kExplicit}},
       L"own"},
      {"a refusal put right or given up in a dialog", {{L"box", FailureSource::kRefusal}, {nullptr}}, nullptr},
      {"a refusal after the dialog", {{nullptr}, {L"box", FailureSource::kRefusal}}, L"box"},
      {"the end of a dialog keeps a failed write",
       {{L"write", FailureSource::kFileWrite}, {L"box", FailureSource::kRefusal}, {nullptr}},
       L"write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pwin::setCommandRunning(true);
    for (const Mark& m : c.marks) {
      if (m.reason) {
        // True means the mark fell inside a command, not that its reason won: "later" is accepted
        // although "own" is kept.
        EXPECT_TRUE(pwin::markCommandFailed(m.reason, m.source));
      } else {
        pwin::settleRefusals();
      }
    }
    pwin::setCommandRunning(false);
    // Taken after the command has ended, so the failure must outlast the running state.
    const auto failure = pwin::takeCommandFailure();
    ASSERT_EQ(failure.has_value(), c.kept != nullptr);
    if (failure) {
      EXPECT_EQ(failure->reason, c.kept);
    }
    EXPECT_FALSE(pwin::takeCommandFailure().has_value()) << "taken once";
  }
  // Outside a command nothing is marked.
  EXPECT_FALSE(pwin::markCommandFailed(L"outside", FailureSource::kExplicit));
  EXPECT_FALSE(pwin::takeCommandFailure().has_value());
}
