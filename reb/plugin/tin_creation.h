// REB surface data into a TIN surface of the civil host, through an interchange file
// (see reb/core/tin_interchange.h): the host imports a LandXML file when the data has
// triangles, else it triangulates a point file. Needs an open land connection.
#pragma once

#include <functional>

#include "mfc/cstring.h"
#include "pwsdk/db/ge_array.h"
#include "common/core/surface_data.h"
#include "reb/core/tin_interchange.h"

namespace reb {

// Messages of the surface creation (placeholders: file, respectively surface and file).
inline constexpr int kMsgGeneratingFile = 186;
inline constexpr int kMsgNoFreeInterchangeName = 280;
inline constexpr int kMsgSurfaceNameTaken = 281;
inline constexpr int kMsgInterchangeNotWritten = 282;

// Makes the surface of one code: the triangles and breaklines whose code equals code,
// or, when the data has no triangle at all, its points. The interchange file is
// basePath + ".xml" or ".txt" (or a numbered name when that exists) and stays on disk;
// *interchangeFile (may be null) gets its name (empty when none was written), for a
// caller that removes it once the surface no longer needs it.
// Breaklines of the code with two points or more are drawn as 3D polylines and become
// the surface's breaklines; boundary points (when given) a non-destructive outer
// boundary. Layers that are given are created with colour 7 when missing; without one
// everything goes to "0". Returns the number of triangles written to the LandXML
// file; 0 when the point file was used or nothing was made. Without points, or when a
// surface of that name exists, nothing is made. A name that another kind of surface
// holds, a file that cannot be written and a name for which every numbered file exists
// are told on the command line. written, when given, runs once the interchange file is
// written and before the host reads it: the caller may then let go of the data's
// triangles, and of its points when no breakline of the code is in the data.
int createTinSurface(const CString& surfaceName, const CString& styleName, const CString& code,
                     const CString& basePath, const tsurfacedata& data, const PwGePoint3dArray* boundary,
                     const wchar_t* surfaceLayer, const wchar_t* breaklineLayer, const wchar_t* boundaryLayer,
                     CString* interchangeFile = nullptr, const std::function<void()>& written = {});

// The same for data whose triangles were not kept: mesh is the code's, gathered as the
// triangles were read (see InterchangeMeshBuilder), and at least one triangle was read;
// no boundary.
int createTinSurface(const CString& surfaceName, const CString& styleName, const CString& code,
                     const CString& basePath, const tsurfacedata& data, InterchangeMesh&& mesh,
                     const wchar_t* surfaceLayer, const wchar_t* breaklineLayer, CString* interchangeFile,
                     const std::function<void()>& written);

// The drawing coordinates of a breakline's points, in vertex order.
PwGePoint3dArray breaklinePoints(const tbreakline& breakline, const tsurfacedata& data);

// The name for a new surface of a code: the code, with "-(1)" appended while a surface
// of the list holds the name.
CString unclashedSurfaceName(const CString& code, const TsurfaceArray& surfaces);

// The base path of a surface's interchange files, by the reference file's folder when
// it is writable (see interchangeBasePath), else the temporary folder (*inTempFolder,
// may be null, then true).
CString interchangeBasePathFor(const CString& referenceFile, const CString& prefix, const CString& surfaceName,
                               bool* inTempFolder = nullptr);

// After a surface was made from a LandXML file (createTinSurface gave triangles): the
// surface holds all of it, so a file that went to the temporary folder goes again.
// Point files stay: the surface's definition names them.
void removeImportedInterchangeFile(const CString& file, int trianglesWritten, bool inTempFolder);

}  // namespace reb
