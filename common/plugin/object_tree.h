// The REB plug-ins' tree of the drawing's sites, alignments, profiles and profile views,
// with object ids so that a picked entity is found in it, and the list of the drawing's
// TIN surfaces that an alignment with sample lines holds.
//
// The first site record is always the pseudo-site (empty name) holding the alignments
// that belong to no site; the other sites follow in the order of the database's site
// collection, alignments, profiles and profile views in the order of theirs. A record
// owns what it holds: deleting a site deletes its alignments, their profiles, profile
// views and surface entries.
#pragma once

#include <cstdint>

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "common/core/surface_data.h"

struct trebprofile {
  std::int32_t mark = 0;
  CString name;
  CString description;
  std::int32_t layoutFlag = 0;  // 1 when the civil host gives the profile kind 2 (layout)
  std::int64_t objectId = 0;
};

struct trebprofileview {
  std::int32_t mark = 0;
  CString name;
  CString description;
  std::int64_t objectId = 0;
};

using TrebprofileArray = CTypedPtrArray<CPtrArray, trebprofile*>;
using TrebprofileviewArray = CTypedPtrArray<CPtrArray, trebprofileview*>;

struct trebalignment {
  std::int32_t mark = 0;
  CString name;
  CString description;
  std::int64_t objectId = 0;
  TrebprofileArray profiles;
  TrebprofileviewArray profileViews;
  // The drawing's TIN and TIN volume surfaces; only for alignments with sample lines.
  TsurfaceArray surfaces;
  std::int32_t extra = 0;

  trebalignment() = default;
  ~trebalignment();
  trebalignment(const trebalignment&) = delete;
  trebalignment& operator=(const trebalignment&) = delete;
};

using TrebalignmentArray = CTypedPtrArray<CPtrArray, trebalignment*>;

struct trebsite {
  std::int32_t mark = 0;
  CString name;
  CString description;
  TrebalignmentArray alignments;

  trebsite() = default;
  ~trebsite();
  trebsite(const trebsite&) = delete;
  trebsite& operator=(const trebsite&) = delete;
};

using TrebsiteArray = CTypedPtrArray<CPtrArray, trebsite*>;

namespace reb {

// Deletes the list's records with everything they hold and empties it.
void clearSites(TrebsiteArray& sites);
void clearSurfaces(TsurfaceArray& surfaces);
// Empties the list (deleting its entries) and appends the drawing's TIN (kind 2) and TIN
// volume (kind 4) surfaces in the order of the surface collection. Returns the number
// of entries. Needs an open land connection.
int listTinSurfaces(TsurfaceArray& surfaces);

// Fills the list (emptied first) from the drawing through the open land connection.
// Returns the number of site records: 1 + the number of sites; 0 without a connection
// (the list is then empty). Objects whose collections cannot be read are left out.
int collectSites(TrebsiteArray& sites);

}  // namespace reb
