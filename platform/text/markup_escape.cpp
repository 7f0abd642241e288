/*
 * Builds the escaped text in one pass, deciding for each character by itself whether it is copied,
 * named, written as a numeric reference or replaced by a question mark.
 */
#include "text/markup_escape.h"

#include <cstdint>

namespace {

void appendReference(std::wstring& out, std::uint32_t code) { out += L"&#" + std::to_wstring(code) + L";"; }

bool notXml(std::uint32_t c) {
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE ||
         c == 0xFFFF || c > 0x10FFFF;
}

}  // namespace

std::wstring EscapeMarkup(std::wstring_view text, MarkupPlace place, MarkupCharacters kept,
                          MarkupApostrophe apostrophe) {
  // The highest code copied as it stands: with kAscii, 0xFC exceeds 0x7F and becomes a reference
  // with the number 252.
  const std::uint32_t highestKept = kept == MarkupCharacters::kAscii    ? 0x7F
                                    : kept == MarkupCharacters::kLatin1 ? 0xFF
                                                                        : 0x10FFFF;
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    const auto c = static_cast<std::uint32_t>(ch);
    switch (c) {
      case '&': out += L"&amp;"; break;
      case '<': out += L"&lt;"; break;
      case '>': out += L"&gt;"; break;
      case '"': out += L"&quot;"; break;
      case '\'': out += apostrophe == MarkupApostrophe::kNamed ? L"&apos;" : L"&#39;"; break;
      case '\t':
      case '\n':
      case '\r':
        if (place == MarkupPlace::kAttribute) appendReference(out, c);
        else out += ch;
        break;
      default:
        // Tested before the limit, since a reference to such a character would be just as
        // ill-formed in XML as the character itself.
        if (notXml(c)) out += L'?';
        else if (c > highestKept) appendReference(out, c);
        else out += ch;
    }
  }
  return out;
}
