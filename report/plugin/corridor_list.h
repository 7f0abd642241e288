// The corridors of the roadway document as the longitudinal-section dialog lists them:
// name, description, handle and the alignment of each baseline.
#pragma once

#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "mfc/cstring.h"

namespace report {

struct tbaseline {
  int reserved = 0;
  CString alignmentHandle;
  struct Station {
    double station = 0, slopeLeft = 0, slopeRight = 0;
  };
  std::vector<Station> stations;
};

struct tcorridor {
  int reserved = 0;
  CString name;
  CString description;
  CString handle;
  std::vector<tbaseline> baselines;
};

// Every corridor of the roadway document with the alignment handles of its baselines.
void listCorridors(IGrdxRoadwayDocument* document, std::vector<tcorridor>& corridors);

}  // namespace report
