// Reading and writing DA066 files of the cross-section exchange (the CrossSections
// dialect of the record, common/core/da066_record.h).
#pragma once

#include <functional>

#include "common/core/reb_file.h"
#include "mfc/cstring.h"
#include "reb66/core/da66_records.h"

namespace reb66 {

// Two offsets of one surface line closer than this (m) are pulled apart by it.
inline constexpr double kOffsetSeparation = 0.001;

struct Da66ReadNotes {
  // A record goes on with a surface line whose points ended on an earlier line: called
  // once per such run with the number of the line before it (lines counted from 1).
  std::function<void(reb::LineNumber precedingLine)> continuation;
};

// Appends the file's sections and surface codes to the set. Returns the number of
// DA066 records read; 0 when the file cannot be opened; minus the line number when a
// record's code, station or a value field holds something that is not a number, or
// the line cannot be read at all (a NUL byte); the set is then left as it was.
reb::LineNumber ReadDa66File(const CString& fileName, tda66set& set, const Da66ReadNotes& notes = {});

struct Da66WriteResult {
  enum class Failure { None, NoSet, CannotWrite, DoesNotFit };
  // 0 without a set; -1 when the file cannot be written or a value does not fit its
  // columns; otherwise 1 plus the number of record lines written.
  int status = 0;
  Failure failure = Failure::None;
  // What did not fit: the surface line's code and station and the value itself.
  int code = 0;
  double station = 0;
  double value = 0;
};

// Writes the sampled surface lines of the set's sections, then empties the sections.
// The file is replaced only when everything was written.
Da66WriteResult WriteDa66File(const CString& fileName, tda66set* set);

// The value rounded to three decimals without the point, right-aligned to the width;
// a longer text is not cut.
CString FormatImpliedDecimals(double value, int width);

}  // namespace reb66
