// Corridors, baselines and regions.
#include "grdx/automation/corridor_com.h"

#include <algorithm>

#include "grdx/model/assembly_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/refusal.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

HRESULT giveNumbers(const std::vector<double>& values, VARIANT* out) {
  if (!out) return E_POINTER;
  return pwcom::makeDoubleArray(values.data(), values.size(), out);
}

// Three numbers from an array of exactly three.
bool takeThree(const VARIANT& v, double* a, double* b, double* c) {
  std::vector<double> values;
  if (FAILED(pwcom::readDoubleArray(v, &values)) || values.size() != 3) return false;
  *a = values[0], *b = values[1], *c = values[2];
  return true;
}

// A baseline as the corridor holds it now; false when it has no such baseline.
bool baselineOf(PwDbObjectId corridor, std::size_t index, CorridorBaseline* out) {
  bool found = false;
  readObject<GrdxDbCorridor>(corridor, [&](GrdxDbCorridor& c) {
    if (index < c.baselines().size()) {
      *out = c.baselines()[index];
      found = true;
    }
    return S_OK;
  });
  return found;
}

HRESULT addRegionStation(PwDbObjectId corridor, std::size_t baseline, std::size_t region, double station,
                         BSTR description) {
  if (refusedNow("AddStation")) return E_FAIL;
  return writeObject<GrdxDbCorridor>(corridor, [&](GrdxDbCorridor& c) {
    const Pwdb::Status es = c.addStation(baseline, region, {station, textOf(description)});
    return es == Pwdb::eInvalidInput ? E_INVALIDARG : statusOf(es);
  });
}

class Region : public ComObject<IGrdxBaselineRegion> {
 public:
  Region(PwDbObjectId corridor, std::size_t baseline, std::size_t region)
      : m_corridor(corridor), m_baseline(baseline), m_region(region) {}

  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return with([&](const CorridorRegion& r) { return giveText(r.name, name); });
  }
  HRESULT get_StartStation(double* station) override { return number(station, [](auto& r) { return r.definition.start; }); }
  HRESULT get_EndStation(double* station) override { return number(station, [](auto& r) { return r.definition.end; }); }
  HRESULT get_Frequency(double* frequency) override {
    return number(frequency, [](auto& r) { return r.definition.frequency; });
  }
  HRESULT get_AssemblyName(BSTR* name) override {
    if (!name) return E_POINTER;
    PwDbObjectId assembly;
    const HRESULT hr = with([&](const CorridorRegion& r) {
      assembly = r.assembly;
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    return readObject<GrdxDbAssembly>(assembly, [&](GrdxDbAssembly& a) { return giveText(a.name(), name); });
  }
  HRESULT GetSortedStations(VARIANT* stations) override {
    if (!stations) return E_POINTER;
    if (refusedNow("RegionStations")) return E_FAIL;
    return with([&](const CorridorRegion& r) { return giveNumbers(r.stations, stations); });
  }
  HRESULT AddStation(double station, BSTR description) override {
    return addRegionStation(m_corridor, m_baseline, m_region, station, description);
  }

 private:
  template <typename F>
  HRESULT with(F&& f) {
    return readObject<GrdxDbCorridor>(m_corridor, [&](GrdxDbCorridor& c) -> HRESULT {
      if (m_baseline >= c.baselines().size() || m_region >= c.baselines()[m_baseline].regions.size()) return E_FAIL;
      return f(c.baselines()[m_baseline].regions[m_region]);
    });
  }
  template <typename F>
  HRESULT number(double* out, F&& f) {
    if (!out) return E_POINTER;
    return with([&](const CorridorRegion& r) {
      *out = f(r);
      return S_OK;
    });
  }

  PwDbObjectId m_corridor;
  std::size_t m_baseline, m_region;
};

class Regions : public ComObject<IGrdxBaselineRegions> {
 public:
  Regions(PwDbObjectId corridor, std::size_t baseline) : m_corridor(corridor), m_baseline(baseline) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_baseline, &b)) return E_FAIL;
    *count = static_cast<LONG>(b.regions.size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxBaselineRegion** region) override {
    if (!region) return E_POINTER;
    *region = nullptr;
    CorridorBaseline b;
    CollectionIndex at;
    if (!baselineOf(m_corridor, m_baseline, &b) || !readIndex(index, &at)) return E_INVALIDARG;
    std::size_t k = 0;
    if (at.byName) {
      while (k < b.regions.size() && b.regions[k].name != at.name) ++k;
    } else {
      k = at.position < 0 ? b.regions.size() : static_cast<std::size_t>(at.position);
    }
    if (k >= b.regions.size()) return E_INVALIDARG;
    return handOut<IGrdxBaselineRegion>(new Region(m_corridor, m_baseline, k), region);
  }

 private:
  PwDbObjectId m_corridor;
  std::size_t m_baseline;
};

class Baseline : public ComObject<IGrdxBaseline> {
 public:
  Baseline(PwDbObjectId corridor, std::size_t index) : m_corridor(corridor), m_index(index) {}

  HRESULT get_Alignment(IGrdxAlignment** alignment) override {
    if (!alignment) return E_POINTER;
    *alignment = nullptr;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b) || idsOf<PwDbObject>({b.alignment}).empty()) return E_FAIL;
    return makeAlignment(b.alignment, alignment);
  }
  HRESULT get_Profile(IGrdxProfile** profile) override {
    if (!profile) return E_POINTER;
    *profile = nullptr;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b) || idsOf<PwDbObject>({b.profile}).empty()) return E_FAIL;
    return makeProfile(b.profile, profile);
  }
  HRESULT get_StartStation(double* station) override {
    if (!station) return E_POINTER;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b) || b.regions.empty()) return E_FAIL;
    *station = b.regions.front().definition.start;
    return S_OK;
  }
  HRESULT get_EndStation(double* station) override {
    if (!station) return E_POINTER;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b) || b.regions.empty()) return E_FAIL;
    *station = b.regions.back().definition.end;
    return S_OK;
  }
  HRESULT get_BaselineRegions(IGrdxBaselineRegions** regions) override {
    if (refusedNow("BaselineRegions")) {
      if (regions) *regions = nullptr;
      return E_FAIL;
    }
    return handOut<IGrdxBaselineRegions>(new Regions(m_corridor, m_index), regions);
  }
  HRESULT GetSortedStations(VARIANT* stations) override {
    if (!stations) return E_POINTER;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b)) return E_FAIL;
    std::vector<double> all;
    for (const CorridorRegion& r : b.regions) all.insert(all.end(), r.stations.begin(), r.stations.end());
    std::sort(all.begin(), all.end());
    return giveNumbers(all, stations);
  }
  HRESULT AppliedAssembly(VARIANT station, IGrdxAppliedAssembly** assembly) override {
    if (!assembly) return E_POINTER;
    *assembly = nullptr;
    if (refusedNow("AppliedAssembly")) return E_FAIL;
    CComVariant number;
    if (FAILED(VariantChangeType(&number, &station, 0, VT_R8))) return E_INVALIDARG;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b)) return E_FAIL;
    auto section = std::make_shared<AppliedSection>();
    if (!appliedSectionAt(b, number.dblVal, section.get())) return S_FALSE;
    return makeAppliedAssembly(std::move(section), assembly);
  }
  HRESULT StationOffsetElevationToXYZ(VARIANT position, VARIANT* xyz) override {
    if (!xyz) return E_POINTER;
    double s = 0, o = 0, e = 0;
    if (!takeThree(position, &s, &o, &e)) return E_INVALIDARG;
    BaselineGeometry g;
    WorldPoint w;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b) || !readBaselineGeometry(b, &g) || !baselineToWorld(g, s, o, e, &w))
      return E_FAIL;
    return giveNumbers({w.x, w.y, w.z}, xyz);
  }
  HRESULT AddStation(double station, BSTR description) override {
    CorridorBaseline b;
    if (!baselineOf(m_corridor, m_index, &b)) return E_FAIL;
    for (std::size_t k = 0; k < b.regions.size(); ++k) {
      const corridor::RegionDefinition& d = b.regions[k].definition;
      if (station >= d.start - corridor::kStationMatch && station <= d.end + corridor::kStationMatch)
        return addRegionStation(m_corridor, m_index, k, station, description);
    }
    return E_INVALIDARG;
  }
  HRESULT XYZToStationOffsetElevation(VARIANT xyz, VARIANT* position) override {
    if (!position) return E_POINTER;
    WorldPoint w;
    if (!takeThree(xyz, &w.x, &w.y, &w.z)) return E_INVALIDARG;
    BaselineGeometry g;
    CorridorBaseline b;
    double s = 0, o = 0, e = 0;
    if (!baselineOf(m_corridor, m_index, &b) || !readBaselineGeometry(b, &g) || !worldToBaseline(g, w, &s, &o, &e))
      return E_FAIL;
    return giveNumbers({s, o, e}, position);
  }

 private:
  PwDbObjectId m_corridor;
  std::size_t m_index;
};

class Baselines : public ComObject<IGrdxBaselines> {
 public:
  explicit Baselines(PwDbObjectId corridor) : m_corridor(corridor) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readObject<GrdxDbCorridor>(m_corridor, [&](GrdxDbCorridor& c) {
      *count = static_cast<LONG>(c.baselines().size());
      return S_OK;
    });
  }
  HRESULT Item(VARIANT index, IGrdxBaseline** baseline) override {
    if (!baseline) return E_POINTER;
    *baseline = nullptr;
    CComVariant number;
    if (FAILED(VariantChangeType(&number, &index, 0, VT_I4)) || number.lVal < 0) return E_INVALIDARG;
    CorridorBaseline b;
    if (!baselineOf(m_corridor, static_cast<std::size_t>(number.lVal), &b)) return E_INVALIDARG;
    return handOut<IGrdxBaseline>(new Baseline(m_corridor, static_cast<std::size_t>(number.lVal)), baseline);
  }

 private:
  PwDbObjectId m_corridor;
};

class Corridor : public ComObject<IGrdxCorridor> {
 public:
  explicit Corridor(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbCorridor& c) { return giveText(c.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    for (PwDbObjectId other : corridorsOf(m_id.database())) {
      bool taken = false;
      if (other != m_id)
        readObject<GrdxDbCorridor>(other, [&](GrdxDbCorridor& c) {
          taken = c.name() == text;
          return S_OK;
        });
      if (taken) return E_INVALIDARG;
    }
    return writeObject<GrdxDbCorridor>(m_id, [&](GrdxDbCorridor& c) { return statusOf(c.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbCorridor& c) { return giveText(c.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    return writeObject<GrdxDbCorridor>(m_id, [&](GrdxDbCorridor& c) { return statusOf(c.setDescription(textOf(description))); });
  }
  HRESULT get_Handle(BSTR* handle) override { return giveHandle(m_id, handle); }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Baselines(IGrdxBaselines** baselines) override {
    if (!baselines) return E_POINTER;
    *baselines = nullptr;
    if (!m_id.isValid() || m_id.isErased() || refusedNow("Baselines")) return E_FAIL;
    return handOut<IGrdxBaselines>(new Baselines(m_id), baselines);
  }
  HRESULT get_OutOfDate(VARIANT_BOOL* outOfDate) override {
    if (!outOfDate) return E_POINTER;
    return read([&](GrdxDbCorridor& c) {
      *outOfDate = c.outOfDate() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }
  HRESULT Rebuild() override {
    if (refusedNow("RebuildCorridor")) return E_FAIL;
    return statusOf(rebuildCorridor(m_id));
  }

 private:
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbCorridor>(m_id, std::forward<F>(f));
  }
  PwDbObjectId m_id;
};

class Corridors : public ComObject<IGrdxCorridors> {
 public:
  explicit Corridors(PwDbDatabase* database) : m_database(database) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(corridorsOf(m_database).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxCorridor** corridor) override {
    if (!corridor) return E_POINTER;
    *corridor = nullptr;
    const PwDbObjectId found = itemOf<GrdxDbCorridor>(corridorsOf(m_database), index);
    return found.isNull() ? E_INVALIDARG : makeCorridor(found, corridor);
  }

 private:
  PwDbDatabase* m_database;
};

}  // namespace

HRESULT makeCorridors(PwDbDatabase* database, IGrdxCorridors** out) {
  if (!database) {
    if (out) *out = nullptr;
    return E_FAIL;
  }
  return handOut<IGrdxCorridors>(new Corridors(database), out);
}
HRESULT makeCorridor(PwDbObjectId corridor, IGrdxCorridor** out) {
  return handOut<IGrdxCorridor>(new Corridor(corridor), out);
}

}  // namespace grdx
