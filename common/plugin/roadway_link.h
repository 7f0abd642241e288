// The automation chain to the civil roadway application: the running CAD host
// application, the roadway application object it hands out and its interface, and that
// application's active document with its roadway interface (the corridors). Each
// plug-in that reads corridors holds one and words its own failure messages.
#pragma once

#include "com/comptr.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/automation/land_interfaces.h"

class RoadwayLink {
 public:
  // Where taking the chain stopped.
  enum class Step {
    kConnected,
    kNoHost,           // no class id or running object of the host, or it refused its interface
    kEmptyHost,        // the host's interface request succeeded but gave no interface
    kNoRoadway,        // the host gives no roadway application, or that no active document
  };

  // Takes the chain afresh (what was held is released first). Connected, the roadway
  // application and its document are held and the host's interface is let go; after a
  // failure nothing is held.
  Step open();
  // Releases the document and the application.
  void release();

  IGrdxRoadwayApplication* application() const { return m_application; }
  IGrdxRoadwayDocument* document() const { return m_document; }

 private:
  CComPtr<IGrdxRoadwayApplication> m_application;
  CComPtr<IGrdxRoadwayDocument> m_document;
};
