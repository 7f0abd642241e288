// The index of a drawing's terrain objects: its surfaces in the order they were added,
// its points with their numbers in the order they were added, and the next point
// number. It lives under the civil model's root (civil_root.h); the surfaces and
// points themselves are entities in model space. Ids of erased objects stay in the
// lists until the index is next written (readers skip them) and are not filed.
#pragma once

#include <cstddef>
#include <vector>

#include "pwsdk/db/db_object.h"

class GrdxDbTerrain : public PwDbObject {
  PWRX_DECLARE_MEMBERS(GrdxDbTerrain)

 public:
  struct PointEntry {
    PwDbObjectId id;
    int number = 0;
  };

  const std::vector<PwDbObjectId>& surfaces() const { return m_surfaces; }
  Pwdb::Status addSurface(PwDbObjectId id);

  const std::vector<PointEntry>& points() const { return m_points; }
  // The number the next point gets (write open): one above every number used so far.
  Pwdb::Status takePointNumber(int* number);
  Pwdb::Status addPoint(PwDbObjectId id, int number);
  // The live point of a number; null when none.
  PwDbObjectId pointWithNumber(int number) const;

  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  // Drops erased ids (write open) once enough was added since the last time.
  void prune();

  std::vector<PwDbObjectId> m_surfaces;
  std::vector<PointEntry> m_points;
  int m_nextNumber = 1;
  std::size_t m_addsSincePrune = 0;
};
