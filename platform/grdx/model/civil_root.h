// Where the civil model keeps its data in a drawing: one entry of the named-objects
// dictionary, the dictionary "GRDX_ROOT", which holds the model object, the terrain
// index and the dictionaries of sites, assemblies, point groups, sample-line groups and
// surface-style settings, each under its own key. This is the one place that knows the
// layout; everything else asks for an entry.
//
// Drawings of the older layout kept those entries at the top of the named-objects
// dictionary ("GRDX_MODEL", "GRDX_SITES", ...). The first access moves them under the
// root; the objects keep their handles and ids. The move is no command's change, so
// undo leaves it in place: an undo that erased a new root would take the moved entries
// with it. An older entry that cannot be moved now (its object is open for write, or
// the root holds its key already) stays where it is and is still found.
#pragma once

#include "pwsdk/database.h"

namespace grdx {

inline constexpr wchar_t kCivilRootKey[] = L"GRDX_ROOT";

enum class CivilEntry {
  kModel,             // the model object: styles, creation settings, siteless alignments
  kSites,             // dictionary of sites
  kTerrain,           // the terrain index: surfaces and points
  kAssemblies,        // dictionary of assemblies by name
  kPointGroups,       // dictionary of point groups
  kSampleLineGroups,  // dictionary of sample-line groups
  kSurfaceStyles,     // dictionary of surface-style settings by style name
};

// The root, made on first use. Null when the drawing cannot take it (no drawing, a
// named-objects dictionary that cannot be opened for write, a root entry that is no
// dictionary).
PwDbObjectId civilRootOf(PwDbDatabase* database);
// An entry of the civil model, made on first use; null as for the root.
PwDbObjectId civilEntryOf(PwDbDatabase* database, CivilEntry entry);

}  // namespace grdx
