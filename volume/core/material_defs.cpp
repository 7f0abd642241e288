/*
 * Reads, writes and checks the text form of material definitions, and reads numbers typed by
 * users. Text is cut at semicolons into records, at equals signs into elements and at blanks into
 * words; parseMaterialDefs turns the records without a fault into positions. checkMaterialRecord
 * stands apart: reading does not call it, so a record that breaks its rules can still become a
 * position.
 */
#include "volume/core/material_defs.h"

#include <cwchar>

#include "common/core/station_text.h"
#include "text/split.h"

namespace vol {

namespace {

std::vector<CString> words(const CString& text) {
  std::vector<CString> out;
  for (const std::wstring& w : SplitText(text.view(), L" \t\r\n", EmptyItems::kDrop)) out.emplace_back(w);
  return out;
}

// The range is half open. A run of blanks inside a name comes back as one blank, because words()
// has dropped the empty items.
CString joined(const std::vector<CString>& parts, size_t first, size_t end) {
  CString s;
  for (size_t i = first; i < end && i < parts.size(); ++i) {
    if (!s.IsEmpty()) s += L" ";
    s += parts[i];
  }
  return s;
}

int lastIndexOf(const std::vector<CString>& w, const wchar_t* word) {
  for (int i = static_cast<int>(w.size()) - 1; i >= 0; --i) {
    if (w[static_cast<size_t>(i)] == word) return i;
  }
  return -1;
}

// The text with a decimal comma turned into a point, for the C run time's reader.
std::wstring withDecimalPoint(const CString& text) {
  std::wstring s(text.GetString());
  for (wchar_t& c : s) {
    if (c == L',') {
      c = L'.';
      break;
    }
  }
  return s;
}

}  // namespace

// In "Sand fine *t 2 *attr 1" the marker *t has index 2, so the name is "Sand fine", the kind 2
// and the only attribute 1. Blank text also returns true, with every field empty.
bool readMaterialElement(const CString& text, MaterialElement& element) {
  element = MaterialElement{};
  const std::vector<CString> w = words(text);
  const int t = lastIndexOf(w, L"*t");
  const int attr = lastIndexOf(w, L"*attr");
  if (t >= 0) {
    if (static_cast<size_t>(t) + 1 >= w.size()) return false;
    element.name = joined(w, 0, static_cast<size_t>(t));
    element.kind = w[static_cast<size_t>(t) + 1];
  } else if (w.size() > 1) {
    element.kind = w[1];
  }
  const size_t firstAttribute = attr >= 0 ? static_cast<size_t>(attr) + 1 : 1;
  for (size_t i = firstAttribute; i < w.size(); ++i) element.attributes.push_back(w[i]);
  return true;
}

std::vector<MaterialRecord> readMaterialDefinitions(const CString& text) {
  std::vector<CString> texts;
  splitString(text, L";", texts);
  std::vector<MaterialRecord> records;
  for (const CString& recordText : texts) {
    if (recordText.IsEmpty()) continue;
    MaterialRecord r;
    r.source = recordText;
    std::vector<CString> parts;
    splitString(recordText, L"=", parts);
    for (size_t i = 0; i < parts.size(); ++i) {
      MaterialElement e;
      if (!readMaterialElement(parts[i], e)) {
        // Reading stops here, but the elements before the bad one stay in the record, so a caller
        // must test fault before using them.
        r.fault = parts[i];
        break;
      }
      if (i == 0) {
        r.head = e;
      } else {
        r.children.push_back(e);
      }
    }
    records.push_back(std::move(r));
  }
  return records;
}

CString formatMaterialElement(const MaterialElement& element) {
  CString s;
  s.Format(L"%s *t %s *attr ", element.name.GetString(), element.kind.GetString());
  CString attributes;
  for (const CString& a : element.attributes) attributes += a + L" ";
  // Only the attribute list is trimmed; without attributes the element still ends in the blank
  // after *attr.
  attributes.TrimRight();
  return s + attributes;
}

CString formatMaterialRecord(const MaterialRecord& record) {
  CString s = formatMaterialElement(record.head);
  for (const MaterialElement& c : record.children) s += L"=" + formatMaterialElement(c);
  return s + L";";
}

// The first test that fails decides the result. Three surfaces of role 0 give -2, as 3 exceeds the
// limit of 2, and a further surface with role 7 would not change that to -6.
int checkMaterialRecord(const MaterialRecord& record, int procedure) {
  int surfaces = 0;
  int shapes = 0;
  int roles[kRoleCount] = {0, 0, 0, 0};
  bool badRole = false;
  for (const MaterialElement& c : record.children) {
    if (c.kind == L"1") ++shapes;
    if (c.kind != L"2") continue;
    ++surfaces;
    if (procedure == kReb21033) continue;
    const CString role = c.attributes.empty() ? CString() : c.attributes.front();
    // One character from 0 to 3 is required, which also keeps the array index in range. A surface
    // without attributes counts as a bad role.
    if (role.GetLength() == 1 && role[0] >= L'0' && role[0] < L'0' + kRoleCount) {
      ++roles[role[0] - L'0'];
    } else {
      badRole = true;
    }
  }
  if (shapes > kMaxCorridorShapes) return -7;
  if (procedure == kReb21033) return 0;
  if (surfaces == 1) return -1;
  for (int i = 0; i < kRoleCount; ++i) {
    if (roles[i] > kRoleLimit[i]) return -2 - i;
  }
  return badRole ? -6 : 0;
}

bool parseMaterialDefs(const CString& text, int procedure, tVolumeData& data) {
  for (const MaterialRecord& r : readMaterialDefinitions(text)) {
    if (!r.fault.IsEmpty()) continue;
    auto p = std::make_unique<tPosition>();
    p->name = r.head.name;
    p->presetQuantity = 0;
    if (procedure == kReb21033 && !r.head.attributes.empty()) p->thickness = readUserNumber(r.head.attributes.front());
    for (const MaterialElement& c : r.children) {
      if (c.kind == L"1" && procedure == kReb21003) {
        auto s = std::make_unique<tCorrShape>();
        s->code = c.name;
        p->corrShapes.push_back(std::move(s));
      } else if (c.kind == L"2") {
        auto s = std::make_unique<tSurf>();
        s->name = c.name;
        if (procedure != kReb21033 && !c.attributes.empty()) s->role = c.attributes.front();
        p->surfaces.push_back(std::move(s));
      }
    }
    // A material of corridor shapes alone yields no position outside 21.003. Leaving before the
    // two appends keeps names and positions growing in step.
    if (p->corrShapes.empty() && p->surfaces.empty()) continue;
    data.positionNames.push_back(p->name);
    data.positions.push_back(std::move(p));
  }
  return true;
}

// Only the first comma becomes a point: "1,5 m" reads as 1.5, and "1,234,5" stops at the second
// comma and gives 1.234.
double readUserNumber(const CString& text) {
  const std::wstring s = withDecimalPoint(text);
  wchar_t* end = nullptr;
  const double v = std::wcstod(s.c_str(), &end);
  return end == s.c_str() ? 0.0 : v;
}

// A comma ends the number, so "12,7" gives 12.
int readUserInteger(const CString& text) {
  const std::wstring s(text.GetString());
  wchar_t* end = nullptr;
  const long v = std::wcstol(s.c_str(), &end, 10);
  return end == s.c_str() ? 0 : static_cast<int>(v);
}

bool isUserNumber(const CString& text, double* value) {
  CString t(text);
  t.Trim();
  const std::wstring s = withDecimalPoint(t);
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(s.c_str(), &end);
  // Text left over after the number fails here, so "1,5 m" is refused although readUserNumber
  // accepts it. The caller's value is written on success only.
  if (end != s.c_str() + s.size()) return false;
  if (value != nullptr) *value = v;
  return true;
}

}  // namespace vol
