/*
 * Joins a surface code and name into one list text and splits it at the first "  [", so a name may
 * contain that sequence but a code may not.
 */
#include "reb66/core/export_entries.h"

namespace reb66 {
namespace {
constexpr wchar_t kOpen[] = L"  [";
constexpr int kOpenLength = 3;
}  // namespace

CString exportEntry(const CString& code, const CString& surface) { return code + kOpen + surface + L"]"; }

CString entryCode(const CString& entry) {
  const int at = entry.Find(kOpen);
  return at < 0 ? entry : entry.Left(at);
}

CString entrySurface(const CString& entry) {
  const int at = entry.Find(kOpen);
  if (at < 0) return CString();
  const CString rest = entry.Mid(at + kOpenLength);
  return rest.Left(rest.GetLength() - 1);
}

}  // namespace reb66
