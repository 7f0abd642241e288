// One REB record reader, chosen by VELM_FUZZ_RECORD (the data type). Breaklines (049)
// and triangles (058) need points: the 045 lines of the same input are read first.
#include "fuzz_input.h"
#include "common/core/civil_records.h"
#include "reb/core/da021.h"
#include "reb/core/da040.h"
#include "common/core/da045.h"
#include "reb/core/da049.h"
#include "common/core/da050.h"
#include "reb/core/da057.h"
#include "reb/core/da058.h"
#include "reb/core/da059.h"
#include "common/core/halign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An owned copy of the input, because cases 49 and 58 build a second reader from the same text.
  const std::string content(velm_fuzz::bytes(data, size));
  reb::RebLineReader in(content, L"fuzz");
  // The selector is a macro, so each build runs one case for every input. A value without a case
  // reads nothing and still returns 0.
  switch (VELM_FUZZ_RECORD) {
    case 21: {
      TvertRebArray records;
      readReb021(in, records);
      deleteRecords<tvertREB>(records);
      break;
    }
    case 40: case 50: {
      ThalignArray axes;
      VELM_FUZZ_RECORD == 40 ? readReb040(in, axes) : readReb050(in, axes);
      deleteAxes(axes);
      break;
    }
    case 45: {
      tsurfacedata surface;
      readReb045(in, surface.points);
      break;
    }
    case 49: case 58: {
      tsurfacedata surface;
      readReb045(in, surface.points);
      // A fresh reader starts at the first line again, however far readReb045 moved the other one.
      // The points must already be in surface, since the 049 and 058 readers are given that same
      // object to work on.
      reb::RebLineReader again(content, L"fuzz");
      VELM_FUZZ_RECORD == 49 ? readReb049(again, surface, 1) : readReb058(again, surface, 1);
      break;
    }
    case 57: {
      double kobh = 0, kwyx = 0, kwz = 0;
      readReb057(in, kobh, kwyx, kwz);
      break;
    }
    case 59: {
      TcalcorderArray positions;
      readReb059(in, positions);
      deleteRecords<tcalcorder>(positions);
      break;
    }
    default: break;
  }
  return 0;
}
