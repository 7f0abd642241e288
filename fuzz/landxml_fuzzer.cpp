// The LandXML surface reader, and the point-file reader on the same bytes.
#include "fuzz_input.h"
#include "grdx/tin/landxml_reader.h"
#include "grdx/tin/point_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content = velm_fuzz::bytes(data, size);
  std::vector<grdx::tin::LandXmlSurface> surfaces;
  grdx::tin::readLandXmlText(content, "fuzz.xml", surfaces);
  std::vector<grdx::tin::Point3> points;
  grdx::tin::readPenzPoints(content, "fuzz.txt", points);
  return 0;
}
