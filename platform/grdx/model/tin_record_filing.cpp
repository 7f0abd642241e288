/*
 * Turns a surface record into DXF groups and back. Both directions handle the reals, then the
 * whole numbers, then the texts, each list led by its count. The reader relies on that order and
 * stops at the first group that does not fit, leaving a message on the filer.
 */
#include "grdx/model/tin_record_filing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "mfc/cstring.h"

namespace grdx {
namespace {

constexpr int kChunkCode = 310;
constexpr std::size_t kChunkBytes = 127;

// Doubles and 64-bit integers share this path. Their bits are shifted out lowest byte first, so
// the filed order does not depend on the machine's own.
template <typename T>
void writeValues(PwDbDxfFiler* filer, int countCode, const std::vector<T>& values) {
  static_assert(sizeof(T) == 8);
  filer->writeInt32(countCode, static_cast<int>(values.size()));
  std::vector<unsigned char> bytes(values.size() * 8);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &values[i], 8);
    for (int b = 0; b < 8; ++b) bytes[i * 8 + static_cast<std::size_t>(b)] = static_cast<unsigned char>(bits >> (8 * b));
  }
  // Chunks are cut without regard to value borders: 20 doubles make 160 bytes, filed as 127 and
  // 33, with the 16th value split after its seventh byte. An empty list writes its count and no
  // chunk.
  for (std::size_t at = 0; at < bytes.size(); at += kChunkBytes)
    filer->writeBinaryChunk(kChunkCode, bytes.data() + at, std::min(kChunkBytes, bytes.size() - at));
}

// Returns false so that a reader can set the error and leave in one statement.
bool fail(PwDbDxfFiler* filer, const std::wstring& what) {
  filer->setError(Pwdb::eInvalidDxfCode, L"surface record: " + what);
  return false;
}

template <typename T>
bool readValues(PwDbDxfFiler* filer, int countCode, std::vector<T>* values) {
  PwRbItem item;
  if (filer->readItem(item) != Pwdb::eOk || item.code != countCode || item.integer < 0)
    return fail(filer, L"group " + std::to_wstring(countCode) + L" with a count expected");
  const auto count = static_cast<std::size_t>(item.integer);
  // The bound keeps count * 8 from wrapping around in the loop below.
  if (count > std::numeric_limits<std::size_t>::max() / 16) return fail(filer, L"its count is out of range");
  std::vector<unsigned char> bytes;
  while (bytes.size() < count * 8) {
    // An empty chunk would make no progress and is refused, as is one that overshoots: with a
    // count of 2, 10 bytes read leave room for 6, so a chunk of 7 fails.
    if (filer->readItem(item) != Pwdb::eOk || item.code != kChunkCode || item.bytes.empty() ||
        item.bytes.size() > count * 8 - bytes.size())
      return fail(filer, L"its values end early");
    // The buffer grows with the data that arrives instead of being sized from the filed count.
    bytes.insert(bytes.end(), item.bytes.begin(), item.bytes.end());
  }
  values->assign(count, T{});
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= std::uint64_t(bytes[i * 8 + static_cast<std::size_t>(b)]) << (8 * b);
    std::memcpy(&(*values)[i], &bits, 8);
  }
  return true;
}

}  // namespace

void writeTinRecord(PwDbDxfFiler* filer, const tin::TinRecord& record) {
  writeValues(filer, 94, record.reals);
  writeValues(filer, 95, record.ints);
  filer->writeInt32(96, static_cast<int>(record.texts.size()));
  for (const std::string& t : record.texts) filer->writeString(300, Utf8ToWide(t));
}

// On failure the record may already hold some of its lists, so the caller should discard it.
bool readTinRecord(PwDbDxfFiler* filer, tin::TinRecord* record) {
  if (!readValues(filer, 94, &record->reals) || !readValues(filer, 95, &record->ints)) return false;
  PwRbItem item;
  if (filer->readItem(item) != Pwdb::eOk || item.code != 96 || item.integer < 0)
    return fail(filer, L"group 96 with a count expected");
  record->texts.clear();
  for (long long i = 0; i < item.integer; ++i) {
    PwRbItem text;
    if (filer->readItem(text) != Pwdb::eOk || text.code != 300) return fail(filer, L"its texts end early");
    record->texts.push_back(WideToUtf8(text.text));
  }
  return true;
}

}  // namespace grdx
