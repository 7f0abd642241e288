// What the two surface classes (TIN surfaces and TIN volume surfaces) share: style,
// base layer, elevation bands, and the built triangles with a point locator and
// statistics made from them on first use. The classes derive from PwDbEntity and from
// this; automation reaches it with surfaceOf().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grdx/model/group_reader.h"
#include "grdx/tin/tin_locator.h"
#include "grdx/tin/tin_statistics.h"
#include "pwsdk/db/db_entity.h"

namespace grdx {

struct ElevationRange {
  double minimum = 0.0;  // m
  double maximum = 0.0;  // m
  int colorIndex = 256;
  bool operator==(const ElevationRange&) const = default;
};

class SurfaceEntity {
 public:
  SurfaceEntity() = default;
  SurfaceEntity(const SurfaceEntity&) = delete;
  SurfaceEntity& operator=(const SurfaceEntity&) = delete;
  virtual ~SurfaceEntity() = default;

  virtual int surfaceKind() const = 0;
  virtual std::wstring surfaceName() const = 0;
  virtual Pwdb::Status setSurfaceName(const std::wstring& name) = 0;
  virtual std::wstring surfaceDescription() const = 0;
  virtual Pwdb::Status setSurfaceDescription(const std::wstring& description) = 0;
  // The triangles queries answer from (z: elevation, or height difference).
  virtual const tin::TinMesh& surfaceMesh() const = 0;

  const std::wstring& styleName() const { return m_style; }
  Pwdb::Status setStyleName(const std::wstring& style);
  const std::wstring& baseLayer() const { return m_baseLayer; }
  Pwdb::Status setBaseLayer(const std::wstring& layer);
  const std::vector<ElevationRange>& elevationRanges() const { return m_ranges; }
  Pwdb::Status setElevationRanges(std::vector<ElevationRange> ranges);

  // Made from surfaceMesh() when first asked; valid until the triangles change.
  const tin::TinLocator& locator() const;
  const tin::TinStatistics& statistics() const;

 protected:
  // The owning entity's write check (assertWriteEnabled).
  virtual Pwdb::Status beginChange() = 0;
  // To be called whenever surfaceMesh() changes.
  void meshChanged();
  // Sets a text the surface's record keeps in UTF-8 (its name, its description).
  Pwdb::Status setRecordText(std::string& member, const std::wstring& text);

  void writeCommon(PwDbDxfFiler* filer) const;
  bool readCommon(GroupReader& reader);
  void dumpCommon(PwDbDumper& dumper) const;
  // Triangle edges, each once; the plan extent for very large surfaces.
  void plotMesh(PwDbPlotContext& context) const;

 private:
  std::wstring m_style = L"Standard";
  std::wstring m_baseLayer = L"0";
  std::vector<ElevationRange> m_ranges;
  mutable std::unique_ptr<tin::TinLocator> m_locator;
  mutable std::optional<tin::TinStatistics> m_statistics;
};

// The surface side of an entity; null for an entity that is no surface.
SurfaceEntity* surfaceOf(PwDbObject* object);

// What a TIN surface draws into a plot after its mesh. The civil host's custom-draw
// module sets it while it is loaded (null takes it away).
using SurfacePlotHook = void (*)(PwDbObjectId surface, PwDbPlotContext& context);
void setSurfacePlotHook(SurfacePlotHook hook);
SurfacePlotHook surfacePlotHook();

}  // namespace grdx
