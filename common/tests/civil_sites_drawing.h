// A drawing with the civil model, and alignments made in sites by name: the drawing of
// the tests of every deliverable that reads the civil model's sites and alignments.
#pragma once

#include "grdx/automation/civil_model.h"
#include "grdx/tests/civil_fixture.h"

namespace velm::testing {

class CivilSitesDrawing : public grdx::testing::CivilDrawing {
 protected:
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

// The same drawing for code that holds a counted connection to the civil model: the
// connection's release is called until it says none is left open, before the drawing's
// check that every reference was released.
template <int (*release)()>
class CivilSitesDrawingReleasing : public CivilSitesDrawing {
 protected:
  void TearDown() override {
    while (release() > 0) {
    }
    CivilSitesDrawing::TearDown();
  }
};

}  // namespace velm::testing
