// A drawing with the civil model for GWX_VELMLIB's tests. The library's connection is
// opened by each test as a command would; whatever a test leaves open is closed before
// the drawing's check that every reference was released.
#pragma once

#include "grdx/automation/civil_model.h"
#include "grdx/tests/civil_fixture.h"
#include "libs/civil/gwx_velmlib.h"

namespace velmlib::testing {

class VelmlibDrawing : public grdx::testing::CivilDrawing {
 protected:
  void TearDown() override {
    while (zarn_gwx_releaseGrdxObject() > 0) {
    }
    grdx::testing::CivilDrawing::TearDown();
  }

  // An alignment in a site (or of no site for an empty site name).
  CComPtr<IGrdxAlignment> alignmentIn(const wchar_t* site, const wchar_t* name) {
    if (!site || !*site) return addAlignment(siteless(), name);
    CComPtr<IGrdxSites> s = sites();
    CComPtr<IGrdxSite> found;
    if (FAILED(s->Item(CComVariant(site), &found))) s->Add(CComBSTR(site), &found);
    CComPtr<IGrdxAlignments> alignments;
    found->get_Alignments(&alignments);
    return addAlignment(alignments, name);
  }
};

}  // namespace velmlib::testing
