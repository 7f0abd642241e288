// Makers of the civil automation objects, shared by the files that implement them.
// Each gives a new object with one reference for the caller.
#pragma once

#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "pwsdk/db/db_id.h"

namespace grdx {

HRESULT makeLandApplication(IDispatch** out);
HRESULT makeRoadwayApplication(IDispatch** out);
HRESULT makeDocument(IGrdxDocument** out);
HRESULT makeRoadwayDocument(IGrdxRoadwayDocument** out);
HRESULT makeDatabase(PwDbObjectId model, IGrdxDatabase** out);

HRESULT makeStyles(PwDbObjectId model, GrdxStyleKind kind, IGrdxStyles** out);
HRESULT makeStyle(GrdxStyleKind kind, const std::wstring& name, IGrdxStyle** out);
HRESULT makeSettings(PwDbObjectId model, IGrdxSettings** out);
// The name of a style automation hands in: "Standard" for none or for a nameless one.
std::wstring styleNameOf(IGrdxStyle* style);

HRESULT makeSites(PwDbObjectId model, IGrdxSites** out);
HRESULT makeSite(PwDbObjectId site, IGrdxSite** out);

// The alignments of a site, or with the model's id the alignments of no site.
HRESULT makeAlignments(PwDbObjectId owner, IGrdxAlignments** out);
HRESULT makeAlignment(PwDbObjectId alignment, IGrdxAlignment** out);
HRESULT makeEntities(PwDbObjectId alignment, IGrdxAlignmentEntities** out);
HRESULT makeEntity(PwDbObjectId alignment, int entityId, IGrdxAlignmentEntity** out);

HRESULT makeProfiles(PwDbObjectId alignment, IGrdxProfiles** out);
HRESULT makeProfile(PwDbObjectId profile, IGrdxProfile** out);
HRESULT makeProfileViews(PwDbObjectId alignment, IGrdxProfileViews** out);
HRESULT makeProfileView(PwDbObjectId view, IGrdxProfileView** out);
HRESULT makeSampleLineGroups(PwDbObjectId alignment, IGrdxSampleLineGroups** out);

// The automation object of a civil drawing object; E_INVALIDARG for any other object.
HRESULT objectForId(PwDbObjectId id, IDispatch** out);

}  // namespace grdx
