// A new profile of an alignment from the vertex records of a profile file (data type
// 021), with its vertical curves, shown in a profile view.
#pragma once

#include "mfc/cstring.h"
#include "common/core/civil_records.h"
#include "reb/core/da021.h"

namespace reb {

// What createProfile did.
enum class ProfileCreation {
  kCreated,            // the profile exists (some inner PVIs may have been refused)
  kNoAlignment,        // the alignment was not found: nothing made
  kPickCancelled,      // the new view's origin was not picked: nothing made
  kRefused,            // the host refused the view or the profile
  kTooFewVertices,     // fewer than two vertices at distinct stations: nothing made
};

// Message of a vertex left out because it stands at the station of the one before it
// (placeholders: its position in the list as read, from 0, its station and elevation).
inline constexpr int kMsgVertexAtSameStation = 283;

// Builds the profile from the records (two or more; their inner records get grades,
// tangent lengths and shares). A vertex at the station of the one before it gives no
// grade: it is left out of the records with message 283 on the command line, before
// anything is made. curveType: non-zero symmetric parabola, 0 circular arc.
// A profile view of that name is used, else a new one is placed at a point the user
// picks. Layers null or empty stand for "0"; the profile layer is made when missing.
// Refused inner PVIs are reported on the command line (message 107).
ProfileCreation createProfile(const CString& site, const CString& alignment, const CString& view,
                              const CString& profile, const CString& viewStyle, const CString& bandSet,
                              const CString& profileStyle, int typeSelector, int curveType,
                              TvertRebArray& records, const wchar_t* profileLayer, const wchar_t* viewLayer);

}  // namespace reb
