// The combined control file of a procedure: a head line "00       21.0NN", the DA050
// records of the axis, the procedure's other data types, and the end line "99". A
// file may hold several blocks, each ended by "99"; DA050 is taken from the first.
// Blocks are read from memory.
#include "volume/core/creb_file.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
const wchar_t* headLine(int procedure) {
  switch (procedure) {
    case kReb21013: return L"00       21.013";
    case kReb21033: return L"00       21.033";
    default: return L"00       21.003";
  }
}
}  // namespace

bool CRebFile::writeControlFile(int procedure, const tVolumeData& data, const TaxelArray* elements,
                                double startStation) {
  startWrite();
  std::vector<CString> lines{headLine(procedure)};
  if (elements && !formatDA050(*elements, startStation, lines)) return false;
  bool ok = true;
  if (procedure == kReb21013) {
    ok = formatDA067(data, lines) && formatDA068(data, lines) && formatDA066(data, lines);
  } else {
    ok = formatDA051(data, procedure, lines) && formatDA053(data, lines) && formatDA054(data, lines);
  }
  if (!ok) return false;
  lines.emplace_back(L"99");
  return writeLines(RebFileMode::Create, lines);
}

reb::LineNumber CRebFile::readControlFile(tVolumeData& data, AxisList& axes, int code) {
  reb::RebLineReader file(m_fileName);
  if (!file.isOpen()) return 0;
  reb::LineNumber blocks = 0;
  std::vector<std::pair<CString, reb::LineNumber>> block;
  for (CString line; file.next(line);) {
    if (isBlankLine(line.view())) continue;
    if (reb::recordTypeOf(line.view(), 2) != 99) {
      block.emplace_back(line, file.lineNumber());
      continue;
    }
    // Each reader walks the whole block and takes its own data type; the order
    // matters across readers only (DA054 before DA053, DA066 before DA068).
    auto source = [&] { return reb::BlockLineSource(m_fileName, block); };
    if (blocks == 0) {
      auto s = source();
      readDA050(s, axes);
    }
    if (code == kControl21013) {
      auto s67 = source(), s66 = source(), s68 = source();
      readDA067(s67, data);
      readDA066(s66, data);
      readDA068(s68, data);
    } else {
      auto s51 = source(), s54 = source(), s53 = source();
      readDA051(s51, data, code);
      readDA054(s54, data);
      readDA053(s53, data);
    }
    ++blocks;
    block.clear();
  }
  return blocks;
}

}  // namespace vol
