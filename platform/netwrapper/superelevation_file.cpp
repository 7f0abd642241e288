/*
 * Turns the text of a superelevation file into rows, stopping at the first fault. Each line is
 * split into words, which are checked for their count, then as numbers, then for range, and last
 * against the row before. When parsing succeeds there is at least one row and the stations
 * strictly ascend.
 */
#include "netwrapper/superelevation_file.h"

#include "grdx/corridor/definition_text.h"
#include "grdx/corridor/road_limits.h"

namespace netwrapper {
namespace {

// More rows than this are no superelevation of one alignment.
constexpr std::size_t kMaxRows = 1000000;

}  // namespace

// After a failure, rows still holds the rows accepted before the fault, so it is of use only when
// the result is true.
bool parseSuperelevationFile(std::string_view bytes, std::vector<grdx::corridor::SuperelevationRow>* rows,
                             SuperelevationFileError* error) {
  rows->clear();
  *error = {};
  const std::vector<std::wstring> lines = grdx::corridor::definitionLines(bytes);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::wstring> words = grdx::corridor::definitionWords(lines[k]);
    if (words.empty()) continue;
    error->line = static_cast<int>(k) + 1;
    if (words.size() != 3) {
      error->message = L"a row holds a station and two cross falls";
      return false;
    }
    grdx::corridor::SuperelevationRow row;
    double* values[3] = {&row.station, &row.left, &row.right};
    for (std::size_t i = 0; i < 3; ++i)
      if (!grdx::corridor::parseNumber(words[i], values[i])) {
        error->message = L"\"" + words[i] + L"\" is no number";
        return false;
      }
    using namespace grdx::corridor;
    for (const std::wstring& why : {outsideRange(row.station, -kMaxStation, kMaxStation, L"the station", L"m"),
                                    outsideRange(row.left, -kMaxCrossFall, kMaxCrossFall, L"the left cross fall", L"%"),
                                    outsideRange(row.right, -kMaxCrossFall, kMaxCrossFall, L"the right cross fall", L"%")})
      if (!why.empty()) {
        error->message = why;
        return false;
      }
    if (!rows->empty() && row.station <= rows->back().station) {
      error->message = L"the station does not lie beyond the row before it";
      return false;
    }
    if (rows->size() >= kMaxRows) {
      error->message = L"too many rows";
      return false;
    }
    rows->push_back(row);
  }
  // Clears the number of the last row, as what follows concerns the whole file.
  error->line = 0;
  if (rows->empty()) {
    error->message = L"the file holds no row";
    return false;
  }
  return true;
}

}  // namespace netwrapper
