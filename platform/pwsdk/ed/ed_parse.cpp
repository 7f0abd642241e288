/*
 * Turns typed answers into numbers, points, handles, keywords and pick targets, with nullopt for
 * text that does not read. Numbers pass through asciiToken, which trims them and narrows them to
 * plain characters for std::from_chars; that keeps the parsing independent of the locale. Points
 * are built from parseReal, and pick targets from points or handles. A number must use up its
 * whole token, so trailing characters make it fail.
 */
#include "pwsdk/ed/ed_parse.h"

#include <charconv>
#include <cmath>

#include "mfc/cstring.h"
#include "text/split.h"

namespace pwed {
namespace {

// ASCII copy of a number token; nullopt when it holds anything else.
std::optional<std::string> asciiToken(std::wstring_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    // Blanks inside the token fail here too, so "1 2" is not a number.
    if (c <= 0x20 || c > 0x7e) return std::nullopt;
    out += static_cast<char>(c);
  }
  return out;
}


}  // namespace

std::optional<double> parseReal(std::wstring_view text) {
  auto token = asciiToken(text);
  if (!token) return std::nullopt;
  std::string_view s = *token;
  // std::from_chars takes a leading minus but no plus, so the plus is removed first; a lone "+"
  // leaves nothing and is refused.
  if (s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The finite check is needed because from_chars also reads "inf" and "nan".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> parseInteger(std::wstring_view text) {
  auto token = asciiToken(text);
  if (!token) return std::nullopt;
  std::string_view s = *token;
  if (s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A number beyond the range of long sets ec and is refused, not clipped.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<TypedPoint> parsePoint(std::wstring_view text) {
  text = Trimmed(text);
  TypedPoint p;
  if (!text.empty() && text.front() == L'@') {
    p.relative = true;
    text.remove_prefix(1);
  }
  double values[3] = {0, 0, 0};
  int count = 0;
  for (const std::wstring& piece : SplitText(text, L",")) {
    // A fourth coordinate is refused instead of being ignored.
    if (count == 3) return std::nullopt;
    const auto v = parseReal(piece);
    if (!v) return std::nullopt;
    values[count++] = *v;
  }
  if (count < 2) return std::nullopt;
  p.x = values[0];
  p.y = values[1];
  p.z = values[2];
  p.hasZ = count == 3;
  return p;
}

std::optional<std::uint64_t> parseHandle(std::wstring_view text) {
  auto token = asciiToken(text);
  // Sixteen hexadecimal digits fill 64 bits; leading zeros count towards the limit. "2A" gives 42,
  // while "0x2A" fails because reading stops at the x.
  if (!token || token->size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(token->data(), token->data() + token->size(), value, 16);
  if (ec != std::errc() || end != token->data() + token->size() || value == 0) return std::nullopt;
  return value;
}

std::vector<std::wstring> splitKeywords(std::wstring_view keywords) {
  return SplitText(keywords, L" \t", EmptyItems::kDrop);
}

// With the keywords "Line LineType", "linet" gives LineType and "li" fits both, so it gives
// nullopt. The result has the spelling of the keyword list, not of the answer.
std::optional<std::wstring> matchKeyword(std::wstring_view keywords, std::wstring_view answer) {
  const std::wstring wanted = FoldedUpper(Trimmed(answer));
  if (wanted.empty()) return std::nullopt;
  std::optional<std::wstring> found;
  int prefixMatches = 0;
  for (const auto& k : splitKeywords(keywords)) {
    const std::wstring key = FoldedUpper(k);
    // An exact match wins at once, so "line" gives Line although it also begins LineType.
    if (key == wanted) return k;
    if (key.starts_with(wanted)) {
      found = k;
      ++prefixMatches;
    }
  }
  return prefixMatches == 1 ? found : std::nullopt;
}

bool isCancelAnswer(std::wstring_view answer) { return FoldedUpper(Trimmed(answer)) == L"CANCEL"; }

std::optional<std::wstring_view> afterKeyword(std::wstring_view line, std::wstring_view keyword) {
  line = Trimmed(line);
  if (line.size() < keyword.size() || FoldedUpper(line.substr(0, keyword.size())) != FoldedUpper(keyword)) return std::nullopt;
  const std::wstring_view rest = line.substr(keyword.size());
  // The keyword has to end here, so "menus" is not taken for "menu". The result is a view into the
  // caller's line, which must outlive it.
  if (!rest.empty() && rest.front() != L' ' && rest.front() != L'\t') return std::nullopt;
  return Trimmed(rest);
}

std::optional<PickTarget> parsePickTarget(std::wstring_view text) {
  text = Trimmed(text);
  PickTarget t;
  // The comma decides: "12,5" is a point, while "12" is a handle, hexadecimal, so 18. Relative
  // points are refused and a third coordinate is dropped.
  if (text.find(L',') != std::wstring_view::npos) {
    const auto p = parsePoint(text);
    if (!p || p->relative) return std::nullopt;
    t.x = p->x;
    t.y = p->y;
    return t;
  }
  const auto h = parseHandle(text);
  if (!h) return std::nullopt;
  t.handle = *h;
  return t;
}

std::optional<std::vector<PickTarget>> parseSelectionTargets(std::wstring_view text) {
  std::vector<PickTarget> out;
  // Blanks separate the targets, so a point must be written without them: "1, 2" fails at the word
  // "1,". An empty text gives an empty list, not nullopt.
  for (const auto& word : splitKeywords(text)) {
    const auto t = parsePickTarget(word);
    if (!t) return std::nullopt;
    out.push_back(*t);
  }
  return out;
}

}  // namespace pwed
