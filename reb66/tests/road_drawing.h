// A small road for the DA066 tests and the example: the site "Ortsumgehung" with the
// alignment "Achse 1" (a straight from (0, 0) to (100, 0), kinked into a straight to
// (180, 60)), its sample line group "QP" with lines every 20 m reaching 15 m to each
// side, and two TIN surfaces over a point grid: "Gelaende" (rolling) and "Planum"
// (an even grade). Built through the civil automation as a client builds it.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/surface_interfaces.h"

namespace reb66::testing {

inline double groundAt(double x, double y) { return 100.0 + 0.02 * x + 0.01 * y + 0.5 * std::sin(x / 15.0); }
inline double formationAt(double x, double y) { return 99.0 + 0.015 * x - 0.002 * std::fabs(y); }

inline CComVariant planPoint(double x, double y) {
  CComVariant v;
  const double values[3] = {x, y, 0.0};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

// The alignment "Achse 1" in the site, with the sample line group "QP".
inline CComPtr<IGrdxAlignment> addRoad(IGrdxDatabase* database) {
  CComPtr<IGrdxSites> sites;
  CComPtr<IGrdxSite> site;
  CComPtr<IGrdxAlignments> alignments;
  CComPtr<IGrdxAlignment> road;
  CComPtr<IGrdxAlignmentEntities> entities;
  if (FAILED(database->get_Sites(&sites)) || FAILED(sites->Add(CComBSTR(L"Ortsumgehung"), &site)) ||
      FAILED(site->get_Alignments(&alignments)) ||
      FAILED(alignments->Add(CComBSTR(L"Achse 1"), nullptr, nullptr, nullptr, &road)) ||
      FAILED(road->get_Entities(&entities)))
    return {};
  entities->AddFixedLine(planPoint(0, 0), planPoint(100, 0), nullptr);
  entities->AddFixedLine(planPoint(100, 0), planPoint(180, 60), nullptr);
  CComPtr<IGrdxSampleLineGroups> groups;
  CComPtr<IGrdxSampleLineGroup> group;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(road->get_SampleLineGroups(&groups)) ||
      FAILED(groups->Add(CComBSTR(L"QP"), nullptr, nullptr, nullptr, nullptr, &group)) ||
      FAILED(group->get_SampleLines(&lines)))
    return road;
  for (int station = 0; station <= 180; station += 20) {
    const std::wstring name = L"QP " + std::to_wstring(station);
    lines->AddByStation(CComBSTR(name.c_str()), station, 15, 15, nullptr);
  }
  return road;
}

// A TIN surface of a grid of points written to a point file in the folder.
inline CComPtr<IGrdxTinSurface> addGridSurface(IGrdxDatabase* database, const std::filesystem::path& folder,
                                               const wchar_t* name, double (*height)(double, double)) {
  const std::filesystem::path file = folder / (std::wstring(name) + L".xyz");
  {
    std::ofstream out(file, std::ios::binary);
    out.precision(15);
    int number = 1;
    for (double x = -30; x <= 230; x += 10)
      for (double y = -40; y <= 100; y += 10) out << number++ << ' ' << x << ' ' << y << ' ' << height(x, y) << "\r\n";
  }
  CLSID clsid{};
  CComPtr<IGrdxTinCreationData> data;
  CComPtr<IGrdxSurfaces> surfaces;
  CComPtr<IGrdxTinSurface> surface;
  CComPtr<IGrdxSurfacePointFiles> files;
  if (FAILED(CLSIDFromProgID(kGrdxTinCreationDataProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidOf<IGrdxTinCreationData>(),
                              reinterpret_cast<void**>(&data))) ||
      FAILED(data->put_Name(CComBSTR(name))) || FAILED(database->get_Surfaces(&surfaces)) ||
      FAILED(surfaces->AddTinSurface(data, &surface)) || FAILED(surface->get_PointFiles(&files)))
    return {};
  files->Add(CComBSTR(file.wstring().c_str()), CComBSTR(L"PENZ (space delimited)"), VARIANT_FALSE, VARIANT_FALSE,
             VARIANT_FALSE);
  return surface;
}

inline void addRoadSurfaces(IGrdxDatabase* database, const std::filesystem::path& folder) {
  addGridSurface(database, folder, L"Gelaende", groundAt);
  addGridSurface(database, folder, L"Planum", formationAt);
}

}  // namespace reb66::testing
