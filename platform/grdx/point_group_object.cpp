/*
 * Holds a point group as a name, a description, a text of included point numbers, two style names
 * and two override flags. The setters change members only once the write check passes. The number
 * text is parsed merely to validate it, both when set and when read from DXF, and is stored as
 * text. Filing and reading must keep the same group order, since the reader asks for one group
 * after another.
 */
#include "grdx/point_group_object.h"

#include "grdx/civil_classes.h"
#include "grdx/civil_dump.h"
#include "grdx/group_reader.h"
#include "grdx/point_number_query.h"
#include "pwsdk/dump.h"
#include "pwsdk/dxf_filer.h"

namespace {

PwRxObject* makeGroup() { return new GrdxDbPointGroup; }

// The member is assigned only after assertWriteEnabled() succeeds, so a refused call leaves the
// old value and hands the status back to the caller.
template <typename T>
Pwdb::Status setChecked(PwDbObject& object, T& member, const T& value) {
  const Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

}  // namespace

PwRxClass* GrdxDbPointGroup::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbPointGroup", L"PwDbObject", 0, 0, 0, &makeGroup, L"GRDX_POINT_GROUP",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbPointGroup::GrdxDbPointGroup() = default;

Pwdb::Status GrdxDbPointGroup::setName(const std::wstring& name) { return setChecked(*this, m_name, name); }
Pwdb::Status GrdxDbPointGroup::setDescription(const std::wstring& d) { return setChecked(*this, m_description, d); }
Pwdb::Status GrdxDbPointGroup::setPointStyleName(const std::wstring& s) { return setChecked(*this, m_style, s); }
Pwdb::Status GrdxDbPointGroup::setLabelStyleName(const std::wstring& s) { return setChecked(*this, m_labelStyle, s); }

// The text is checked before write access, so unparsable numbers give eInvalidInput even on an
// object not open for write. Accepted text is kept exactly as given, not normalized.
Pwdb::Status GrdxDbPointGroup::setIncludeNumbers(const std::wstring& numbers) {
  if (!grdx::parsePointNumbers(numbers)) return Pwdb::eInvalidInput;
  return setChecked(*this, m_include, numbers);
}

// One write check covers both flags, so they change together or not at all.
Pwdb::Status GrdxDbPointGroup::setOverrides(bool pointStyle, bool labelStyle) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_overrideStyle = pointStyle;
  m_overrideLabelStyle = labelStyle;
  return es;
}

Pwdb::Status GrdxDbPointGroup::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  filer->writeSubclassMarker(L"GrdxDbPointGroup");
  filer->writeInt16(70, grdx::kFilingVersion);
  filer->writeString(300, m_name);
  filer->writeString(301, m_description);
  filer->writeString(302, m_include);
  // The two flags share one group as bits: 1 for the point style, 2 for the label style, so both
  // together file as 3.
  filer->writeInt16(71, (m_overrideStyle ? 1 : 0) | (m_overrideLabelStyle ? 2 : 0));
  filer->writeString(303, m_style);
  filer->writeString(304, m_labelStyle);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbPointGroup::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  if (!filer->atSubclassData(L"GrdxDbPointGroup")) return Pwdb::eInvalidDxfCode;
  grdx::GroupReader r(filer);
  int version = 0, overrides = 0;
  std::wstring name, description, include, style, labelStyle;
  // The || chain stops at the first missing or misplaced group, so its order must match
  // dxfOutFields. Versions from 1 upwards are accepted and read with this same layout, so a layout
  // change needs handling here too.
  if (!r.integer(70, &version) || version < 1 || !r.text(300, &name) || !r.text(301, &description) ||
      !r.text(302, &include) || !r.integer(71, &overrides) || !r.text(303, &style) || !r.text(304, &labelStyle))
    return Pwdb::eInvalidDxfCode;
  // The same test as in setIncludeNumbers, so text from a drawing cannot bring in what the setter
  // would refuse.
  if (!grdx::parsePointNumbers(include)) {
    filer->setError(Pwdb::eInvalidDxfCode, L"point group: the include numbers are no list of numbers");
    return Pwdb::eInvalidDxfCode;
  }
  // Assignments wait until all groups have passed, so a failed read does not leave a half-changed
  // group.
  m_name = name;
  m_description = description;
  m_include = include;
  // Other bits are ignored and not kept: a filed 7 reads as both flags set and is written back as
  // 3.
  m_overrideStyle = (overrides & 1) != 0;
  m_overrideLabelStyle = (overrides & 2) != 0;
  m_style = style;
  m_labelStyle = labelStyle;
  return Pwdb::eOk;
}

void GrdxDbPointGroup::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"name", m_name);
  grdx::dumpText(dumper, L"description", m_description);
  grdx::dumpText(dumper, L"include numbers", m_include);
  grdx::dumpText(dumper, L"point style", m_style);
  grdx::dumpText(dumper, L"label style", m_labelStyle);
  // The case of both flags comes first; tested later, it would be caught by the point-style case
  // and lose the label style.
  const std::wstring overrides = m_overrideStyle && m_overrideLabelStyle ? L"point-style label-style"
                                 : m_overrideStyle                        ? L"point-style"
                                 : m_overrideLabelStyle                   ? L"label-style"
                                                                          : L"";
  dumper.field(L"overrides", overrides);
}
