// Reads the groups of a civil object back in the order its dxfOutFields wrote them.
// The first group that is not the one expected stops the reading and sets the filer's
// error, so that the drawing keeps the object as it was found instead of half reading it.
#pragma once

#include <string>

#include "pwsdk/dxf/dxf_filer.h"

namespace grdx {

class GroupReader {
 public:
  explicit GroupReader(PwDbDxfFiler* filer) : m_filer(filer) {}

  bool text(int code, std::wstring* value);
  bool real(int code, double* value);
  bool integer(int code, long long* value);
  // Refuses a value outside the range of int.
  bool integer(int code, int* value);
  // A count of elements that follow: refused when negative or larger than the groups left.
  bool count(int code, int* value);
  bool point(int code, double* x, double* y, double* z = nullptr);
  bool id(int code, PwDbObjectId* value);
  // A count followed by that many ids of one code.
  bool ids(int countCode, int idCode, std::vector<PwDbObjectId>* values);
  // The subclass marker and the filing version every civil class opens its own groups
  // with: false when the marker is missing or the version is none this build reads.
  bool classStart(const wchar_t* className);

  // True when no group is left: groups a later version appends may be missing.
  bool atEnd() const { return m_filer->peekItem() == nullptr; }
  bool ok() const { return m_ok; }
  Pwdb::Status status() const { return m_ok ? Pwdb::eOk : Pwdb::eInvalidDxfCode; }

 private:
  bool next(int code, PwRbItem* item);
  bool refuse(const std::wstring& message);

  PwDbDxfFiler* m_filer;
  bool m_ok = true;
};

// Writes a count and the ids after it (the counterpart of GroupReader::ids).
void writeIds(PwDbDxfFiler* filer, int countCode, int idCode, const std::vector<PwDbObjectId>& ids);
// The subclass marker and the filing version (the counterpart of GroupReader::classStart).
void writeClassStart(PwDbDxfFiler* filer, const wchar_t* className);

}  // namespace grdx
