/*
 * Keeps the message texts in a fixed set of rows and fills them from built-in defaults, a module's
 * string table or a text file. Both the defaults and the module write through set(), which checks
 * the number and cuts the text, and so does the file. The free functions work on one table that is
 * created, with empty rows, at its first use.
 */
#include "common/plugin/message_table.h"

#include <cstdio>

#include "common/core/reb_file.h"
#include "text/encoding.h"
#include "win/paths.h"
#include "win/resources.h"

namespace reb {
namespace {

constexpr int kStringsPerBlock = 16;
constexpr int kStringBlocks = kMessageRows / kStringsPerBlock;  // 64
// Characters of a message-file line that a row takes (one less than a row holds).
constexpr size_t kFileTextChars = 254;

bool isLineEnd(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The next piece of a file read in binary mode: up to and with its line feed, at most
// kMaxLineBytes bytes; bytes are characters of the default code page.
bool readPiece(std::FILE* file, std::wstring& line) {
  line.clear();
  int c = 0;
  // The size is tested before a byte is read, so an overlong line loses nothing: its remainder
  // comes back as the next piece and takes a row of its own.
  while (line.size() < static_cast<size_t>(kMaxLineBytes) && (c = std::fgetc(file)) != EOF) {
    line.push_back(AnsiCharToWide(static_cast<char>(c)));
    if (c == '\n') break;
  }
  return !line.empty();
}

}  // namespace

RebMessageTable::RebMessageTable() : m_rows(kMessageRows) {}

void RebMessageTable::clear() {
  // Empties the texts but keeps the rows, since text() and set() index up to kMessageRows - 1.
  for (auto& row : m_rows) row.clear();
}

void RebMessageTable::fillDefaults() {
  clear();
  for (const MessageText& m : defaultMessageTexts())
    if (m.number >= 0 && m.number < kDefaultMessageRows) set(m.number, m.text);
}

bool RebMessageTable::fillFromModule(HMODULE module) {
  // The defaults go in first, so whatever the module lacks falls back to them.
  fillDefaults();
  if (module == nullptr) return false;
  for (int block = 1; block <= kStringBlocks; ++block) {
    HRSRC found = FindResourceEx(module, RT_STRING, MAKEINTRESOURCE(block), LANG_USER_DEFAULT);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* data = loaded ? static_cast<const wchar_t*>(LockResource(loaded)) : nullptr;
    if (data == nullptr) {
      if (block == 1) return false;
      continue;
    }
    // Sixteen strings, each its length and that many characters. An absent or empty
    // string keeps the row's default.
    const wchar_t* p = data;
    for (int k = 0; k < kStringsPerBlock; ++k) {
      const size_t length = static_cast<size_t>(*p++);
      // Block 3, place 5 gives row (3 - 1) * 16 + 5 = 37.
      if (length > 0) set((block - 1) * kStringsPerBlock + k, std::wstring_view(p, length));
      // An empty string still takes its length word, so p and k stay in step.
      p += length;
    }
  }
  return true;
}

int RebMessageTable::fillFromFile(const CString& fileName, int maxLines) {
  std::FILE* file = std::fopen(pwin::nativePathUtf8(fileName.str()).c_str(), "rb");
  if (file == nullptr) {
    fillDefaults();
    return -1;
  }
  int lines = 0;
  std::wstring line;
  while (lines < maxLines && lines < kMessageRows && readPiece(file, line)) {
    std::wstring text;
    if (!isLineEnd(line[0])) {
      // Drops the first character without testing it, then cuts at the next quote: "Station"
      // followed by a line end gives Station.
      const std::wstring_view rest = std::wstring_view(line).substr(1);
      const size_t quote = rest.find(L'"');
      text = std::wstring(rest.substr(0, quote == std::wstring_view::npos ? rest.size() : quote));
      if (text.size() > kFileTextChars) text.resize(kFileTextChars);
    }
    set(lines, text);
    ++lines;
  }
  std::fclose(file);
  return lines;
}

CString RebMessageTable::text(int number) const {
  if (number < 0 || number >= kMessageRows) return CString();
  return CString(m_rows[static_cast<size_t>(number)]);
}

void RebMessageTable::set(int number, std::wstring_view text) {
  if (number < 0 || number >= kMessageRows) return;
  m_rows[static_cast<size_t>(number)] = std::wstring(text.substr(0, kMessageRowChars));
}

RebMessageTable& messageTable() {
  static RebMessageTable table;
  return table;
}

void loadMessageTable(HMODULE resourceLibrary) { messageTable().fillFromModule(resourceLibrary); }

CString getMessageTableText(int number) { return messageTable().text(number); }

int loadMessageFile(const wchar_t* fileName) { return messageTable().fillFromFile(CString(fileName ? fileName : L"")); }

}  // namespace reb
