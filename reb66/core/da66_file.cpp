/*
 * Turns DA066 record lines into sections of surface lines, and sampled surface lines back into
 * records. ReadDa66File feeds the records to a SectionBuilder, which groups consecutive ones by
 * code and station; the result reaches the set only after the whole file was read without an
 * error. WriteDa66File lets formatRecords build all lines in memory and opens the file only when
 * every value fitted. It then empties the sections, whether or not the writing succeeded.
 */
#include "reb66/core/da66_file.h"

#include <algorithm>
#include <cmath>

#include "common/core/da066_record.h"
#include "common/core/reb_fields.h"
#include "common/core/reb_file.h"

namespace reb66 {
namespace da066 = reb::da066;

namespace {

constexpr int kValueColumns = da066::kOffsetFields[0].width();

CString codeText(int code) {
  CString text;
  text.Format(L"%d", code);
  return text;
}

void addName(std::vector<CString>& names, int code) {
  const CString text = codeText(code);
  if (std::find(names.begin(), names.end(), text) == names.end()) names.push_back(text);
}

// The sections and codes of one file, built apart from the set so that a file with a
// bad line changes nothing.
class SectionBuilder {
 public:
  void start(int code, double station) {
    m_code = code;
    m_station = station;
    m_surface = std::make_unique<tsurf>();
    m_section = std::make_unique<tprof>();
  }
  bool started() const { return m_surface != nullptr; }
  // Stations are compared exactly, without a tolerance.
  bool sameLine(int code, double station) const { return code == m_code && station == m_station; }

  // A record of another code or station closes the current surface line (and, for
  // another station, the section) and starts the next.
  void moveTo(int code, double station) {
    // The order matters: closeSurface puts the line into the section that closeSection then
    // stores, and both label their data with the old m_code and m_station, which are therefore
    // replaced last. Records with code and station (1, 10), (2, 10), (1, 20) give a section at 10
    // with two lines and one at 20 with one.
    closeSurface();
    if (station != m_station) closeSection();
    m_surface = std::make_unique<tsurf>();
    m_code = code;
    m_station = station;
  }

  void addPoint(double offset, double elevation) {
    // Compares with the last stored offset, which may itself have been moved. Two offsets of 5.000
    // in a row are stored as 5.000 and 5.001, so a vertical step keeps two distinct offsets.
    if (!m_surface->offsets.empty() && std::fabs(offset - m_surface->offsets.back()) < kOffsetSeparation)
      offset += kOffsetSeparation;
    m_surface->offsets.push_back(offset);
    m_surface->elevations.push_back(elevation);
  }

  void finish() {
    // No later record closes the last line and section, so this must run after the loop. Without
    // any record there is no surface line to close.
    if (!started()) return;
    closeSurface();
    closeSection();
  }

  int code() const { return m_code; }
  double station() const { return m_station; }
  std::vector<std::unique_ptr<tprof>> sections;
  std::vector<CString> names;

 private:
  void closeSurface() {
    // The move below leaves m_surface null; moveTo creates the next one before another point is
    // added.
    m_surface->code = m_code;
    m_section->surfaces.push_back(std::move(m_surface));
    addName(names, m_code);
  }
  void closeSection() {
    m_section->station = m_station;
    sections.push_back(std::move(m_section));
    m_section = std::make_unique<tprof>();
  }

  int m_code = 0;
  double m_station = 0;
  std::unique_ptr<tsurf> m_surface;
  std::unique_ptr<tprof> m_section;
};

}  // namespace

reb::LineNumber ReadDa66File(const CString& fileName, tda66set& set, const Da66ReadNotes& notes) {
  reb::RebLineReader reader(fileName);
  if (!reader.isOpen()) return 0;
  SectionBuilder builder;
  reb::LineNumber records = 0;
  // The surface line whose points ended with a blank offset, and whether a record that
  // goes on with it was reported already.
  bool ended = false;
  int endedCode = 0;
  double endedStation = 0;
  bool reported = false;
  for (CString text; reader.next(text);) {
    const std::wstring_view line = text.view();
    if (!da066::isRecord(line)) continue;
    const reb::LineNumber lineNumber = reader.lineNumber();
    ++records;
    int code = 0;
    double station = 0;
    if (!da066::readIntegerCode(line, code) || !da066::readStation(line, da066::Dialect::CrossSections, station))
      return -lineNumber;
    if (!builder.started())
      builder.start(code, station);
    else if (!builder.sameLine(code, station))
      builder.moveTo(code, station);
    for (int k = 0; k < da066::kPairsPerRecord; ++k) {
      const da066::Slot offset = da066::readOffset(line, k);
      // A blank offset ends the surface line; the remaining pairs of the record are not looked at.
      if (offset.blank) {
        ended = true;
        endedCode = code;
        endedStation = station;
        break;
      }
      const da066::Slot elevation = da066::readElevation(line, k);
      if (!offset.valid || !elevation.valid) return -lineNumber;
      if (ended && code == endedCode && station == endedStation) {
        if (!reported && notes.continuation) notes.continuation(lineNumber - 1);
        reported = true;
        continue;
      }
      builder.addPoint(offset.value, elevation.value);
      ended = false;
      reported = false;
    }
  }
  // The loop also stops at a line that cannot be read, so this has to be checked before anything
  // is appended to the set.
  if (reader.failedLine() > 0) return -reader.failedLine();
  builder.finish();
  for (auto& section : builder.sections) set.sections.push_back(std::move(section));
  for (const CString& name : builder.names)
    if (std::find(set.names.begin(), set.names.end(), name) == set.names.end()) set.names.push_back(name);
  // An opened file without a DA066 record gives 0 as well.
  return records;
}

namespace {

// The record lines of the set; false with the failure filled when something does not fit.
bool formatRecords(const tda66set& set, std::vector<CString>& lines, Da66WriteResult& result) {
  auto refuse = [&](int code, double station, double value) {
    result.status = -1;
    result.failure = Da66WriteResult::Failure::DoesNotFit;
    result.code = code;
    result.station = station;
    result.value = value;
    return false;
  };
  reb::RecordLine record;
  for (const auto& section : set.sections) {
    for (const auto& surface : section->surfaces) {
      const std::vector<double>& values = surface->sampled;
      if (values.size() < 2) continue;
      CString previousOffset;
      int inRecord = -1;  // no record started for this surface line yet
      for (size_t i = 0; i + 1 < values.size(); i += 2) {
        const CString offsetText = FormatImpliedDecimals(values[i], kValueColumns);
        // Compares the texts as they are printed, not the numbers: 2.0001 and 2.0004 both become
        // 2000, so the second pair is left out.
        if (inRecord >= 0 && offsetText == previousOffset) continue;
        previousOffset = offsetText;
        if (inRecord < 0 || inRecord == da066::kPairsPerRecord) {
          // The full record must be stored before the object is started anew. It also makes the
          // running number right: with three lines stored, the next record gets 4.
          if (inRecord > 0) lines.push_back(CString(record.line()));
          const int running = static_cast<int>(lines.size()) + 1;
          if (!da066::startCrossSectionRecord(record, surface->code, section->station, running)) {
            // The failed start does not tell which value was refused, so a code within its range
            // means that the station is reported.
            const bool codeFits = surface->code >= 0 && surface->code <= da066::kMaxCrossSectionCode;
            return refuse(surface->code, section->station, codeFits ? section->station : surface->code);
          }
          inRecord = 0;
        }
        if (!da066::addCrossSectionPair(record, inRecord, values[i], values[i + 1])) {
          const bool offsetRefused = std::wstring_view(record.refusedField().name) == L"offset";
          return refuse(surface->code, section->station, offsetRefused ? values[i] : values[i + 1]);
        }
        ++inRecord;
      }
      // Stores the last, perhaps partly filled record; each surface line begins a record of its
      // own.
      if (inRecord > 0) lines.push_back(CString(record.line()));
    }
  }
  return true;
}

}  // namespace

Da66WriteResult WriteDa66File(const CString& fileName, tda66set* set) {
  Da66WriteResult result;
  if (set == nullptr) {
    result.failure = Da66WriteResult::Failure::NoSet;
    return result;
  }
  std::vector<CString> lines;
  if (formatRecords(*set, lines, result)) {
    reb::RebFileWriter writer(fileName, false);
    bool written = writer.isOpen();
    for (size_t i = 0; written && i < lines.size(); ++i)
      writeTextLine(writer.file(), i == 0 ? lines[i] : CString(L"\r\n") + lines[i]);
    written = written && writer.commit();
    if (written) {
      // A set without any sampled pair still writes a file and gives 1.
      result.status = 1 + static_cast<int>(lines.size());
    } else {
      result.status = -1;
      result.failure = Da66WriteResult::Failure::CannotWrite;
    }
  }
  set->sections.clear();
  return result;
}

CString FormatImpliedDecimals(double value, int width) { return reb::da066::formatValue(value, width); }

}  // namespace reb66
