// The edge reactor: one shared persistent reactor object per drawing, kept under
// VELM_EXTENSION / GWX_HATCHPOLY_NOTIFIER and attached to every edge of a hatch (and to
// the holder polyline of a four-point hatch). A modified edge makes its hatches again;
// an erased one is taken out of their records, and a hatch left without an edge on a
// side is erased with its record.
#pragma once

#include "mfc/cstring.h"

namespace hatchpoly {

// Off while the plug-in's own notifications and attachments run, and while unloaded.
extern bool g_reactorGuard;

bool registerHatchPolyReactorClass();
void removeHatchPolyReactorClass();
bool attachHatchPolyReactorByHandle(const CString& handle);
// Every hatch whose record lists the edge is made again without a dialog.
void regenerateHatchPolys(const CString& handle);
// After an edge was erased: regenerates, then takes the edge out of every record.
void dropErasedEdge(const CString& handle);

}  // namespace hatchpoly
