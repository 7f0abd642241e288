// A sample-line group ("GRDX_SAMPLE_LINE_GROUP") of one alignment: a name, a
// description, the layer and styles of its sample lines and the sample lines in the
// order they were added. Groups live in a dictionary of the civil model's root
// (civil_root.h) under keys that keep the order of adding; the alignment lists its own.
#pragma once

#include <string>
#include <vector>

#include "grdx/model/civil_object.h"
#include "grdx/model/live_object_index.h"
#include "pwsdk/db/db_object.h"

class GrdxDbSampleLine;

class GrdxDbSampleLineGroup : public grdx::NamedObject<PwDbObject> {
  PWRX_DECLARE_MEMBERS(GrdxDbSampleLineGroup)

 public:
  GrdxDbSampleLineGroup();

  PwDbObjectId alignmentId() const { return m_alignment; }
  Pwdb::Status setAlignmentId(PwDbObjectId id);
  // The layer its sample lines are put on.
  const std::wstring& layer() const { return m_layer; }
  const std::wstring& sampleLineStyle() const { return m_lineStyle; }
  const std::wstring& labelStyle() const { return m_labelStyle; }
  const std::wstring& sectionStyle() const { return m_sectionStyle; }
  Pwdb::Status setLayerAndStyles(const std::wstring& layer, const std::wstring& sampleLineStyle,
                                 const std::wstring& labelStyle, const std::wstring& sectionStyle);

  const std::vector<PwDbObjectId>& sampleLines() const { return m_lines; }
  Pwdb::Status addSampleLine(PwDbObjectId id);
  // Its sample lines that are live objects (see LiveObjectIndex), in the order they were
  // added, and the first of them with a name (null when none). Kept between calls; the
  // list holds until the next call or change.
  const std::vector<PwDbObjectId>& liveSampleLines() const;
  PwDbObjectId liveSampleLineNamed(const std::wstring& name) const;

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwDbObjectId m_alignment;
  std::wstring m_layer = L"0";
  std::wstring m_lineStyle = L"Standard";
  std::wstring m_labelStyle = L"Standard";
  std::wstring m_sectionStyle = L"Standard";
  std::vector<PwDbObjectId> m_lines;
  mutable grdx::LiveObjectIndex<GrdxDbSampleLine> m_lineIndex;
};
