// Drawing settings of the file's header that extensions read: linear-units precision and
// the current annotation scale. They live with the header's other variables, so a
// drawing keeps them through saving and opening.
#include <cwchar>
#include <optional>

#include "pwsdk/database.h"
#include "pwsdk/dxf/dxf_extras.h"
#include "pwsdk/ed/ed_parse.h"

namespace {

// Reads and writes two settings that sit as named entries in the header variable list of m_extras.
// The setters check a value before storing it, and the getters check again, because a stored entry
// may be absent, empty or out of range; they then give a default instead of an error. The
// annotation scale is stored only as text of the form paper:drawing, so its setter makes sure that
// the text reads back as the same units.
constexpr int kDefaultLuprec = 4;
constexpr int kMaxLuprec = 8;

const PwDbFileExtras::HeaderVariable* findVariable(PwDbFileExtras& extras, const wchar_t* name) {
  for (const auto& v : extras.headerVariables)
    if (v.name == name) return &v;
  return nullptr;
}

// Replaces the whole value list of the first entry with this name, so setting a variable again
// does not add a second entry.
void setVariable(PwDbFileExtras& extras, const wchar_t* name, PwRbItem value) {
  for (auto& v : extras.headerVariables) {
    if (v.name == name) {
      v.values = {std::move(value)};
      return;
    }
  }
  extras.headerVariables.push_back({name, {std::move(value)}});
}

// Splits at the first colon: "1:50" gives 1 paper unit and 50 drawing units. Text without a colon,
// or with a side that is not above zero, gives nothing.
std::optional<PwDbAnnotationScale> parseScale(const std::wstring& name) {
  const size_t colon = name.find(L':');
  if (colon == std::wstring::npos) return std::nullopt;
  const auto paper = pwed::parseReal(std::wstring_view(name).substr(0, colon));
  const auto drawing = pwed::parseReal(std::wstring_view(name).substr(colon + 1));
  if (!paper || !drawing || !(*paper > 0.0) || !(*drawing > 0.0)) return std::nullopt;
  return PwDbAnnotationScale(name, *paper, *drawing);
}

}  // namespace

Pwdb::Status PwDbAnnotationScale::getScale(double& scale) const {
  // Written as a negation so that NaN is refused along with zero and negative units; scale is then
  // left as it was.
  if (!(m_drawing > 0.0)) return Pwdb::eInvalidInput;
  scale = m_paper / m_drawing;
  return Pwdb::eOk;
}

int PwDbDatabase::luprec() const {
  const auto* v = findVariable(*m_extras, L"$LUPREC");
  if (v == nullptr || v->values.empty()) return kDefaultLuprec;
  const long long decimals = v->values.front().integer;
  // The range is tested on the long long before narrowing: a stored 9 or -1 reads as 4.
  return decimals >= 0 && decimals <= kMaxLuprec ? static_cast<int>(decimals) : kDefaultLuprec;
}

Pwdb::Status PwDbDatabase::setLuprec(int decimals) {
  if (decimals < 0 || decimals > kMaxLuprec) return Pwdb::eInvalidInput;
  setVariable(*m_extras, L"$LUPREC", PwRbItem::makeInt(70, decimals));
  return Pwdb::eOk;
}

// Each path returns a newly allocated object that the caller must delete; changing it does not
// change the drawing.
PwDbAnnotationScale* PwDbDatabase::cannoscale() const {
  if (const auto* v = findVariable(*m_extras, L"$CANNOSCALE"); v && !v->values.empty()) {
    if (auto scale = parseScale(v->values.front().text)) return new PwDbAnnotationScale(*scale);
  }
  return new PwDbAnnotationScale();
}

Pwdb::Status PwDbDatabase::setCannoscale(const PwDbAnnotationScale* scale) {
  if (scale == nullptr) return Pwdb::eNullObjectPointer;
  double value = 0.0;
  if (scale->getScale(value) != Pwdb::eOk || !(scale->paperUnits() > 0.0)) return Pwdb::eInvalidInput;
  // The file keeps the scale by its name: one that does not say the units is replaced.
  std::wstring name = scale->name();
  const auto named = parseScale(name);
  // A scale named "Half" with units 1 and 2 does not parse, so "1:2" is stored; a name "1:2" with
  // the same units is kept.
  if (!named || named->paperUnits() != scale->paperUnits() || named->drawingUnits() != scale->drawingUnits()) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.15g:%.15g", scale->paperUnits(), scale->drawingUnits());
    name = text;
  }
  setVariable(*m_extras, L"$CANNOSCALE", PwRbItem::makeText(2, name));
  return Pwdb::eOk;
}
