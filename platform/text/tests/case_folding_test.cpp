/*
 * Checks the folding functions against tables of expected results, first for single characters
 * under more than one C locale, then for whole texts that are compared in both directions and
 * folded. The character test changes the process's locale while it runs and puts it back at the
 * end.
 */
#include "text/case_folding.h"

#include <gtest/gtest.h>

#include <clocale>

// Expected mappings from an independent reader of the Unicode character database, with
// the header's two exceptions (nothing folds into ASCII, Latin-1 stays Latin-1).
TEST(CaseFolding, LettersOfEuropeanScriptsFoldWithoutALocale) {
  // Both expected values are given because a character can differ from each of them: title-case
  // 0x1C5 goes up to 0x1C4 and down to 0x1C6.
  struct Case {
    const char* what;
    wchar_t ch, upper, lower;
  } cases[] = {
      {"ASCII", L'a', L'A', L'a'},
      {"umlaut", 0xE4, 0xC4, 0xE4},
      {"capital umlaut", 0xD6, 0xD6, 0xF6},
      {"sharp s has no capital of its own", 0xDF, 0xDF, 0xDF},
      {"capital sharp s folds down", 0x1E9E, 0x1E9E, 0xDF},
      {"y with diaeresis stays in Latin-1", 0xFF, 0xFF, 0xFF},
      {"its capital folds down into Latin-1", 0x178, 0x178, 0xFF},
      {"micro sign stays in Latin-1", 0xB5, 0xB5, 0xB5},
      {"division sign", 0xF7, 0xF7, 0xF7},
      {"Polish l with stroke", 0x142, 0x141, 0x142},
      {"Turkish s with cedilla", 0x15F, 0x15E, 0x15F},
      {"Romanian s with comma", 0x219, 0x218, 0x219},
      {"Czech capital c with caron", 0x10C, 0x10C, 0x10D},
      {"dotless i does not fold into ASCII", 0x131, 0x131, 0x131},
      {"long s does not fold into ASCII", 0x17F, 0x17F, 0x17F},
      {"Kelvin sign does not fold into ASCII", 0x212A, 0x212A, 0x212A},
      {"Greek sigma", 0x3C3, 0x3A3, 0x3C3},
      {"Greek final sigma", 0x3C2, 0x3A3, 0x3C2},
      {"Cyrillic zhe", 0x436, 0x416, 0x436},
      {"Cyrillic io", 0x401, 0x401, 0x451},
      {"Vietnamese e with circumflex and acute", 0x1EBF, 0x1EBE, 0x1EBF},
      {"title-case dz with caron", 0x1C5, 0x1C4, 0x1C6},
      {"full-width a", 0xFF41, 0xFF21, 0xFF41},
      {"CJK ideograph", 0x4E2D, 0x4E2D, 0x4E2D},
      {"digit", L'7', L'7', L'7'},
  };
  // Whatever the locale says: the C library's folding changes with it.
  const char* before = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string restore = before ? before : "C";
  for (const char* locale : {"C", "C.UTF-8"}) {
    // A null result means the system does not have this locale, and the locale in force is
    // unchanged, so the round is skipped.
    if (std::setlocale(LC_CTYPE, locale) == nullptr) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << locale << ": " << c.what);
      // Compared as numbers so that a failure prints the codes.
      EXPECT_EQ(static_cast<unsigned>(FoldUpper(c.ch)), static_cast<unsigned>(c.upper));
      EXPECT_EQ(static_cast<unsigned>(FoldLower(c.ch)), static_cast<unsigned>(c.lower));
    }
  }
  // Reached even after failed checks, since EXPECT_EQ does not leave the test.
  std::setlocale(LC_CTYPE, restore.c_str());
}

// The sharp s is one character and is not expanded to two: in the last row 0xDF meets a folded s,
// 0x73, at the fifth place and sorts after it, giving 1.
TEST(CaseFolding, TextsCompareAndFoldAsTheirCharacters) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  } cases[] = {
      {L"SOFTWARE", L"software", 0},
      {L"Höhe", L"HÖHE", 0},
      {L"c:\\users\\jürgen\\zarn", L"C:\\USERS\\JÜRGEN\\ZARN", 0},
      {L"Łódź", L"ŁÓDŹ", 0},
      {L"msg", L"msg ", -1},
      {L"b", L"A", 1},
      {L"", L"", 0},
      {L"Straße", L"STRASSE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    EXPECT_EQ(CompareTextNoCase(c.a, c.b), c.expected);
    // Swapping the texts must flip the sign, which also covers the shorter text standing second.
    EXPECT_EQ(CompareTextNoCase(c.b, c.a), -c.expected);
    EXPECT_EQ(EqualNoCase(c.a, c.b), c.expected == 0);
  }
  EXPECT_EQ(FoldedUpper(L"c:\\users\\jürgen\\zarn"), L"C:\\USERS\\JÜRGEN\\ZARN");
  EXPECT_EQ(FoldedLower(L"ÄRGER MIT ŁÓDŹ"), L"ärger mit łódź");
}
