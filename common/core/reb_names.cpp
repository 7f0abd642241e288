#include "common/core/reb_names.h"

#include <set>
#include <string>

#include "common/core/reb_fields.h"

namespace reb {

ShortNames::ShortNames(const std::vector<CString>& names, int width) : m_width(width) {
  bool allFit = true;
  for (const CString& name : names) allFit = allFit && (name.IsEmpty() || fits(name, width));
  if (allFit) return;
  std::set<CString> taken;
  for (const CString& name : names) {
    if (fits(name, width)) taken.insert(name);
  }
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
    CString form(base.substr(0, static_cast<size_t>(width)));
    for (int n = 1; taken.count(form) > 0; ++n) {
      const std::wstring suffix = L"~" + std::to_wstring(n);
      const size_t keep = std::min(base.size(), static_cast<size_t>(width) - std::min(suffix.size(), static_cast<size_t>(width)));
      form = CString(base.substr(0, keep) + suffix);
    }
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
