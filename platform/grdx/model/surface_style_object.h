// The triangle display settings of one surface style ("GRDX_SURFACE_STYLE"): how the
// surfaces of that style show their triangles. Kept in a dictionary of the civil
// model's root (civil_root.h) under the style's name, made when a setting is first
// changed; a style without one has the defaults.
#pragma once

#include <string>

#include "pwsdk/db/db_object.h"

class GrdxDbSurfaceStyle : public PwDbObject {
  PWRX_DECLARE_MEMBERS(GrdxDbSurfaceStyle)

 public:
  struct Component {
    bool visible = true;
    std::wstring layer;  // empty: the surface's own layer
    bool operator==(const Component&) const = default;
  };
  struct Settings {
    int elevationMode = 1;  // 1 as is, 2 flatten, 4 exaggerate
    double flattenElevation = 0.0;   // m
    double exaggerationFactor = 1.0;
    Component plan;
    Component model;
    bool operator==(const Settings&) const = default;
  };

  const Settings& settings() const { return m_settings; }
  Pwdb::Status setSettings(const Settings& settings);

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  Settings m_settings;
};
