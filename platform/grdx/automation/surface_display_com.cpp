// How surfaces show: elevation bands and the triangle display settings of surface styles.
#include <cmath>
#include <functional>

#include "grdx/model/civil_access.h"
#include "grdx/model/civil_root.h"
#include "grdx/model/surface_entity.h"
#include "grdx/model/surface_style_object.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// Gives automation clients a surface's elevation bands and the triangle display settings of its
// style. The objects handed out keep database ids and style names rather than open entities, so
// their calls read or write the drawing afresh; a single band is the exception, being a copy. Band
// edits replace the surface's whole band list inside one write. Style edits run from a display
// object through changeSettings to the style's entry in the surface style dictionary, while reads
// come back through settingsOf. The two functions at the end make the root objects for a given
// surface.
constexpr int kMaxColorIndex = 256;

// Holds a copy of one band, so later Add, Divide or Clear calls on the surface do not alter what
// this object reports.
class ElevationRangeObject : public ComObject<IGrdxElevationRange> {
 public:
  explicit ElevationRangeObject(const ElevationRange& r) : m_r(r) {}
  HRESULT get_MinimumElevation(double* elevation) override { return giveReal(m_r.minimum, elevation); }
  HRESULT get_MaximumElevation(double* elevation) override { return giveReal(m_r.maximum, elevation); }
  HRESULT get_ColorIndex(LONG* colorIndex) override {
    if (!colorIndex) return E_POINTER;
    *colorIndex = m_r.colorIndex;
    return S_OK;
  }

 private:
  ElevationRange m_r;
};

// Stores no bands itself. Two of these objects made for the same surface therefore see each
// other's changes.
class ElevationRanges : public ComObject<IGrdxElevationRanges> {
 public:
  explicit ElevationRanges(PwDbObjectId surface) : m_surface(surface) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readSurface(m_surface, [&](SurfaceEntity& s) {
      *count = static_cast<LONG>(s.elevationRanges().size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxElevationRange** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    return readSurface(m_surface, [&](SurfaceEntity& s) {
      const auto& ranges = s.elevationRanges();
      // Positions start at 0: with three bands, 0 to 2 are accepted and 3 is refused. The sign is
      // tested before the cast to an unsigned type.
      if (index < 0 || static_cast<std::size_t>(index) >= ranges.size()) return E_INVALIDARG;
      return handOut<IGrdxElevationRange>(new ElevationRangeObject(ranges[static_cast<std::size_t>(index)]), range);
    });
  }
  HRESULT Add(double minimum, double maximum, LONG colorIndex, IGrdxElevationRange** range) override {
    // The result pointer is optional here: with null the band is still added, and only the object
    // for it is not made.
    if (range) *range = nullptr;
    // The finite checks turn away NaN and infinities. Equal limits are refused too, since minimum
    // < z <= maximum could then hold no point.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(minimum < maximum) || colorIndex < 0 ||
        colorIndex > kMaxColorIndex)
      return E_INVALIDARG;
    const ElevationRange added{minimum, maximum, static_cast<int>(colorIndex)};
    const HRESULT hr = writeSurface(m_surface, [&](SurfaceEntity& s) {
      // Works on a copy of the list and sets it back as a whole. The new band goes last, so where
      // bands overlap the earlier ones keep precedence.
      std::vector<ElevationRange> ranges = s.elevationRanges();
      ranges.push_back(added);
      return statusOf(s.setElevationRanges(std::move(ranges)));
    });
    if (FAILED(hr) || !range) return hr;
    return handOut<IGrdxElevationRange>(new ElevationRangeObject(added), range);
  }
  HRESULT Divide(LONG count, LONG firstColor) override {
    // The last colour used is firstColor + count - 1: six bands from colour 250 end at 255 and
    // pass, seven would need 256 and fail. The limits are narrower than in Add, which also takes 0
    // and 256.
    if (count < 1 || firstColor < 1 || firstColor + count - 1 > 255) return E_INVALIDARG;
    return writeSurface(m_surface, [&](SurfaceEntity& s) {
      const tin::TinStatistics& st = s.statistics();
      // A level surface is refused as well as one without triangles, because its bands would have
      // no height.
      if (st.triangleCount == 0 || !(st.minElevation < st.maxElevation)) return E_FAIL;
      // For elevations 100 to 130 with count 3 and firstColor 10, step is 10. The bands run from
      // just below 100 to 110, 110 to 120 and 120 to 130, in colours 10, 11 and 12.
      const double step = (st.maxElevation - st.minElevation) / count;
      std::vector<ElevationRange> ranges;
      for (LONG k = 0; k < count; ++k) {
        // The lowest band takes the lowest point too (bands hold minimum < z <= maximum).
        const double low = k == 0 ? std::nextafter(st.minElevation, -HUGE_VAL) : st.minElevation + step * k;
        // The top band ends at the stored maximum itself, as a sum of steps could round to just
        // below it and leave the highest point without a band. Inner limits use the same formula
        // as the next band's low, so neighbours meet exactly.
        const double high = k + 1 == count ? st.maxElevation : st.minElevation + step * (k + 1);
        ranges.push_back({low, high, static_cast<int>(firstColor + k)});
      }
      return statusOf(s.setElevationRanges(std::move(ranges)));
    });
  }
  HRESULT Clear() override {
    return writeSurface(m_surface, [&](SurfaceEntity& s) { return statusOf(s.setElevationRanges({})); });
  }

 private:
  PwDbObjectId m_surface;
};

// The settings of a style, read from its object when it has one.
GrdxDbSurfaceStyle::Settings settingsOf(PwDbDatabase* db, const std::wstring& style) {
  // Starts from default settings, which are what the caller gets if the dictionary, the entry or
  // the style object cannot be read. No error is reported.
  GrdxDbSurfaceStyle::Settings settings;
  const PwDbObjectId dict = civilEntryOf(db, CivilEntry::kSurfaceStyles);
  readObject<PwDbDictionary>(dict, [&](PwDbDictionary& d) {
    PwDbObjectId id;
    if (d.getAt(style.c_str(), id) == Pwdb::eOk)
      readObject<GrdxDbSurfaceStyle>(id, [&](GrdxDbSurfaceStyle& s) {
        settings = s.settings();
        return S_OK;
      });
    return S_OK;
  });
  return settings;
}

// Changes a style's settings, making its object when it has none.
HRESULT changeSettings(PwDbDatabase* db, const std::wstring& style,
                       const std::function<void(GrdxDbSurfaceStyle::Settings&)>& change) {
  const PwDbObjectId dict = civilEntryOf(db, CivilEntry::kSurfaceStyles);
  if (dict.isNull()) return E_FAIL;
  return writeObject<PwDbDictionary>(dict, [&](PwDbDictionary& d) {
    PwDbObjectId id;
    if (d.getAt(style.c_str(), id) == Pwdb::eOk)
      return writeObject<GrdxDbSurfaceStyle>(id, [&](GrdxDbSurfaceStyle& s) {
        // Starts from the stored settings so that the fields the callback leaves alone keep their
        // values.
        GrdxDbSurfaceStyle::Settings settings = s.settings();
        change(settings);
        return statusOf(s.setSettings(settings));
      });
    auto* object = new GrdxDbSurfaceStyle;
    // A style without an entry gets the defaults plus this one change, under its own name.
    GrdxDbSurfaceStyle::Settings settings;
    change(settings);
    object->setSettings(settings);
    if (d.setAt(style.c_str(), object, id) != Pwdb::eOk) {
      // The dictionary did not take the object, so it is still owned here and must be freed. After
      // a successful setAt it is only closed.
      delete object;
      return E_FAIL;
    }
    object->close();
    return S_OK;
  });
}

// One class serves both the plan and the model view; m_plan picks which part of the shared style
// settings is read or changed.
class DisplayComponent : public ComObject<IGrdxDisplayComponent> {
 public:
  DisplayComponent(PwDbObjectId anchor, std::wstring style, bool plan)
      : m_anchor(anchor), m_style(std::move(style)), m_plan(plan) {}
  HRESULT get_Visible(VARIANT_BOOL* visible) override { return giveBool(component(settings()).visible, visible); }
  HRESULT put_Visible(VARIANT_BOOL visible) override {
    // Any value other than VARIANT_FALSE counts as visible, not just VARIANT_TRUE.
    return changeSettings(m_anchor.database(), m_style,
                          [&](GrdxDbSurfaceStyle::Settings& s) { component(s).visible = visible != VARIANT_FALSE; });
  }
  HRESULT get_Layer(BSTR* layer) override { return giveText(component(settings()).layer, layer); }
  HRESULT put_Layer(BSTR layer) override {
    const std::wstring text = textOf(layer);
    // Empty text skips the layer lookup, because it stands for the surface's own layer.
    if (!text.empty() && !layerExists(m_anchor.database(), text)) return E_INVALIDARG;
    return changeSettings(m_anchor.database(), m_style, [&](GrdxDbSurfaceStyle::Settings& s) { component(s).layer = text; });
  }

 private:
  GrdxDbSurfaceStyle::Settings settings() const { return settingsOf(m_anchor.database(), m_style); }
  // Returns a reference into the caller's settings, so the setters' assignments reach the object
  // that changeSettings writes back.
  GrdxDbSurfaceStyle::Component& component(GrdxDbSurfaceStyle::Settings& s) const { return m_plan ? s.plan : s.model; }
  // Chosen for the temporary that settings() returns. It gives a copy, so nothing refers to the
  // temporary afterwards.
  GrdxDbSurfaceStyle::Component component(const GrdxDbSurfaceStyle::Settings& s) const {
    return m_plan ? s.plan : s.model;
  }
  // Used only to reach the database; the settings are found by style name.
  PwDbObjectId m_anchor;
  std::wstring m_style;
  bool m_plan;
};

class TriangleDisplay : public ComObject<IGrdxTriangleDisplay> {
 public:
  TriangleDisplay(PwDbObjectId anchor, std::wstring style) : m_anchor(anchor), m_style(std::move(style)) {}
  HRESULT get_ElevationMode(LONG* mode) override {
    if (!mode) return E_POINTER;
    *mode = settings().elevationMode;
    return S_OK;
  }
  HRESULT put_ElevationMode(LONG mode) override {
    // The modes are the separate values 1, 2 and 4, so a range check would wrongly let 3 through.
    if (mode != kGrdxElevationAsIs && mode != kGrdxElevationFlatten && mode != kGrdxElevationExaggerate)
      return E_INVALIDARG;
    return change([&](GrdxDbSurfaceStyle::Settings& s) { s.elevationMode = static_cast<int>(mode); });
  }
  HRESULT get_FlattenElevation(double* elevation) override { return giveReal(settings().flattenElevation, elevation); }
  HRESULT put_FlattenElevation(double elevation) override {
    // The elevation is stored whatever the current mode is, so it can be set before or after
    // switching to flatten.
    if (!std::isfinite(elevation)) return E_INVALIDARG;
    return change([&](GrdxDbSurfaceStyle::Settings& s) { s.flattenElevation = elevation; });
  }
  HRESULT get_ExaggerationFactor(double* factor) override { return giveReal(settings().exaggerationFactor, factor); }
  HRESULT put_ExaggerationFactor(double factor) override {
    if (!std::isfinite(factor)) return E_INVALIDARG;
    return change([&](GrdxDbSurfaceStyle::Settings& s) { s.exaggerationFactor = factor; });
  }
  HRESULT get_PlanDisplay(IGrdxDisplayComponent** component) override {
    return handOut<IGrdxDisplayComponent>(new DisplayComponent(m_anchor, m_style, true), component);
  }
  HRESULT get_ModelDisplay(IGrdxDisplayComponent** component) override {
    return handOut<IGrdxDisplayComponent>(new DisplayComponent(m_anchor, m_style, false), component);
  }

 private:
  GrdxDbSurfaceStyle::Settings settings() const { return settingsOf(m_anchor.database(), m_style); }
  HRESULT change(const std::function<void(GrdxDbSurfaceStyle::Settings&)>& f) {
    return changeSettings(m_anchor.database(), m_style, f);
  }
  PwDbObjectId m_anchor;
  std::wstring m_style;
};

// Keeps the style name it was made with. If the surface is given another style later, this object
// still works on the first one.
class SurfaceStyle : public ComObject<IGrdxSurfaceStyle> {
 public:
  SurfaceStyle(PwDbObjectId anchor, std::wstring name) : m_anchor(anchor), m_name(std::move(name)) {}
  HRESULT get_Name(BSTR* name) override { return giveText(m_name, name); }
  HRESULT get_TriangleDisplay(IGrdxTriangleDisplay** display) override {
    return handOut<IGrdxTriangleDisplay>(new TriangleDisplay(m_anchor, m_name), display);
  }

 private:
  PwDbObjectId m_anchor;
  std::wstring m_name;
};

}  // namespace

HRESULT makeElevationRanges(PwDbObjectId surface, IGrdxElevationRanges** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxElevationRanges>(new ElevationRanges(surface), out);
}

HRESULT makeSurfaceStyle(PwDbObjectId surface, IGrdxSurfaceStyle** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::wstring style;
  // The name is copied out while the surface is open for reading. A surface that cannot be read
  // returns its error and leaves the result null.
  const HRESULT hr = readSurface(surface, [&](SurfaceEntity& s) {
    style = s.styleName();
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  return handOut<IGrdxSurfaceStyle>(new SurfaceStyle(surface, style), out);
}

}  // namespace grdx
