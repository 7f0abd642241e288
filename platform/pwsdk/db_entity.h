// PwDbEntity: a drawing object that lives in a block and is drawn: layer, colour and
// line type on every entity.
//
// Layer and line type are kept by name. setLayer checks the name against the layer
// table of the entity's database (of the working database for a new entity):
// eKeyNotFound when there is no such layer, and the entity keeps its layer.
// Colour index: 0 by block, 1 to 255 a colour, 256 by layer (the default).
#pragma once

#include <string>

#include "pwsdk/db_object.h"
#include "pwsdk/ge_types.h"

class PwDbPlotContext;

class PwDbEntity : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbEntity)

 public:
  ~PwDbEntity() override;

  CString layer() const { return CString(m_layer); }
  const std::wstring& layerName() const { return m_layer; }
  PwDbObjectId layerId() const;
  Pwdb::Status setLayer(const wchar_t* name, bool doSubents = true);
  Pwdb::Status setLayer(PwDbObjectId layerId, bool doSubents = true);

  int colorIndex() const { return m_colorIndex; }
  Pwdb::Status setColorIndex(int index, bool doSubents = true);  // eInvalidInput outside 0..256
  // The colour the entity is drawn in: its own, or its layer's when by layer.
  int effectiveColorIndex() const;

  CString linetype() const { return CString(m_linetype); }
  Pwdb::Status setLinetype(const wchar_t* name, bool doSubents = true);

  // The owning block record (null for a new entity).
  PwDbObjectId blockId() const { return ownerId(); }

  // Draws the entity into a plot. The default draws nothing.
  virtual void plot(PwDbPlotContext& context) const;

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  PwDbEntity();
  // Sub-entities (vertices) follow the entity's layer, colour and line type.
  virtual void propagateProperties();
  void copyPropertiesTo(PwDbEntity& other) const;

 private:
  friend class PwDbBlockTableRecord;
  std::wstring m_layer;  // empty until set: takes the current layer when appended
  std::wstring m_linetype = L"ByLayer";
  int m_colorIndex = 256;
};

// Lines, arcs, circles and polylines.
class PwDbCurve : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbCurve)

 public:
  virtual bool isClosed() const { return false; }

 protected:
  PwDbCurve() = default;
};
