// New alignments from the axes of an axis file (data type 040 or 050), drawn by their
// tangent polygon (PI) or element by element as fixed and floating entities.
#pragma once

#include "common/core/civil_records.h"
#include "mfc/cstring.h"
#include "reb/core/da021.h"

namespace reb {

// The tangent polygon of the elements: start point, one record per PI with the curve
// that rounds it (a spiral group without an arc takes the spirals' sharp-end radius),
// end point. A group whose tangents do not meet gets no PI, and message 105 says so.
// The list is emptied first; the number of records, 0 without elements.
int buildTangentPolygon(const TaxelArray& elements, TvertRebArray& pis);

// A new alignment (site: empty or beginning with '*' for none; a missing site is made)
// on the layer (null or empty: "0", made when missing) with the styles chosen by name,
// drawn from the PI list; a curve the host refuses is reported with message 107.
// False when the host made no alignment.
bool createAlignmentByPi(const CString& site, const CString& name, const CString& style, const CString& labelSet,
                         double startStation, TvertRebArray& pis, const wchar_t* layer);
// The same, drawn from the element records as fixed and floating entities.
bool createAlignmentFloating(const CString& site, const CString& name, const CString& style, const CString& labelSet,
                             double startStation, const TaxelArray& elements, const wchar_t* layer);

}  // namespace reb
