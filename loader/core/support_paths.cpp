/*
 * Builds the product's support folders and merges a folder list into the host's support path. The
 * functions share no state. Merging compares entries in the form made by comparable, so a
 * difference in case or closing separator does not add a folder twice, and the text already in the
 * path stays as it was.
 */
#include "loader/core/support_paths.h"

#include <algorithm>

#include "text/case_folding.h"
#include "text/split.h"
#include "text/trim.h"

namespace loader {
namespace {

// An entry as compared: lower case, without a closing separator or surrounding blanks.
std::wstring comparable(std::wstring_view s) {
  // Blanks go first, since a separator followed by blanks would not be the last character. The
  // loop keeps one character, so a lone separator does not become empty.
  s = Trimmed(s);
  while (s.size() > 1 && (s.back() == L'\\' || s.back() == L'/')) s.remove_suffix(1);
  return FoldedLower(s);
}

}  // namespace

std::wstring hostReleaseName(const std::wstring& v) {
  static const std::pair<const wchar_t*, const wchar_t*> kReleases[] = {
      {L"18.1", L"PWHOST 2011"}, {L"18.0", L"PWHOST 2010"}, {L"17.2", L"PWHOST 2009"}, {L"17.1", L"PWHOST 2008"}};
  // The version may stand anywhere in the value, so "18.1s" also gives "PWHOST 2011".
  for (const auto& [version, name] : kReleases)
    if (v.find(version) != std::wstring::npos) return name;
  return v;
}

std::vector<std::wstring> turnovaFolders(const std::wstring& I, const std::wstring& L, const std::wstring& A,
                                         const std::wstring& P, const std::wstring& hostRelease, int osMajor,
                                         wchar_t sep) {
  const std::wstring s(1, sep);
  const std::wstring product = L"Turnova 2011 " + L;
  std::wstring shared = osMajor > 5 ? P + s + L"ZARN" + s + product
                                    : P + s + L"Application Data" + s + L"ZARN" + s + product;
  return {I + L"Program Data", I + L"Program Data" + s + hostRelease, A + s + L"ZARN" + s + product,
          shared + s + L"SYMBOLS" + s + L"Tc_TurningCurves"};
}

int mergeSupportPath(std::wstring& supportPath, std::vector<std::wstring>& folders) {
  std::vector<std::wstring> entries;
  for (const std::wstring& entry : SplitText(supportPath, L";", EmptyItems::kDrop)) entries.push_back(comparable(entry));
  int appended = 0;
  for (size_t i = 0; i < folders.size() && i < 4; ++i) {
    folders[i] = FoldedLower(folders[i]);
    std::wstring key = comparable(folders[i]);
    if (std::find(entries.begin(), entries.end(), key) != entries.end()) continue;
    supportPath += L";" + folders[i];
    // Remembering the key keeps a folder that is listed twice from being appended twice.
    entries.push_back(key);
    ++appended;
  }
  return appended;
}

}  // namespace loader
