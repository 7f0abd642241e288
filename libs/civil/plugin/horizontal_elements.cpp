// Horizontal elements of an alignment as taxel records and as a polyline with bulges.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "common/plugin/export_guard.h"
#include "common/plugin/horizontal_reading.h"
#include "common/core/element_rules.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "libs/civil/plugin/connection.h"

namespace velmlib {

// A = sqrt(|R| L) with a straight flat end, else sqrt(|R| L / (1 - |R|/|R2|)); lines 0.
double clothoidParameter(const taxel& e) {
  // Radius 300 and length 60 with a straight end give sqrt(18000), about 134.16. With radius2 600
  // the ratio is 1 - 300/600 = 0.5, which gives sqrt(36000), about 189.74.
  if (e.kind == kElementLine) return 0.0;
  const double r = std::fabs(e.radius), product = r * e.length;
  if (e.radius2 == 0.0) return std::sqrt(product);
  const double ratio = 1.0 - r / std::fabs(e.radius2);
  // Equal radii make the ratio 0 and a radius larger than radius2 makes it negative; both answer 0
  // instead of dividing by zero or taking the root of a negative number.
  return ratio > 0.0 ? std::sqrt(product / ratio) : 0.0;
}

}  // namespace velmlib

int zarn_gwx_gethelemp(IGrdxAlignment* alignment, double* startStation, CPtrArray* elements, PwGePoint3dArray* vertices) {
  return guardExport(0, [&] { return velm::readHorizontalElements(alignment, startStation, elements, vertices); });
}

int zarn_gwx_gethelem(const wchar_t* siteName, const wchar_t* alignmentName, double* startStation, CPtrArray* elements,
                      PwGePoint3dArray* vertices) {
  CComPtr<IGrdxAlignment> a = velmlib::findAlignmentFirstSite(siteName, alignmentName);
  if (!a) return 0;
  return zarn_gwx_gethelemp(a, startStation, elements, vertices);
}

namespace {

// The flat array of zarn_gwx_gethelem_dotNET; capacity negative: as large as it takes.
int flatElements(const wchar_t* siteName, const wchar_t* alignmentName, double* result, long long capacity) {
  // The drawing is read between this call and the release below; the flattening afterwards needs
  // only the plain records.
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) <= 0) return 0;
  TaxelArray records;
  double start = 0.0;
  zarn_gwx_gethelem(siteName, alignmentName, &start, &records, nullptr);
  zarn_gwx_releaseGrdxObject();
  const int n = static_cast<int>(records.GetSize());
  int answer = n;
  if (n > 0) {
    // Two header values and eight per element: three elements need 26.
    const long long needed = 2 + 8LL * n;
    if (capacity >= 0 && (!result || capacity < needed)) {
      // A buffer that is missing or too small is left unwritten, and the answer is the needed size
      // negated, such as -26, so it can't be taken for a count.
      answer = -static_cast<int>(needed);
    } else if (result) {
      // Cutting n + 0.1 down to an integer gives n.
      result[0] = n + 0.1;
      result[1] = start;
      // Each row carries the station where its element begins: from 1000, lengths of 100 and 60
      // give 1000, 1100 and then 1160.
      double station = start;
      for (int i = 0; i < n; ++i) {
        const taxel* e = records[i];
        double* row = result + 2 + 8 * i;
        row[0] = e->kind + 0.1;
        row[1] = station;
        row[2] = e->length;
        row[3] = e->x1;
        row[4] = e->y1;
        row[5] = e->radius;
        row[6] = velmlib::clothoidParameter(*e);
        row[7] = e->dir1;
        station += e->length;
      }
    }
  }
  deleteRecords<taxel>(records);
  return answer;
}

}  // namespace

int zarn_gwx_gethelem_dotNET(const wchar_t* siteName, const wchar_t* alignmentName, double* result) {
  return flatElements(siteName, alignmentName, result, -1);
}

int zarn_gwx_gethelem_bounded(const wchar_t* siteName, const wchar_t* alignmentName, double* result, int capacity) {
  // A negative capacity means "no limit" to flatElements, so one from the caller is turned into 0
  // and nothing is written for it.
  return flatElements(siteName, alignmentName, result, capacity < 0 ? 0 : capacity);
}

int zarn_gwx_getAlignmentPtr(const wchar_t* siteName, const wchar_t* alignmentName, IGrdxAlignment** alignment) {
  using namespace velmlib;
  if (!alignment) return 0;
  CComPtr<IGrdxAlignment> found;
  if (isNoSite(siteName)) {
    IGrdxDocument* document = cachedDocument();
    CComPtr<IGrdxAlignments> siteless;
    if (alignmentName && document && SUCCEEDED(document->get_AlignmentsSiteless(&siteless)))
      found = findInCollection(siteless, alignmentName);
  } else {
    LONG from = 0;
    // Several sites can answer to siteName. The position goes in and comes back through from, so
    // the search moves on until a site holds the alignment or no site is left.
    while (!found) {
      CComPtr<IGrdxSite> site = findSite(siteName, from, &from);
      if (!site) break;
      CComPtr<IGrdxAlignments> alignments;
      if (SUCCEEDED(site->get_Alignments(&alignments))) found = findInCollection(alignments, alignmentName);
    }
  }
  // *alignment is written only on success. Detach hands the reference over, so the caller must
  // release it.
  if (!found) return 0;
  *alignment = found.Detach();
  return 1;
}

int zarn_gwx_ill(const double* line1, const double* line2, double* result) {
  if (!line1 || !line2) return -1;
  return velmlib::intersectLines(line1, line2, result);
}
