// The two resource libraries: every number the REB plug-ins show has a text in both,
// and a translated format text takes the same arguments as the English one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/plugin/message_table.h"
#include "win/module.h"
#include "win/resources.h"

namespace {

// Every message number the REB plug-ins (GWX_REB and GWX_REB66) show.
constexpr int kShownNumbers[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  19,  20,  31,  32,  101, 102, 103, 105, 106, 107, 108, 109, 110,
    111, 113, 114, 115, 116, 117, 118, 119, 121, 122, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 147,
    150, 151, 152, 155, 156, 157, 158, 166, 167, 169, 170, 172, 173, 174, 175, 176, 177, 178, 179, 186, 187, 188, 189,
    190, 191, 194, 195, 196, 199, 200, 202, 203, 218, 219, 221, 222, 223, 224, 225, 226, 229, 230, 231, 232, 233, 234,
    235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257,
    258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 271, 272, 273, 300, 301, 302, 303, 304, 305, 306, 307,
    308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 350, 351, 352, 355, 356,
};

// The printf conversions of a text, in order ("%d", "%s", "%.3f").
std::vector<std::wstring> conversions(const std::wstring& text) {
  // "%d of %.3f%%" gives {"%d", "%.3f"}: flags, width and precision stay in the piece, so a
  // changed precision counts as a difference too.
  std::vector<std::wstring> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') continue;
    size_t j = i + 1;
    // "%%" prints a percent sign and takes no argument. Both characters are stepped over, or the
    // second one would be read as the start of a conversion.
    if (j < text.size() && text[j] == L'%') {
      i = j;
      continue;
    }
    while (j < text.size() && std::wstring(L"diouxXeEfgGcsSp").find(text[j]) == std::wstring::npos) ++j;
    // Without a conversion letter j stops at the end of the text and substr clips the length: "100
    // %" gives "%".
    found.push_back(text.substr(i, j - i + 1));
    i = j;
  }
  return found;
}

// Runs each TEST_P below once per library; the parameter is the file name inside the resource
// folder.
class ResourceLibrary : public testing::TestWithParam<const wchar_t*> {
 protected:
  void SetUp() override {
    const std::wstring path = std::wstring(Utf8ToWide(VELM_REB_RESOURCES)) + L"/" + GetParam();
    module = LoadLibrary(path.c_str());
    ASSERT_NE(module, nullptr) << pwin::lastLoaderError();
  }
  // Runs even when the assertion in SetUp has failed, so the handle can still be null here.
  void TearDown() override {
    if (module) FreeLibrary(module);
  }
  HMODULE module = nullptr;
};

}  // namespace

TEST_P(ResourceLibrary, HoldsATextForEveryNumberShown) {
  reb::RebMessageTable table;
  ASSERT_TRUE(table.fillFromModule(module));
  for (int n : kShownNumbers) {
    SCOPED_TRACE(n);
    std::wstring text;
    EXPECT_TRUE(pwin::findStringResource(module, static_cast<UINT>(n), text));
    EXPECT_FALSE(text.empty());
    // A longer text would not fit the row that the message table has for it.
    EXPECT_LE(text.size(), static_cast<size_t>(reb::kMessageRowChars));
    // The text read straight from the library is the measure, so one that the table cuts or files
    // under another number shows up here.
    EXPECT_EQ(table.text(n).str(), text);
  }
}

TEST_P(ResourceLibrary, FormatTextsTakeTheArgumentsOfTheBuiltInOnes) {
  reb::RebMessageTable english;
  // These texts come from the code and not from a library, so the English library is checked
  // against them as well.
  english.fillDefaults();
  for (int n : kShownNumbers) {
    std::wstring text;
    pwin::findStringResource(module, static_cast<UINT>(n), text);
    // Some numbers have no built-in text, which leaves nothing to compare with.
    if (english.text(n).IsEmpty()) continue;
    SCOPED_TRACE(n);
    // The order counts as well as the kinds: printf takes its arguments by position, so a
    // translation that swaps "%d" and "%s" would read the wrong ones.
    EXPECT_EQ(conversions(text), conversions(english.text(n).str()));
  }
}

INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, ResourceLibrary, testing::Values(L"GWX_REBdeuRes.so", L"GWX_REBRes.so"));

TEST(ResourceLibraries, SpeakTheirLanguagesAndKeepTheQuotedTexts) {
  const std::wstring folder = Utf8ToWide(VELM_REB_RESOURCES);
  HMODULE german = LoadLibrary((folder + L"/GWX_REBdeuRes.so").c_str());
  HMODULE english = LoadLibrary((folder + L"/GWX_REBRes.so").c_str());
  ASSERT_TRUE(german && english);
  reb::RebMessageTable de, en;
  de.fillFromModule(german);
  en.fillFromModule(english);
  EXPECT_EQ(de.text(6), L"Syntaxfehler in Zeile %d (Datei %s).");
  EXPECT_EQ(en.text(6), L"Syntax error in line %d (file %s).");
  EXPECT_EQ(de.text(9)[0], L'*');  // the pseudo-site entry must begin with '*'
  EXPECT_EQ(en.text(111), L"Input file was not specified: ");
  // 59 blanks and "GESAMT " make 66 characters; the blanks are part of the text and place the word
  // in its column.
  EXPECT_EQ(en.text(240), CString(std::wstring(59, L' ') + L"GESAMT "));
  EXPECT_EQ(de.text(240), en.text(240));  // the report's layout is the same in both
  FreeLibrary(german);
  FreeLibrary(english);
}
