/*
 * Scans for lines of type 57 and parses three fixed-column numbers straight into the caller's
 * variables; the file overload opens a reader and hands over to the other.
 */
#include "reb/core/da057.h"

#include "common/core/reb_fields.h"

namespace {

using reb::Field;

constexpr int kType = 57;
constexpr int kTypeWidth = 2;
constexpr int kBlankWidth = 35;

constexpr Field kValues[] = {{L"KOBH", 11, 20, 3}, {L"KWYX", 21, 30, 3}, {L"KWZ", 31, 40, 3}};

}  // namespace

reb::LineNumber readReb057(reb::RebLineReader& in, double& kobh, double& kwyx, double& kwz) {
  if (!in.isOpen()) return 0;
  double* const targets[] = {&kobh, &kwyx, &kwz};
  return reb::scanRecords(in, kTypeWidth, kBlankWidth, [&](int type, std::wstring_view line, reb::LineNumber) {
    if (type != kType) return reb::RecordResult::kSkipped;
    for (int k = 0; k < 3; ++k) {
      // A bad third number leaves the first two of that line already stored, so a negative result
      // does not mean unchanged values.
      if (!reb::readNumber(line, kValues[k], *targets[k])) return reb::RecordResult::kBad;
    }
    return reb::RecordResult::kRead;
  });
}

reb::LineNumber readReb057(const CString& file, double& kobh, double& kwyx, double& kwz) {
  reb::RebLineReader in(file);
  return readReb057(in, kobh, kwyx, kwz);
}
