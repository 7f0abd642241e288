/*
 * Turns the points and triangles of surface data into a file for the host to import. A mesh is
 * gathered first, its faces holding output positions instead of input point indices; the two
 * writers then walk that mesh and fetch the coordinates from the surface data, so the points must
 * stay the same and in the same order between gathering and writing. Both writers send their lines
 * through one small class that remembers a failed write and then refuses to commit. The remaining
 * functions choose the folder and a free name for the file and delete it afterwards.
 */
#include "reb/core/tin_interchange.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <utility>

#include "common/core/reb_file.h"
#include "text/encoding.h"
#include "text/markup_escape.h"
#include "win/paths.h"

namespace reb {
namespace {

constexpr char kLandXmlNamespace[] = "http://www.landxml.org/schema/LandXML-1.0";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";


// System paths may be written the Windows way; the files live where the platform puts them.
std::string onDisk(const CString& path) { return pwin::nativePathUtf8(path.GetString()); }

// A name counts as taken when it can be opened for reading; nothing is created or changed by the
// test.
bool fileExists(const CString& path) {
  if (FILE* f = std::fopen(onDisk(path).c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Lines of the interchange files go out as bytes: the name is UTF-8, the rest ASCII.
class ByteLines {
 public:
  explicit ByteLines(const CString& path) : m_writer(CString(pwin::nativePath(path.GetString()).c_str()), false) {}
  bool isOpen() const { return m_writer.isOpen(); }
  // A printf format, checked against the values at every call; a line without values
  // passes its text as the format, which is then a literal too.
  [[gnu::format(printf, 2, 3)]] void line(const char* format, ...) {
    if (!m_writer.isOpen()) return;
    std::va_list values;
    va_start(values, format);
    const int written = std::vfprintf(m_writer.file(), format, values);
    va_end(values);
    // The line end is added here, so the formats carry none. The flag is never reset: one failed
    // line spoils the whole file, even if later lines succeed.
    if (written < 0 || std::fputs("\r\n", m_writer.file()) == EOF) m_failed = true;
  }
  // After a failed line the writer's own commit() is not reached, so an incomplete file never
  // replaces an older one.
  bool commit() { return !m_failed && m_writer.commit(); }

 private:
  RebFileWriter m_writer;
  bool m_failed = false;
};

}  // namespace

InterchangeMeshBuilder::InterchangeMeshBuilder(INT_PTR pointCount, size_t faceCount) : m_pointCount(pointCount) {
  m_mesh.faces.reserve(faceCount);
}

void InterchangeMeshBuilder::add(int point1, int point2, int point3) { m_mesh.faces.push_back({point1, point2, point3}); }

// Renumbers the faces in place while it collects the points. With five input points and the faces
// (4, 2, 0) and (2, 4, 3), sources becomes 4, 2, 0, 3 and the faces become (0, 1, 2) and (1, 0,
// 3); point 1 is left out.
InterchangeMesh InterchangeMeshBuilder::take() {
  // Output position of each input point, -1 while it is not written.
  std::vector<int> position(static_cast<size_t>(m_pointCount), -1);
  for (std::array<int, 3>& face : m_mesh.faces)
    for (int& corner : face) {
      int& slot = position[static_cast<size_t>(corner)];
      if (slot < 0) {
        // The size before the push is the index the point is about to get, so these two lines must
        // keep their order.
        slot = static_cast<int>(m_mesh.sources.size());
        m_mesh.sources.push_back(corner);
      }
      corner = slot;
    }
  // A member is not moved implicitly on return; without std::move both lists would be copied.
  return std::move(m_mesh);
}

InterchangeMesh gatherInterchangeMesh(const tsurfacedata& data, const CString& code) {
  const INT_PTR pointCount = data.points.GetSize();
  // Here code is not looked at. Data that has triangles, but none with this code, takes the path
  // below instead and gives an empty mesh.
  if (data.triangles.GetSize() == 0) {
    InterchangeMesh mesh;
    mesh.sources.reserve(static_cast<size_t>(pointCount));
    for (INT_PTR i = 0; i < pointCount; ++i) mesh.sources.push_back(static_cast<int>(i));
    return mesh;
  }
  // The faces are counted first: a list grown by doubling would hold half as much again
  // while the surface's records are all held, which is the import's peak of memory.
  size_t faceCount = 0;
  for (INT_PTR t = 0; t < data.triangles.GetSize(); ++t)
    if (data.triangles[t]->kz == code) ++faceCount;
  InterchangeMeshBuilder builder(pointCount, faceCount);
  for (INT_PTR t = 0; t < data.triangles.GetSize(); ++t) {
    const ttriangle* triangle = data.triangles[t];
    // This must be the same test as in the counting loop, or the reserved size no longer fits the
    // faces added.
    if (triangle->kz == code) builder.add(triangle->point1, triangle->point2, triangle->point3);
  }
  return builder.take();
}

std::string landXmlName(const CString& name) { return WideToUtf8(EscapeMarkup(name.view(), MarkupPlace::kAttribute)); }

bool writeLandXmlSurface(const CString& path, const CString& surfaceName, const tsurfacedata& data,
                         const InterchangeMesh& mesh, const std::tm& when, const InterchangeProgress& progress) {
  ByteLines out(path);
  if (!out.isOpen()) return false;
  char date[32];
  char time[32];
  std::strftime(date, sizeof date, "%d.%m.%Y", &when);
  std::strftime(time, sizeof time, "%H:%M:%S", &when);
  out.line("<?xml version=\"1.0\" ?>");
  out.line(
      "<LandXML xmlns=\"%s\" xmlns:xsi=\"%s\" xsi:schemaLocation=\"%s %s/LandXML-1.0.xsd\" date=\"%s\" time=\"%s\" "
      "version=\"1.0\" language=\"English\" readOnly=\"false\">",
      kLandXmlNamespace, kSchemaInstance, kLandXmlNamespace, kLandXmlNamespace, date, time);
  out.line(
      " <Units><Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
      "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\" angularUnit=\"decimal degrees\" "
      "directionUnit=\"decimal degrees\"/></Units>");
  out.line(" <Surfaces>");
  // The escaped name is a temporary that lives until the end of this statement, long enough for
  // the call. It goes in as a value, so a percent sign in it is not read as a format.
  out.line("  <Surface name=\"%s\" desc=\"Description\">", landXmlName(surfaceName).c_str());
  out.line("   <Definition surfType=\"TIN\">");
  out.line("    <Pnts>");
  for (size_t i = 0; i < mesh.sources.size(); ++i) {
    const tpoint* p = data.points[mesh.sources[i]];
    // Northing (X) comes before easting (Y) here, the reverse of the point file. The id is the
    // output position plus one, which is the number the faces refer to.
    out.line("     <P id=\"%zu\">%.8f %.8f %.8f</P>", i + 1, p->X, p->Y, p->Z);
  }
  out.line("    </Pnts>");
  if (progress) progress(2);
  out.line("    <Faces>");
  // Faces hold 0-based positions while the ids start at 1, so (0, 1, 2) is written as 1 2 3.
  for (const std::array<int, 3>& f : mesh.faces) out.line("     <F>%d %d %d</F>", f[0] + 1, f[1] + 1, f[2] + 1);
  out.line("    </Faces>");
  if (progress) progress(3);
  out.line("   </Definition>");
  out.line("  </Surface>");
  out.line(" </Surfaces>");
  out.line("</LandXML>");
  return out.commit();
}

bool writeInterchangePoints(const CString& path, const tsurfacedata& data, const InterchangeMesh& mesh,
                            const InterchangeProgress& progress) {
  ByteLines out(path);
  if (!out.isOpen()) return false;
  for (size_t i = 0; i < mesh.sources.size(); ++i) {
    const tpoint* p = data.points[mesh.sources[i]];
    out.line("%zu %.8f %.8f %.8f", i + 1, p->Y, p->X, p->Z);
  }
  if (progress) progress(3);
  return out.commit();
}

CString freeInterchangeFileName(const CString& basePath, const wchar_t* extension) {
  CString name;
  name.Format(L"%s.%s", basePath.GetString(), extension);
  if (!fileExists(name)) return name;
  for (int number = 1; number <= kLastInterchangeNumber; ++number) {
    name.Format(L"%s_%d.%s", basePath.GetString(), number, extension);
    if (!fileExists(name)) return name;
  }
  return CString();
}

CString interchangeBasePath(const CString& referenceFile, const CString& prefix, const CString& surfaceName,
                            const CString& tempFolder, bool* inTempFolder) {
  CString folder = tempFolder;
  bool besideReference = false;
  CString baseName = L"ZRKTemp";
  const int dot = referenceFile.ReverseFind(L'.');
  const CString stem = dot >= 0 ? referenceFile.Left(dot) : referenceFile;
  int separator = -1;
  for (int i = stem.GetLength() - 1; i >= 0; --i)
    if (isSeparator(stem[i])) {
      separator = i;
      break;
    }
  if (separator >= 0) {
    // Taken before the probe, so the reference file's name is kept even when its folder turns out
    // not to be writable and the file goes to the temporary folder.
    baseName = stem.Mid(separator + 1);
    const CString candidate = stem.Left(separator + 1);
    const CString probe = candidate + L"ZRKGWX$" + baseName + L"$.$$$";
    // Creating a file is the direct way to learn whether the folder accepts one; the probe is
    // removed at once.
    if (FILE* f = std::fopen(onDisk(probe).c_str(), "wb")) {
      std::fclose(f);
      std::remove(onDisk(probe).c_str());
      folder = candidate;
      besideReference = true;
    }
  }
  if (inTempFolder) *inTempFolder = !besideReference;
  // The parts are joined as they are, so tempFolder must end with a separator, as candidate does.
  // A reference C:\Data\Plan.dwg with prefix A_ and surface Top gives C:\Data\A_PlanSURFTop.
  return folder + prefix + baseName + L"SURF" + surfaceName;
}

void removeInterchangeFile(const CString& file) {
  if (!file.IsEmpty()) std::remove(onDisk(file).c_str());
}

}  // namespace reb
