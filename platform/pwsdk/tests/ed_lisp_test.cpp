// Functions for the scripting language: definition, arguments, values, failures.
#include <gtest/gtest.h>

#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace {

// describe() refills this on a call and the tests read it after the line has run, so it holds the
// arguments of the latest call.
std::wstring g_args;

// Describes its arguments and answers how many there were.
int describe() {
  g_args.clear();
  int n = 0;
  // The arguments arrive as a linked list. The loop header counts the nodes while the body appends
  // the printed form and a semicolon, so a call without arguments leaves an empty text and answers
  // 0.
  for (const resbuf* rb = pwedGetArgs(); rb; rb = rb->rbnext, ++n) g_args += pwhost::lispText(rb) + L";";
  return pwedRetInt(n);
}

// The text given to pwdbFail is what the error line shows. With RTERROR alone, as in
// silentFailure(), the line falls back to the function's name.
int failing() {
  pwdbFail(L"First argument should be an entity name.");
  return RTERROR;
}

int silentFailure() { return RTERROR; }

int point() {
  const double p[3] = {1, 2.5, 0};
  return pwedRetPoint(p);
}

// The tests also call these in other letter cases, such as "silent", and the error line still
// shows the spelling given here.
const PwsSymbolEntry kTable[] = {
    PWSSYMBOL(L"Describe", describe, false, -1),
    PWSSYMBOL(L"Failing", failing, true, 40),
    PWSSYMBOL(L"Silent", silentFailure, false, -1),
    PWSSYMBOL(L"Point", point, false, -1),
};

class Lisp : public ::testing::Test {
 protected:
  void SetUp() override {
    m_db = std::make_unique<PwDbDatabase>();
    pwdbHostApplicationServices()->setWorkingDatabase(m_db.get());
    ASSERT_EQ(pwedDefineSymbols(kTable), 4);
  }
  void TearDown() override {
    // Definitions would outlive the test, so they go here. The working database is unset before
    // the fixture's member frees it.
    pwhost::removeLispFunctionsOf(nullptr);
    pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  std::unique_ptr<PwDbDatabase> m_db;
};

TEST_F(Lisp, ArgumentsArriveTypedAndValuesPrintAsTheLanguagePrintsThem) {
  auto* line = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0));
  PwDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(pwdbOpenObject(space, m_db->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
  PwDbObjectId id;
  space->appendPwDbEntity(id, line);
  line->close();
  space->close();
  const std::wstring h = id.handle().text();

  pwin::TranscriptCapture capture;
  std::wstring problem;
  // Twelve arguments arrive. -40000 lies outside the 16-bit range, the quoted lists become points
  // of reals, the inner calls are evaluated first, and a handle that names nothing gives nil.
  ASSERT_TRUE(pwhost::evaluateLispLine(L"(describe 1 -40000 2.5 \"a \\\"b\\\"\" nil T '(1 2) '(1 2 3) (entlast) (handent \"" +
                                           h + L"\") (handent \"FFFF\") (point))",
                                       problem))
      << WideToUtf8(problem);
  EXPECT_EQ(g_args, L"1;-40000;2.5;\"a \\\"b\\\"\";nil;T;(1.0 2.0);(1.0 2.0 3.0);<Entity name: " + h +
                        L">;<Entity name: " + h + L">;nil;(1.0 2.5 0.0);");
  EXPECT_EQ(capture.text(), L"12\n");
}

TEST_F(Lisp, FailuresPrintAnErrorLineAndLinesThatDoNotReadAreRefused) {
  pwin::TranscriptCapture capture;
  std::wstring problem;
  // True means that the line was read and run, even where the called function failed. False with a
  // problem text is for lines that are refused.
  EXPECT_TRUE(pwhost::evaluateLispLine(L"(Failing)", problem));
  EXPECT_TRUE(pwhost::evaluateLispLine(L"(silent 1)", problem));
  EXPECT_TRUE(pwhost::evaluateLispLine(L"(describe (silent))", problem)) << "the inner failure ends the line";
  EXPECT_EQ(capture.text(), L"; error: First argument should be an entity name.\n; error: Silent failed\n"
                            L"; error: Silent failed\n");
  struct Case {
    const wchar_t* line;
    const wchar_t* problem;
  } cases[] = {
      {L"(nosuch 1)", L"no function definition: nosuch"},
      {L"(describe 1", L"a parenthesis is not closed"},
      {L"(describe \"open)", L"a text is not closed"},
      {L"(describe '(1 x))", L"a quoted list holds numbers only (a point)"},
      {L"(describe '(1))", L"a point has two or three coordinates"},
      {L"(describe abc)", L"unknown value abc"},
      {L"(describe) (describe)", L"one expression per line"},
      {L"()", L"a call needs a function name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.line));
    problem.clear();
    EXPECT_FALSE(pwhost::evaluateLispLine(c.line, problem));
    EXPECT_EQ(problem, c.problem);
  }
  EXPECT_EQ(pwedGetFunCode(), -1);
  EXPECT_EQ(pwedGetArgs(), nullptr);
  EXPECT_EQ(pwedRetNil(), RTERROR) << "no value outside a call";
}

TEST_F(Lisp, ANameIsDefinedOnceAndGoesWithItsModule) {
  // Capitals name the same function, and its code becomes 99. pwedUndef must be given that code,
  // so 98 is refused below.
  EXPECT_EQ(pwedDefun(L"DESCRIBE", 99), RTNORM) << "the same module may define it again";
  EXPECT_EQ(pwedUndef(L"describe", 98), RTERROR);
  EXPECT_EQ(pwedUndef(L"describe", 99), RTNORM);
  std::wstring problem;
  EXPECT_FALSE(pwhost::evaluateLispLine(L"(describe)", problem));
  // SetUp defined four and Describe is already gone, which leaves three.
  EXPECT_EQ(pwhost::removeLispFunctionsOf(nullptr), 3);
  EXPECT_FALSE(pwhost::evaluateLispLine(L"(point)", problem));
}

}  // namespace
