#include "common/core/reb_names.h"

#include <set>
#include <string>
#include <string_view>

#include "common/core/reb_fields.h"

namespace reb {

namespace {

// The characters of the forms that count through every code of the width.
constexpr std::wstring_view kCodeCharacters = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The first code of `width` characters from *next on that is not taken; *next moves past
// it. Empty when every code is taken.
CString freeCode(const std::set<CString>& taken, size_t width, unsigned long long* next) {
  unsigned long long count = 1;
  for (size_t i = 0; i < width && count <= taken.size(); ++i) count *= kCodeCharacters.size();
  for (; *next < count; ++*next) {
    std::wstring code(width, kCodeCharacters[0]);
    unsigned long long rest = *next;
    for (size_t i = width; i-- > 0; rest /= kCodeCharacters.size()) code[i] = kCodeCharacters[rest % kCodeCharacters.size()];
    if (taken.count(CString(code)) == 0) return CString(code);
  }
  return CString();
}

}  // namespace

ShortNames::ShortNames(const std::vector<CString>& names, int width) : m_width(width) {
  bool allFit = true;
  for (const CString& name : names) allFit = allFit && (name.IsEmpty() || fits(name, width));
  if (allFit) return;
  std::set<CString> taken;
  for (const CString& name : names) {
    if (fits(name, width)) taken.insert(name);
  }
  unsigned long long nextCode = 0;
  for (const CString& name : names) {
    if (name.IsEmpty() || fits(name, width) || m_forms.count(name) > 0) continue;
    std::wstring base;
    for (wchar_t c : name.view()) {
      // Leading and trailing blanks go; blanks inside become '_'.
      if (isBlankCode(c)) {
        if (!base.empty()) base += L'_';
      } else {
        base += c;
      }
    }
    while (!base.empty() && base.back() == L'_') base.pop_back();
    if (base.empty()) base = L"_";
    const size_t w = static_cast<size_t>(width);
    CString form(base.substr(0, w));
    for (int n = 1; taken.count(form) > 0; ++n) {
      const std::wstring suffix = L"~" + std::to_wstring(n);
      if (suffix.size() > w) {
        // A narrow field runs out of numbered forms: any free code of its width.
        form = freeCode(taken, w, &nextCode);
        break;
      }
      form = CString(base.substr(0, std::min(base.size(), w - suffix.size())) + suffix);
    }
    // With every code taken the name keeps its own form, which the writer refuses.
    if (form.IsEmpty()) continue;
    taken.insert(form);
    m_forms.emplace(name, form);
    m_renamed.push_back({name, form});
  }
}

CString ShortNames::formOf(const CString& name) const {
  if (m_forms.empty() || fits(name, m_width)) return name;
  const auto it = m_forms.find(name);
  return it == m_forms.end() ? name : it->second;
}

}  // namespace reb
