// What the drawing tab hands the command: the chosen civil objects and the range of
// sample lines (indices into the group's collection, both inclusive).
#pragma once

#include "com/comptr.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"

namespace vol {

struct DrawingComponents {
  CComPtr<IGrdxSite> site;
  CComPtr<IGrdxAlignment> alignment;
  CComPtr<IGrdxSampleLineGroup> group;
  CComPtr<IGrdxCorridor> corridor;
  CComPtr<IGrdxSampleLine> startLine;
  CComPtr<IGrdxSampleLine> endLine;
  int first = -1;
  int last = -1;

  // Releases the objects in the order start line, end line, group, alignment,
  // corridor, site.
  void release() {
    startLine.Release();
    endLine.Release();
    group.Release();
    alignment.Release();
    corridor.Release();
    site.Release();
    first = last = -1;
  }
};

}  // namespace vol
