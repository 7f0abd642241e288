/*
 * Loads a small registry text into the process-wide registry and reads values back, checking that
 * the result code and the output text are set independently of each other.
 */
#include "common/plugin/registry_reading.h"

#include <gtest/gtest.h>

#include "win/registry.h"

TEST(ReadRegistryString, OnlyAPlainStringIsFound) {
  std::wstring error;
  ASSERT_TRUE(
      pwin::Registry::instance().loadText(LR"([HKEY_CURRENT_USER\Software\Velm\Test]
"Pfad"="C:\\Projekte\\Achse"
"Leer"=""
"Zahl"=dword:0000001a
"Erweitert"=expand:"%APPDATA%\\Velm"
"Bytes"=hex:01,02
)",
                                          L"test.reg", error))
      << error;
  struct Case {
    const wchar_t* key;
    const wchar_t* value;
    // 1 means the value exists, whatever its type, 0 that the key exists without it, and -1 that
    // the key is missing.
    int result;
    const wchar_t* text;
  } cases[] = {
      {L"Software\\Velm\\Test", L"Pfad", 1, L"C:\\Projekte\\Achse"},
      {L"Software\\Velm\\Test", L"Leer", 1, L""},
      // Values of other types exist: 1, and the caller's fallback stays in the output.
      {L"Software\\Velm\\Test", L"Zahl", 1, L"unchanged"},
      {L"Software\\Velm\\Test", L"Erweitert", 1, L"unchanged"},
      {L"Software\\Velm\\Test", L"Bytes", 1, L"unchanged"},
      {L"Software\\Velm\\Test", L"Fehlt", 0, L"unchanged"},
      {L"Software\\Velm\\Fehlt", L"Pfad", -1, L"unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CString text = L"unchanged";
    EXPECT_EQ(reb::readRegistryString(HKEY_CURRENT_USER, c.key, c.value, text), c.result);
    EXPECT_EQ(text, c.text);
  }
  // The registry instance is shared, so the loaded keys are removed before other tests run.
  pwin::Registry::instance().clear();
}
