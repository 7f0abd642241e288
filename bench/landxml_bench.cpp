// LandXML import beside pugixml's bare parse of the same file: a surface of half a
// million points and a million faces. The comparable baseline is the parse with the
// options the reader uses (the headline ratio); the parses with the library's default
// options are shown beside it. Every step frees what it made inside its timing, and the
// two sides of a ratio either both read the file or both start from the text in memory;
// the parse alone, its tree freed untimed, is kept as the comparison stood before.
// Each step runs in its own child process, several times, the steps taking turns: the
// least time and the least added peak memory (VmHWM) count, since the machine is shared.
// A point of the surface definition costs 24 bytes and its two faces 24 more;
// everything above that is the reader's own.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench_util.h"
#include "grdx/tin/landxml_reader.h"
#include "grdx/tin/tin_mesh.h"

namespace {

using namespace grdx::tin;

constexpr int kRuns = 7;
constexpr int kColumns = 708, kRows = 709;  // 501,972 points, 1,001,112 faces

double terrain(double x, double y) { return 200.0 + 8.0 * std::sin(x / 70.0) * std::cos(y / 55.0) + 0.01 * x; }

void writeLandXml(const std::string& path, int columns, int rows) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
         "<Surfaces>\n<Surface name=\"Bench\">\n<Definition surfType=\"TIN\">\n<Pnts>\n";
  char line[160];
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const double x = i * 1.5, y = j * 1.5;
      std::snprintf(line, sizeof line, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", j * columns + i + 1, 5539000.0 + y,
                    3445000.0 + x, terrain(x, y));
      out << line;
    }
  out << "</Pnts>\n<Faces>\n";
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i + 1 < columns; ++i) {
      const int a = j * columns + i + 1, b = a + 1, d = a + columns, e = d + 1;
      std::snprintf(line, sizeof line, "<F>%d %d %d</F>\n<F>%d %d %d</F>\n", a, b, e, a, e, d);
      out << line;
    }
  out << "</Faces>\n</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n";
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double checked(bool ok, double seconds) { return ok ? seconds : __builtin_nan(""); }

}  // namespace

int main() {
  const std::string file = (std::filesystem::temp_directory_path() / "velm_landxml_bench.xml").string();
  writeLandXml(file, kColumns, kRows);
  const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  const double points = static_cast<double>(kColumns) * kRows;
  constexpr unsigned kReaderOptions = pugi::parse_cdata | pugi::parse_embed_pcdata;

  // Every timing below includes freeing what the step made (the tree, the surfaces'
  // text); the two sides of a ratio include the same: reading the file, or not.
  const std::function<double()> pugiFileStep = [&] {
    bool ok = false;
    const double s = bench::timed([&] {
      pugi::xml_document doc;
      ok = static_cast<bool>(doc.load_file(file.c_str()));
    });
    return checked(ok, s);
  };
  const std::function<double()> pugiFileReaderOptionsStep = [&] {
    bool ok = false;
    const double s = bench::timed([&] {
      pugi::xml_document doc;
      ok = static_cast<bool>(doc.load_file(file.c_str(), kReaderOptions, pugi::encoding_utf8));
    });
    return checked(ok, s);
  };
  // In place: the parser writes into the text, so it gets a copy made before the timing;
  // the reader leaves the caller's text as it is and needs none.
  const std::function<double()> pugiInPlaceStep = [&] {
    std::string text = fileText(file);
    bool ok = false;
    const double s = bench::timed([&] {
      pugi::xml_document doc;
      ok = static_cast<bool>(doc.load_buffer_inplace(text.data(), text.size()));
    });
    return checked(ok, s);
  };
  const std::function<double()> pugiReaderOptionsStep = [&] {
    std::string text = fileText(file);
    bool ok = false;
    const double s = bench::timed([&] {
      pugi::xml_document doc;
      ok = static_cast<bool>(doc.load_buffer_inplace(text.data(), text.size(), kReaderOptions, pugi::encoding_utf8));
    });
    return checked(ok, s);
  };
  // The parse alone, the tree freed after the timing: the comparison as it stood before.
  const std::function<double()> pugiParseAloneStep = [&] {
    std::string text = fileText(file);
    pugi::xml_document doc;
    bool ok = false;
    const double s = bench::timed([&] {
      ok = static_cast<bool>(doc.load_buffer_inplace(text.data(), text.size(), kReaderOptions, pugi::encoding_utf8));
    });
    return checked(ok, s);
  };
  const std::function<double()> oursFileStep = [&] {
    bool ok = false;
    const double s = bench::timed([&] {
      std::vector<LandXmlSurface> surfaces;
      ok = readLandXmlSurfaces(file, surfaces).ok && surfaces.size() == 1 &&
           surfaces[0].definition.points.size() == kColumns * kRows;
    });
    return checked(ok, s);
  };
  const std::function<double()> oursTextStep = [&] {
    const std::string text = fileText(file);
    bool ok = false;
    const double s = bench::timed([&] {
      std::vector<LandXmlSurface> surfaces;
      ok = readLandXmlText(text, file, surfaces).ok && surfaces.size() == 1 &&
           surfaces[0].definition.points.size() == kColumns * kRows;
    });
    return checked(ok, s);
  };
  const std::function<double()> withMeshStep = [&] {
    bool ok = false;
    const double s = bench::timed([&] {
      std::vector<LandXmlSurface> surfaces;
      TinMesh mesh;
      ok = readLandXmlSurfaces(file, surfaces).ok && !surfaces.empty() &&
           meshFromTriangles(surfaces[0].definition.points, surfaces[0].definition.fixedTriangles, mesh).ok;
    });
    return checked(ok, s);
  };
  // The steps take turns, run after run, so that a busy spell of the shared machine
  // falls on all of them alike; the least of each counts.
  const std::vector<const std::function<double()>*> steps = {
      &pugiFileStep,       &pugiFileReaderOptionsStep, &pugiInPlaceStep, &pugiReaderOptionsStep,
      &pugiParseAloneStep, &oursFileStep,              &oursTextStep,    &withMeshStep};
  std::vector<bench::Measured> least(steps.size(), bench::Measured{__builtin_inf(), -1});
  for (int run = 0; run < kRuns; ++run)
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const bench::Measured m = bench::measuredInChild(*steps[k]);
      if (m.seconds == m.seconds && m.seconds < least[k].seconds) least[k].seconds = m.seconds;
      if (m.addedKb >= 0 && (least[k].addedKb < 0 || m.addedKb < least[k].addedKb)) least[k].addedKb = m.addedKb;
    }
  const bench::Measured& pugiFile = least[0];
  const bench::Measured& pugiFileReaderOptions = least[1];
  const bench::Measured& pugiInPlace = least[2];
  const bench::Measured& pugiReaderOptions = least[3];
  const bench::Measured& pugiParseAlone = least[4];
  const bench::Measured& oursFile = least[5];
  const bench::Measured& oursText = least[6];
  const bench::Measured& withMesh = least[7];
  std::filesystem::remove(file);

  std::printf("LandXML import of %.0f points, %d faces, %.1f MB (least of %d runs each; every time includes\n"
              "freeing the tree or the surfaces made):\n",
              points, 2 * (kColumns - 1) * (kRows - 1), megabytes, kRuns);
  auto row = [&](const char* what, const bench::Measured& m, bool memory) {
    std::printf("  %-52s %7.3f s %7.0f MB/s", what, m.seconds, megabytes / m.seconds);
    if (memory)
      std::printf("   added peak %6.1f MB = %4.2f x file, %4.0f bytes a point", m.addedKb / 1024.0,
                  m.addedKb * 1024.0 / 1e6 / megabytes, m.addedKb * 1024.0 / points);
    std::printf("\n");
  };
  row("pugixml load_file (baseline, reads the file)", pugiFile, true);
  row("  the same with the reader's parse options", pugiFileReaderOptions, true);
  row("pugixml load_buffer_inplace (text copied before)", pugiInPlace, false);
  row("  the same with the reader's parse options", pugiReaderOptions, false);
  row("  the same, the tree freed after the timing", pugiParseAlone, false);
  row("readLandXmlSurfaces (reads the file)", oursFile, true);
  row("readLandXmlText (text in memory, not copied)", oursText, false);
  row("readLandXmlSurfaces and meshFromTriangles", withMesh, true);
  std::printf("  ratio to pugixml with the reader's options, text in memory: %.2f (goal 1.5)\n",
              oursText.seconds / pugiReaderOptions.seconds);
  std::printf("  ratio to pugixml with the reader's options, reading the file: %.2f\n",
              oursFile.seconds / pugiFileReaderOptions.seconds);
  std::printf("  ratio to the parse alone with the reader's options (tree freed untimed): %.2f\n",
              oursText.seconds / pugiParseAlone.seconds);
  std::printf("  beside the default options: to load_file %.2f; to load_buffer_inplace %.2f\n",
              oursFile.seconds / pugiFile.seconds, oursText.seconds / pugiInPlace.seconds);
  const double faces = 2.0 * (kColumns - 1) * (kRows - 1);
  const double definition = points * sizeof(Point3) + faces * sizeof(TinTriangle);
  std::printf("  a point costs %.0f bytes in the surface definition (%zu for the point, %.0f for its faces);"
              " the reader adds %.0f bytes a point beyond that\n",
              definition / points, sizeof(Point3), (definition / points) - sizeof(Point3),
              (oursFile.addedKb * 1024.0 - definition) / points);
  return 0;
}
