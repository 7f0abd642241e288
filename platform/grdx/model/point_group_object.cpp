/*
 * Edits, files and dumps a point group: its include-numbers text, two style names, two override
 * flags and the name and description in m_named. The include text is stored as given;
 * parsePointNumbers only decides whether it is accepted, both in the setter and on reading, so
 * m_include holds text that parses. Both directions of filing must keep the same group order.
 */
#include "grdx/model/point_group_object.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "grdx/model/point_number_query.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeGroup() { return new GrdxDbPointGroup; }

}  // namespace

PwRxClass* GrdxDbPointGroup::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbPointGroup", L"PwDbObject", 0, 0, 0, &makeGroup, L"GRDX_POINT_GROUP",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbPointGroup::GrdxDbPointGroup() = default;

Pwdb::Status GrdxDbPointGroup::setPointStyleName(const std::wstring& s) { return grdx::setChecked(*this, m_style, s); }
Pwdb::Status GrdxDbPointGroup::setLabelStyleName(const std::wstring& s) {
  return grdx::setChecked(*this, m_labelStyle, s);
}

Pwdb::Status GrdxDbPointGroup::setIncludeNumbers(const std::wstring& numbers) {
  // Tests whether there is a result, not whether the list has entries: an empty text passes with
  // an empty list, while "5-3" is refused.
  if (!grdx::parsePointNumbers(numbers)) return Pwdb::eInvalidInput;
  return grdx::setChecked(*this, m_include, numbers);
}

Pwdb::Status GrdxDbPointGroup::setOverrides(bool pointStyle, bool labelStyle) {
  // Checked once for both flags, so they change together or not at all.
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_overrideStyle = pointStyle;
  m_overrideLabelStyle = labelStyle;
  return es;
}

Pwdb::Status GrdxDbPointGroup::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbPointGroup");
  m_named.write(filer);
  filer->writeString(302, m_include);
  // Bit 1 stands for the point style and bit 2 for the label style: both on gives 3, the label
  // style alone 2.
  filer->writeInt16(71, (m_overrideStyle ? 1 : 0) | (m_overrideLabelStyle ? 2 : 0));
  filer->writeString(303, m_style);
  filer->writeString(304, m_labelStyle);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbPointGroup::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  int overrides = 0;
  std::wstring include, style, labelStyle;
  if (!r.classStart(L"GrdxDbPointGroup") || !named.read(r) || !r.text(302, &include) || !r.integer(71, &overrides) ||
      !r.text(303, &style) || !r.text(304, &labelStyle))
    return Pwdb::eInvalidDxfCode;
  if (!grdx::parsePointNumbers(include)) {
    // The groups themselves were well formed, so the reader has set no error; the reason has to be
    // given to the filer here.
    filer->setError(Pwdb::eInvalidDxfCode, L"point group: the include numbers are no list of numbers");
    return Pwdb::eInvalidDxfCode;
  }
  m_named = std::move(named);
  m_include = include;
  // Other bits are ignored: 6 reads as label style on, point style off.
  m_overrideStyle = (overrides & 1) != 0;
  m_overrideLabelStyle = (overrides & 2) != 0;
  m_style = style;
  m_labelStyle = labelStyle;
  return Pwdb::eOk;
}

void GrdxDbPointGroup::dumpFields(PwDbDumper& dumper) const {
  m_named.dump(dumper);
  grdx::dumpText(dumper, L"include numbers", m_include);
  grdx::dumpText(dumper, L"point style", m_style);
  grdx::dumpText(dumper, L"label style", m_labelStyle);
  const std::wstring overrides = m_overrideStyle && m_overrideLabelStyle ? L"point-style label-style"
                                 : m_overrideStyle                        ? L"point-style"
                                 : m_overrideLabelStyle                   ? L"label-style"
                                                                          : L"";
  // Written even when both flags are off, then with an empty text.
  dumper.field(L"overrides", overrides);
}
