// The interchange files through which REB surface data becomes a TIN surface of the
// civil host: a LandXML 1.0 surface with its triangles, or a space-delimited point file
// from which the host triangulates. Free of the host: the plug-in writes the file here
// and has the host import it.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "common/core/surface_data.h"

namespace reb {

// Numbered interchange names run from 1 to this.
inline constexpr int kLastInterchangeNumber = 65535;

// What one surface code of the data writes: the points in output order (each the
// index of the input point it copies) and the faces as 0-based output positions, in
// the triangles' vertex order.
struct InterchangeMesh {
  std::vector<int> sources;
  std::vector<std::array<int, 3>> faces;
};

// Data without any triangle: every point, in input order, and no face. Otherwise the
// triangles whose horizon code equals code (exactly), in input order, with the points
// they use in order of first use; points no such triangle uses are left out. A
// vertex's output position is found in constant time.
InterchangeMesh gatherInterchangeMesh(const tsurfacedata& data, const CString& code);

// The mesh of one code from its triangles handed in input order, for a reader that does
// not keep them: what gatherInterchangeMesh gives for data holding those triangles.
class InterchangeMeshBuilder {
 public:
  // faceCount, when known, spares growing the face list.
  explicit InterchangeMeshBuilder(INT_PTR pointCount, size_t faceCount = 0);
  // A triangle's 0-based point indices, each below pointCount.
  void add(int point1, int point2, int point3);
  // The mesh; the builder is then spent.
  InterchangeMesh take();

 private:
  INT_PTR m_pointCount;
  InterchangeMesh m_mesh;  // until take(), the faces by input point index
};

// The surface name as the LandXML file holds it in an attribute: UTF-8 with the five
// markup characters escaped, so ä, ö, ü and ß become C3 A4, C3 B6, C3 BC and C3 9F; tab
// and line ends as references, which a reader keeps; other control characters as '?'.
std::string landXmlName(const CString& name);

// Progress of a writer: 2 after the points, 3 after the faces (or the whole point file).
using InterchangeProgress = std::function<void(int position)>;

// Writes the LandXML variant (CR LF lines, stamped with when). False when the file
// cannot be written whole; the file is then left as it was.
bool writeLandXmlSurface(const CString& path, const CString& surfaceName, const tsurfacedata& data,
                         const InterchangeMesh& mesh, const std::tm& when, const InterchangeProgress& progress = {});

// Writes the point variant: "position easting northing elevation" per output point.
// False when the file cannot be written whole.
bool writeInterchangePoints(const CString& path, const tsurfacedata& data, const InterchangeMesh& mesh,
                            const InterchangeProgress& progress = {});

// The first name that no file holds yet: "base.ext", then "base_1.ext" up to
// "base_65535.ext". Empty when every one of them exists.
CString freeInterchangeFileName(const CString& basePath, const wchar_t* extension);

// Base path of the interchange files of one surface: folder + prefix + base name +
// "SURF" + surface name. The folder and base name come from the reference file (its
// folder when a probe file can be written there, else the temporary folder), or
// "ZRKTemp" in the temporary folder without one. *inTempFolder (may be null) tells
// whether the temporary folder was taken for want of the reference file's folder.
CString interchangeBasePath(const CString& referenceFile, const CString& prefix, const CString& surfaceName,
                            const CString& tempFolder, bool* inTempFolder = nullptr);

// Removes an interchange file once nothing needs it any more; an empty name does nothing.
void removeInterchangeFile(const CString& file);

}  // namespace reb
