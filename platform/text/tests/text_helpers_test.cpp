// Trimming, splitting, markup escaping, number text and Latin-1 narrowing: each table
// holds the cases on which the system's earlier copies of the helper disagreed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "text/decimal_text.h"
#include "text/encoding.h"
#include "text/markup_escape.h"
#include "text/split.h"
#include "text/trim.h"

// Each row states the result of all three functions, so a side trimmed by mistake shows up. The
// row of the no-break space marks the limit: a rule that followed Unicode or a locale could take
// U+00A0 for a blank, here it has to stay.
TEST(Trimmed, AsciiWhiteSpaceOnBothEndsAndNothingElse) {
  struct Case {
    const char* what;
    std::wstring_view text, both, left, right;
  } cases[] = {
      {"blanks and tabs", L" \tabc \t", L"abc", L"abc \t", L" \tabc"},
      {"line ends of a CR LF file", L"\r\nabc\r\n", L"abc", L"abc\r\n", L"\r\nabc"},
      {"vertical tab and form feed", L"\vabc\f", L"abc", L"abc\f", L"\vabc"},
      {"inner blanks stay", L" a b ", L"a b", L"a b ", L" a b"},
      {"no-break space is text", L"\u00a0x\u00a0", L"\u00a0x\u00a0", L"\u00a0x\u00a0", L"\u00a0x\u00a0"},
      {"blanks only", L" \t ", L"", L"", L""},
      {"empty", L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    // A failure in the loop reports the same source line for every row; the trace adds which row
    // it was.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Trimmed(c.text), c.both);
    EXPECT_EQ(TrimmedLeft(c.text), c.left);
    EXPECT_EQ(TrimmedRight(c.text), c.right);
  }
  // The char overload, on a number as it looks when a line of a CR LF file was read up to the line
  // feed.
  EXPECT_EQ(Trimmed(std::string_view(" 12.5\r")), "12.5");
}

// Trimming comes before the decision on empty items: " a , , b," with kTrim and kDrop is cut into
// four pieces, two of them empty once trimmed, and leaves a and b. kDropLast spares empty items at
// the front and inside, so "a;;b;" gives a, an empty item and b.
TEST(SplitText, EmptyItemsAreKeptUnlessAskedOtherwise) {
  struct Case {
    const char* what;
    // The separators are a set of single characters, not a string to be matched whole: ";," cuts
    // "1;2,3" into three items.
    std::wstring_view text, separators;
    EmptyItems empty;
    ItemSpace space;
    std::vector<std::wstring> items;
  } cases[] = {
      {"an empty item inside", L"a,,b", L",", EmptyItems::kKeep, ItemSpace::kKeep, {L"a", L"", L"b"}},
      {"dropped", L"a,,b", L",", EmptyItems::kDrop, ItemSpace::kKeep, {L"a", L"b"}},
      {"an empty item last", L"a,", L",", EmptyItems::kKeep, ItemSpace::kKeep, {L"a", L""}},
      {"an empty item first", L",a", L",", EmptyItems::kKeep, ItemSpace::kKeep, {L"", L"a"}},
      {"empty text is one item", L"", L",", EmptyItems::kKeep, ItemSpace::kKeep, {L""}},
      {"or none", L"", L",", EmptyItems::kDrop, ItemSpace::kKeep, {}},
      {"no separator", L"a b", L",", EmptyItems::kKeep, ItemSpace::kKeep, {L"a b"}},
      {"any of several separators", L"1;2,3", L";,", EmptyItems::kKeep, ItemSpace::kKeep, {L"1", L"2", L"3"}},
      {"blanks kept", L" a ; b ", L";", EmptyItems::kKeep, ItemSpace::kKeep, {L" a ", L" b "}},
      {"trimmed", L" a ; b ,c ", L";,", EmptyItems::kKeep, ItemSpace::kTrim, {L"a", L"b", L"c"}},
      {"blank items trimmed to empty and dropped", L" a , , b,", L",", EmptyItems::kDrop, ItemSpace::kTrim,
       {L"a", L"b"}},
      {"blank items trimmed to empty and kept", L" a , ", L",", EmptyItems::kKeep, ItemSpace::kTrim, {L"a", L""}},
      {"a closing separator", L"a;;b;", L";", EmptyItems::kDropLast, ItemSpace::kKeep, {L"a", L"", L"b"}},
      {"a blank last item after trimming", L" a ; ; b ; ", L";", EmptyItems::kDropLast, ItemSpace::kTrim,
       {L"a", L"", L"b"}},
      {"an empty text has none", L"", L";", EmptyItems::kDropLast, ItemSpace::kKeep, {}},
      {"an empty first item stays", L";a", L";", EmptyItems::kDropLast, ItemSpace::kKeep, {L"", L"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitText(c.text, c.separators, c.empty, c.space), c.items);
  }
}

// The place decides about tab, line feed and carriage return. In text they stay; in an attribute
// they become &#9;, &#10; and &#13;, because an XML parser turns raw ones in an attribute value
// into blanks. Characters XML cannot hold in any form, such as U+0001 or a lone surrogate, become
// a question mark, as a reference to them would be ill-formed too.
TEST(EscapeMarkup, OneRuleForQuotesControlsAndCharactersBeyondTheFile) {
  struct Case {
    const char* what;
    // A text with a NUL inside needs its length given, as in the row with 3: a view made from the
    // bare literal would end before the NUL.
    std::wstring_view text;
    MarkupPlace place;
    // The characters the file's encoding can hold; those beyond it are written as decimal
    // references. The euro, U+20AC, is 8364, so it becomes &#8364; for Latin-1 and ASCII alike,
    // while ä is a reference only for ASCII.
    MarkupCharacters kept;
    std::wstring_view escaped;
    // The default lets a row leave the apostrophe out; only the row for the named form sets it.
    MarkupApostrophe apostrophe = MarkupApostrophe::kNumeric;
  } cases[] = {
      {"the five specials", L"a&b<c>d\"e'f", MarkupPlace::kText, MarkupCharacters::kUnicode,
       L"a&amp;b&lt;c&gt;d&quot;e&#39;f"},
      {"the apostrophe by its name", L"'a'", MarkupPlace::kAttribute, MarkupCharacters::kUnicode, L"&apos;a&apos;",
       MarkupApostrophe::kNamed},
      {"a control character XML cannot hold", L"x\x01y", MarkupPlace::kText, MarkupCharacters::kUnicode, L"x?y"},
      {"NUL", std::wstring_view(L"x\0y", 3), MarkupPlace::kAttribute, MarkupCharacters::kUnicode, L"x?y"},
      {"non-characters and a lone surrogate", L"\uFFFE\uFFFF\xD800", MarkupPlace::kText, MarkupCharacters::kUnicode,
       L"???"},
      {"line ends in text", L"a\tb\nc\rd", MarkupPlace::kText, MarkupCharacters::kUnicode, L"a\tb\nc\rd"},
      {"line ends in an attribute", L"a\tb\nc\rd", MarkupPlace::kAttribute, MarkupCharacters::kUnicode,
       L"a&#9;b&#10;c&#13;d"},
      {"a UTF-8 file keeps every character", L"ä€", MarkupPlace::kText, MarkupCharacters::kUnicode, L"ä€"},
      {"a Latin-1 file refers to the euro", L"ä€", MarkupPlace::kText, MarkupCharacters::kLatin1, L"ä&#8364;"},
      {"an ASCII file refers to both", L"ä€", MarkupPlace::kText, MarkupCharacters::kAscii, L"&#228;&#8364;"},
      {"beyond the basic plane", L"\U0001F600", MarkupPlace::kText, MarkupCharacters::kAscii, L"&#128512;"},
      {"plain text", L"Böschung 1:1,5", MarkupPlace::kAttribute, MarkupCharacters::kLatin1, L"Böschung 1:1,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EscapeMarkup(c.text, c.place, c.kept, c.apostrophe), c.escaped);
  }
}

// Rounding comes first, then the clean-up: -0.0001 at three decimals is -0.000, which loses its
// zeros and then has to lose its sign as well.
TEST(DecimalText, TrailingZerosDroppedAndNoSignedZero) {
  struct Case {
    const char* what;
    // The double's exact value is rounded, not the decimal typed here: 2.675 is stored slightly
    // below itself and gives 2.67, and 0.1 + 0.2, slightly above 0.3, gives 0.3 at six decimals.
    double value;
    // An upper limit, not a fixed width: 2.5 at three decimals stays 2.5. At 0 decimals there is
    // no point in the text, and dropping zeros regardless would turn 100 into 1.
    int decimals;
    WholeNumbers whole;
    std::wstring_view text;
  } cases[] = {
      {"a fraction", 2.5, 3, WholeNumbers::kBare, L"2.5"},
      {"a whole number", 80.0, 3, WholeNumbers::kBare, L"80"},
      {"a whole number as a real", 80.0, 6, WholeNumbers::kPointZero, L"80.0"},
      {"zeros before the point stay", 100.0, 0, WholeNumbers::kBare, L"100"},
      {"zeros before the point stay as a real", 100.0, 0, WholeNumbers::kPointZero, L"100.0"},
      {"rounds to zero from below", -0.0001, 3, WholeNumbers::kBare, L"0"},
      {"negative zero as a real", -0.0, 6, WholeNumbers::kPointZero, L"0.0"},
      {"negative", -12.626, 2, WholeNumbers::kBare, L"-12.63"},
      {"binary value below the half", 2.675, 2, WholeNumbers::kBare, L"2.67"},
      {"sum that is not exact", 0.1 + 0.2, 6, WholeNumbers::kBare, L"0.3"},
      {"below the last decimal", 1e-7, 6, WholeNumbers::kBare, L"0"},
      {"large, without exponent", 1e21, 1, WholeNumbers::kBare, L"1000000000000000000000"},
      {"not a number", NAN, 3, WholeNumbers::kBare, L"nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecimalText(c.value, c.decimals, c.whole), c.text);
  }
}

// Narrowing by a plain cast would keep the low byte: Ł is U+0141 and would turn into 0x41, the
// letter A, a wrong text that looks right. A question mark shows the loss.
TEST(Latin1, CharactersBeyondItBecomeAQuestionMarkNotTheirLowByte) {
  struct Case {
    const char* what;
    std::wstring_view text;
    // The literals are broken after an escape where the next letter, such as the d of Łódź, would
    // be read as one more hex digit.
    std::string bytes;
  } cases[] = {
      {"Latin-1 letters", L"Grün ÿ", "Gr\xfcn \xff"},
      {"L with stroke is not an A", L"Łódź", "?\xf3" "d?"},
      {"euro", L"5 €", "5 ?"},
      {"beyond the basic plane", L"\U0001F600", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WideToAnsi(c.text), c.bytes);
  }
}
