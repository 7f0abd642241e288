// The clipboard of the process and the user's regional separators.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/clipboard.h"
#include "win/locale.h"
#include "win/registry.h"

namespace {

// Copies the bytes into a new movable block, the kind the clipboard takes. The callers pass sizeof
// an array, so the closing zero is copied too and the text can be read back as a string.
HGLOBAL block(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (h) std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

}  // namespace

TEST(SvcClipboard, TextPutInOneFormatIsReadInTheOther) {
  // The clipboard is shared by the whole process; this removes what an earlier test left.
  pwin::resetClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // one opener at a time
  ASSERT_TRUE(EmptyClipboard());
  const char bytes[] = "3,5 m\xB2";  // the code page's superscript two
  // On success the block belongs to the clipboard, so the test does not free it.
  EXPECT_NE(SetClipboardData(CF_TEXT, block(bytes, sizeof bytes)), nullptr);
  const auto* wide = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::wstring(wide), L"3,5 m\u00B2");
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // closed
  // Reads without the caller opening the clipboard, unlike GetClipboardData above.
  EXPECT_EQ(pwin::clipboardText(), L"3,5 m\u00B2");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  // A wide text replaces it; the narrow form follows.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const wchar_t text[] = L"Achse \u20AC";  // beyond the code page: "?"
  // The size is in bytes, not characters.
  SetClipboardData(CF_UNICODETEXT, block(text, sizeof text));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "Achse ?");
  CloseClipboard();
  pwin::resetClipboard();
  EXPECT_EQ(pwin::clipboardText(), L"");
}

TEST(SvcClipboard, RefusalsOnDemandLeaveTheClipboardAsItWas) {
  pwin::resetClipboard();
  // Good for one call: the next allocation fails and the one after it succeeds.
  pwin::failNextGlobalAlloc();
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), nullptr);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 8u);
  pwin::failNextClipboardOpen();
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_FALSE(EmptyClipboard());  // not open
  // A refused block stays with the caller, which is why h is freed below.
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);
  // GlobalFree gives null on success and the handle back on failure.
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalFree(h), h);  // already gone
}

TEST(SvcLocale, SeparatorsComeFromTheUsersSettings) {
  pwin::Registry& registry = pwin::Registry::instance();
  // The settings come from the shared registry; emptied, it leaves the built-in separators to be
  // tested.
  registry.clear();
  wchar_t buffer[8];
  struct Case {
    const char* what;
    LCID locale;
    LCTYPE item;
    int size;
    // Counts the closing zero: "." gives 2. Size 0 asks for the length needed, and a result of 0
    // is a failure.
    int result;
    const wchar_t* text;
  };
  const Case plain[] = {
      {"decimal", LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, 8, 2, L"."},
      {"thousands", LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, 8, 2, L","},
      {"size asked", LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, 0, 2, nullptr},
      {"unknown item", LOCALE_USER_DEFAULT, 0x1234, 8, 0, nullptr},
  };
  for (const Case& c : plain) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetLocaleInfo(c.locale, c.item, buffer, c.size), c.result);
    // Without an expected text the buffer may still hold the previous case's answer.
    if (c.text) {
      EXPECT_STREQ(buffer, c.text);
    }
  }
  std::wstring error;
  ASSERT_TRUE(registry.loadText(L"[HKEY_CURRENT_USER\\Control Panel\\International]\n\"sDecimal\"=\",\"\n"
                                L"\"sThousand\"=\"'\"\n",
                                L"t.reg", error))
      << error;
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8), 2);
  EXPECT_STREQ(buffer, L",");
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8), 2);
  EXPECT_STREQ(buffer, L"'");
  // The system locale does not follow the user's settings and keeps the point.
  EXPECT_EQ(GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, buffer, 8), 2);
  EXPECT_STREQ(buffer, L".");
  // One place cannot hold the comma and its closing zero.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 1), 0);  // too small
  // Later tests in this process must not see these separators.
  registry.clear();
}
