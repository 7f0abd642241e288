/*
 * Turns text with one point per line into points, going from the format name to the opened file to
 * a single buffer that is parsed line by line. readPointFile checks the name before it touches the
 * disk and hands the whole text to readPenzPoints, which also serves text already in memory.
 * Points gather in a local list and reach the caller's vector after the last line, so a bad line
 * leaves that vector as it was.
 */
#include "grdx/tin/point_file_reader.h"

#include <array>
#include <fstream>
#include <sstream>

#include "grdx/tin/number_text.h"

namespace grdx::tin {
namespace {

// The names under which civil hosts in other languages offer the same format.
constexpr std::array<std::string_view, 13> kPenzNames = {
    "PENZ (空格分隔)",              "PENZ (以空格分隔)",           "PXYZ (oddělováno mezerou)",
    "PRHZ (Leerzeichentrennung)",   "PENZ (space delimited)",      "PENZ (delimitado por espacios)",
    "PXYZ (séparateur: espace)",    "PKÉZ (szóközzel tagolt)",     "PENZ (delimitato da spazi)",
    "PENZ (スペース区切り)",        "PENZ(공백 구분)",             "PENZ (rozdzielane spacjami)",
    "PENZ (разделение пробелами)"};

std::string where(const std::string& fileName, int line) {
  return fileName + ", line " + std::to_string(line) + ": ";
}

}  // namespace

bool isPenzSpaceDelimited(std::string_view formatName) {
  // The comparison is exact to the byte, so a change of case or an extra blank makes a name
  // unknown.
  for (std::string_view n : kPenzNames)
    if (n == formatName) return true;
  return false;
}

TinStatus readPenzPoints(std::string_view text, const std::string& fileName, std::vector<Point3>& points) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Point3> read;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // After a final newline eol + 1 equals the length, which substr accepts and answers with empty
    // text, so no extra line is counted.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    ++lineNumber;
    std::array<std::string_view, 4> field;
    std::size_t count = 0;
    std::size_t i = 0;
    // '\r' counts as blank so that files with two-byte line ends do not carry it into the
    // elevation.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
      while (i < line.size() && blank(line[i])) ++i;
      if (i == line.size()) break;
      const std::size_t start = i;
      while (i < line.size() && !blank(line[i])) ++i;
      // Fields past the fourth are counted but not stored: a line of five gives count 5 and the
      // failure below, without a write past the array.
      if (count < field.size()) field[count] = line.substr(start, i - start);
      ++count;
    }
    if (count == 0) continue;
    if (count != 4)
      return TinStatus::failure(where(fileName, lineNumber) + "expected point number, easting, northing and elevation",
                                lineNumber);
    Point3 p;
    // field[0], the point number, has to be there but is not parsed, so it may be text such as
    // A12.
    if (!isNumber(field[1], p.x) || !isNumber(field[2], p.y) || !isNumber(field[3], p.z))
      return TinStatus::failure(where(fileName, lineNumber) + "easting, northing and elevation must be numbers",
                                lineNumber);
    read.push_back(p);
  }
  points.insert(points.end(), read.begin(), read.end());
  return TinStatus::success();
}

TinStatus readPointFile(const std::string& path, std::string_view formatName, std::vector<Point3>& points) {
  if (!isPenzSpaceDelimited(formatName))
    return TinStatus::failure(path + ": the point file format \"" + std::string(formatName) + "\" is not known");
  std::ifstream in(path, std::ios::binary);
  if (!in) return TinStatus::failure(path + ": the file cannot be opened");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return TinStatus::failure(path + ": the file cannot be read");
  return readPenzPoints(buffer.str(), path, points);
}

}  // namespace grdx::tin
