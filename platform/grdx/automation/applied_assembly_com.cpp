// The assembly applied at a station and its calculated parts, over one snapshot.
#include <memory>

#include "grdx/model/civil_access.h"
#include "grdx/automation/corridor_com.h"

namespace grdx {
namespace {

using Snapshot = std::shared_ptr<const AppliedSection>;
using corridor::SectionLink;

HRESULT givePosition(double a, double b, double c, VARIANT* out) {
  if (!out) return E_POINTER;
  const double values[3] = {a, b, c};
  return pwcom::makeDoubleArray(values, 3, out);
}

class Codes : public ComObject<IGrdxCodes> {
 public:
  explicit Codes(corridor::Codes codes) : m_codes(std::move(codes)) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_codes.size());
    return S_OK;
  }
  HRESULT Item(LONG index, BSTR* code) override {
    if (!code) return E_POINTER;
    *code = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= m_codes.size()) return E_INVALIDARG;
    return giveText(m_codes[static_cast<std::size_t>(index)], code);
  }

 private:
  corridor::Codes m_codes;
};

HRESULT makeCodes(const corridor::Codes& codes, IGrdxCodes** out) { return handOut<IGrdxCodes>(new Codes(codes), out); }

class Point : public ComObject<IGrdxCalculatedPoint> {
 public:
  Point(Snapshot s, int index) : m_s(std::move(s)), m_index(static_cast<std::size_t>(index)) {}
  HRESULT get_Codes(IGrdxCodes** codes) override { return makeCodes(m_s->section.points[m_index].codes, codes); }
  HRESULT GetStationOffsetElevationToBaseline(VARIANT* position) override {
    const corridor::SectionPoint& p = m_s->section.points[m_index];
    return givePosition(m_s->station, p.offset, p.elevation, position);
  }
  HRESULT get_XYZ(VARIANT* xyz) override {
    const WorldPoint& w = m_s->world[m_index];
    return givePosition(w.x, w.y, w.z, xyz);
  }

 private:
  Snapshot m_s;
  std::size_t m_index;
};

class Points : public ComObject<IGrdxCalculatedPoints> {
 public:
  Points(Snapshot s, std::vector<int> indices) : m_s(std::move(s)), m_indices(std::move(indices)) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_indices.size());
    return S_OK;
  }
  HRESULT Item(LONG index, IGrdxCalculatedPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= m_indices.size()) return E_INVALIDARG;
    return handOut<IGrdxCalculatedPoint>(new Point(m_s, m_indices[static_cast<std::size_t>(index)]), point);
  }

 private:
  Snapshot m_s;
  std::vector<int> m_indices;
};

HRESULT makePoints(const Snapshot& s, std::vector<int> indices, IGrdxCalculatedPoints** out) {
  return handOut<IGrdxCalculatedPoints>(new Points(s, std::move(indices)), out);
}

class Link : public ComObject<IGrdxCalculatedLink> {
 public:
  Link(Snapshot s, const SectionLink* link) : m_s(std::move(s)), m_link(link) {}
  HRESULT get_Codes(IGrdxCodes** codes) override { return makeCodes(m_link->codes, codes); }
  HRESULT get_Points(IGrdxCalculatedPoints** points) override { return makePoints(m_s, m_link->points, points); }

 private:
  Snapshot m_s;
  const SectionLink* m_link;  // inside the snapshot
};

class Links : public ComObject<IGrdxCalculatedLinks> {
 public:
  Links(Snapshot s, std::vector<const SectionLink*> links) : m_s(std::move(s)), m_links(std::move(links)) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_links.size());
    return S_OK;
  }
  HRESULT Item(LONG index, IGrdxCalculatedLink** link) override {
    if (!link) return E_POINTER;
    *link = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= m_links.size()) return E_INVALIDARG;
    return handOut<IGrdxCalculatedLink>(new Link(m_s, m_links[static_cast<std::size_t>(index)]), link);
  }

 private:
  Snapshot m_s;
  std::vector<const SectionLink*> m_links;
};

HRESULT makeLinks(const Snapshot& s, std::vector<const SectionLink*> links, IGrdxCalculatedLinks** out) {
  return handOut<IGrdxCalculatedLinks>(new Links(s, std::move(links)), out);
}

class Shape : public ComObject<IGrdxCalculatedShape> {
 public:
  Shape(Snapshot s, std::size_t index) : m_s(std::move(s)), m_shape(&m_s->section.shapes[index]) {}
  HRESULT get_Codes(IGrdxCodes** codes) override { return makeCodes(m_shape->codes, codes); }
  HRESULT get_Links(IGrdxCalculatedLinks** links) override {
    std::vector<const SectionLink*> own;
    for (const SectionLink& l : m_shape->links) own.push_back(&l);
    return makeLinks(m_s, std::move(own), links);
  }
  HRESULT get_Points(IGrdxCalculatedPoints** points) override { return makePoints(m_s, m_shape->ring, points); }
  HRESULT get_Area(double* area) override {
    if (!area) return E_POINTER;
    *area = corridor::shapeArea(m_s->section, *m_shape);
    return S_OK;
  }

 private:
  Snapshot m_s;
  const corridor::SectionShape* m_shape;
};

class Shapes : public ComObject<IGrdxCalculatedShapes> {
 public:
  Shapes(Snapshot s, std::vector<std::size_t> indices) : m_s(std::move(s)), m_indices(std::move(indices)) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_indices.size());
    return S_OK;
  }
  HRESULT Item(LONG index, IGrdxCalculatedShape** shape) override {
    if (!shape) return E_POINTER;
    *shape = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= m_indices.size()) return E_INVALIDARG;
    return handOut<IGrdxCalculatedShape>(new Shape(m_s, m_indices[static_cast<std::size_t>(index)]), shape);
  }

 private:
  Snapshot m_s;
  std::vector<std::size_t> m_indices;
};

// The parts of a section that pass a test: shapes, links and points by their own fields.
template <typename Test>
HRESULT shapesWhere(const Snapshot& s, Test test, IGrdxCalculatedShapes** out) {
  std::vector<std::size_t> indices;
  for (std::size_t k = 0; k < s->section.shapes.size(); ++k)
    if (test(s->section.shapes[k])) indices.push_back(k);
  return handOut<IGrdxCalculatedShapes>(new Shapes(s, std::move(indices)), out);
}
template <typename Test>
HRESULT linksWhere(const Snapshot& s, Test test, IGrdxCalculatedLinks** out) {
  std::vector<const SectionLink*> links;
  for (const SectionLink& l : s->section.links)
    if (test(l)) links.push_back(&l);
  return makeLinks(s, std::move(links), out);
}
template <typename Test>
HRESULT pointsWhere(const Snapshot& s, Test test, IGrdxCalculatedPoints** out) {
  std::vector<int> indices;
  for (std::size_t k = 0; k < s->section.points.size(); ++k)
    if (test(s->section.points[k])) indices.push_back(static_cast<int>(k));
  return makePoints(s, std::move(indices), out);
}

class Subassembly : public ComObject<IGrdxAppliedSubassembly> {
 public:
  Subassembly(Snapshot s, int index) : m_s(std::move(s)), m_index(index) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return giveText(m_s->subassemblies[static_cast<std::size_t>(m_index)], name);
  }
  HRESULT get_Shapes(IGrdxCalculatedShapes** shapes) override {
    return shapesWhere(m_s, [&](const auto& x) { return x.subassembly == m_index; }, shapes);
  }
  HRESULT get_Links(IGrdxCalculatedLinks** links) override {
    return linksWhere(m_s, [&](const auto& x) { return x.subassembly == m_index; }, links);
  }
  HRESULT get_Points(IGrdxCalculatedPoints** points) override {
    return pointsWhere(m_s, [&](const auto& x) { return x.subassembly == m_index; }, points);
  }

 private:
  Snapshot m_s;
  int m_index;
};

class Subassemblies : public ComObject<IGrdxAppliedSubassemblies> {
 public:
  explicit Subassemblies(Snapshot s) : m_s(std::move(s)) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_s->subassemblies.size());
    return S_OK;
  }
  HRESULT Item(LONG index, IGrdxAppliedSubassembly** subassembly) override {
    if (!subassembly) return E_POINTER;
    *subassembly = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= m_s->subassemblies.size()) return E_INVALIDARG;
    return handOut<IGrdxAppliedSubassembly>(new Subassembly(m_s, index), subassembly);
  }

 private:
  Snapshot m_s;
};

class AppliedAssembly : public ComObject<IGrdxAppliedAssembly> {
 public:
  explicit AppliedAssembly(Snapshot s) : m_s(std::move(s)) {}
  HRESULT get_Station(double* station) override {
    if (!station) return E_POINTER;
    *station = m_s->station;
    return S_OK;
  }
  HRESULT get_AssemblyName(BSTR* name) override {
    if (!name) return E_POINTER;
    return giveText(m_s->assembly, name);
  }
  HRESULT get_AppliedSubassemblies(IGrdxAppliedSubassemblies** subassemblies) override {
    return handOut<IGrdxAppliedSubassemblies>(new Subassemblies(m_s), subassemblies);
  }
  HRESULT get_Shapes(IGrdxCalculatedShapes** shapes) override {
    return shapesWhere(m_s, [](const auto&) { return true; }, shapes);
  }
  HRESULT get_Links(IGrdxCalculatedLinks** links) override {
    return linksWhere(m_s, [](const auto&) { return true; }, links);
  }
  HRESULT get_Points(IGrdxCalculatedPoints** points) override {
    return pointsWhere(m_s, [](const auto&) { return true; }, points);
  }
  HRESULT GetShapesByCode(BSTR code, IGrdxCalculatedShapes** shapes) override {
    const std::wstring c = textOf(code);
    return shapesWhere(m_s, [&](const auto& x) { return corridor::hasCode(x.codes, c); }, shapes);
  }
  HRESULT GetLinksByCode(BSTR code, IGrdxCalculatedLinks** links) override {
    const std::wstring c = textOf(code);
    return linksWhere(m_s, [&](const auto& x) { return corridor::hasCode(x.codes, c); }, links);
  }
  HRESULT GetPointsByCode(BSTR code, IGrdxCalculatedPoints** points) override {
    const std::wstring c = textOf(code);
    return pointsWhere(m_s, [&](const auto& x) { return corridor::hasCode(x.codes, c); }, points);
  }

 private:
  Snapshot m_s;
};

}  // namespace

HRESULT makeAppliedAssembly(std::shared_ptr<const AppliedSection> section, IGrdxAppliedAssembly** out) {
  if (!section) return E_INVALIDARG;
  return handOut<IGrdxAppliedAssembly>(new AppliedAssembly(std::move(section)), out);
}

}  // namespace grdx
