/*
 * Splits definition files into lines and words and reads numbers from them. definitionLines()
 * keeps blank lines, so a position in its result plus one is the line number in the file.
 */
#include "grdx/corridor/definition_text.h"

#include <charconv>
#include <cmath>
#include <cwctype>

#include "text/encoding.h"

namespace grdx::corridor {

std::vector<std::wstring> definitionLines(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::wstring> lines;
  // An empty input still gives one empty line, while a final line end adds none.
  while (!bytes.empty() || lines.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Text that is not UTF-8 is read in the default code page.
    lines.push_back(IsValidUtf8(raw) ? Utf8ToWide(raw) : AnsiToWide(raw));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::wstring> definitionWords(const std::wstring& line) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t c : line) {
    // A "#" also cuts a word short: "Road#1" gives "Road".
    if (c == L'#') break;
    if (c == L' ' || c == L'\t') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is cleared before reuse.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::wstring joinWords(const std::vector<std::wstring>& words, std::size_t first) {
  std::wstring joined;
  for (std::size_t k = first; k < words.size(); ++k) {
    if (!joined.empty()) joined += L' ';
    joined += words[k];
  }
  return joined;
}

bool parseNumber(const std::wstring& word, double* value) {
  std::string narrow;
  for (wchar_t c : word) {
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  // from_chars() accepts no leading plus sign.
  if (!narrow.empty() && narrow.front() == '+') narrow.erase(0, 1);
  double v = 0.0;
  const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
  // Demanding that the whole word was used refuses "2,5" and "10m"; from_chars() also reads "inf"
  // and "nan", which the finite test turns away.
  if (ec != std::errc() || end != narrow.data() + narrow.size() || narrow.empty() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool sameKeyword(const std::wstring& word, const wchar_t* keyword) { return EqualNoCase(word, keyword); }

}  // namespace grdx::corridor
