// Reads the TIN surfaces of a LandXML 1.0, 1.2 (or later) file. A surface keeps the
// triangles of its file: its definition holds the points and the faces as fixed
// triangles, and the breaklines and boundaries of its source data as information.
// Coordinates stay in the file's units; P elements hold northing, easting, elevation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grdx/tin/tin_definition.h"
#include "grdx/tin/tin_types.h"

namespace grdx::tin {

struct LandXmlSurface {
  std::string name;         // UTF-8 (stray single bytes are read as ISO 8859-1)
  std::string description;
  TinDefinition definition;
};

// Appends the file's surfaces to `surfaces` in file order, only when the whole file is
// good. Faces marked invisible (i="1") are not part of a surface. A surface without
// faces keeps its points for triangulation. Errors name the file and the line: broken
// XML, a root that is not LandXML, a point without three numbers, a face that names a
// point the surface does not have, a point id given twice. The file is read whole into
// one buffer; plain point and face lists are read from it straight, the rest through an
// XML tree, and the text of points and faces is given back once read.
TinStatus readLandXmlSurfaces(const std::string& path, std::vector<LandXmlSurface>& surfaces);

// The same for text in memory; `fileName` is used in messages.
TinStatus readLandXmlText(std::string_view text, const std::string& fileName,
                          std::vector<LandXmlSurface>& surfaces);

// The same with every list read through the XML tree, which the plain point and face
// lists otherwise skip: the two must agree, and tests compare them.
TinStatus readLandXmlTextThroughTree(std::string_view text, const std::string& fileName,
                                     std::vector<LandXmlSurface>& surfaces);

}  // namespace grdx::tin
