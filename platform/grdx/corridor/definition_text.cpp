#include "grdx/corridor/definition_text.h"

#include <charconv>
#include <cmath>
#include <cwctype>

namespace grdx::corridor {
namespace {

// Decodes UTF-8; false on a malformed sequence.
bool decodeUtf8(std::string_view in, std::wstring* out) {
  out->clear();
  for (std::size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= in.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp > 0x10FFFF || (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000))
      return false;
    out->push_back(static_cast<wchar_t>(cp));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

std::vector<std::wstring> definitionLines(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::wstring> lines;
  while (!bytes.empty() || lines.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::wstring line;
    if (!decodeUtf8(raw, &line)) {
      line.clear();
      for (char c : raw) line.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::wstring> definitionWords(const std::wstring& line) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t c : line) {
    if (c == L'#') break;
    if (c == L' ' || c == L'\t') {
      if (!word.empty()) words.push_back(std::move(word));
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
  if (!narrow.empty() && narrow.front() == '+') narrow.erase(0, 1);
  double v = 0.0;
  const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
  if (ec != std::errc() || end != narrow.data() + narrow.size() || narrow.empty() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool sameKeyword(const std::wstring& word, const wchar_t* keyword) {
  std::size_t k = 0;
  for (; k < word.size() && keyword[k]; ++k)
    if (std::towlower(word[k]) != std::towlower(keyword[k])) return false;
  return k == word.size() && keyword[k] == 0;
}

}  // namespace grdx::corridor
