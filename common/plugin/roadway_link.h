// The automation chain to the civil roadway application: the running CAD host
// application, the roadway application object it hands out and its interface, the
// active roadway document and its interface. The plug-ins that read corridors hold one
// each; each keeps its own rules for the messages of a failure.
#pragma once

#include "com/comptr.h"
#include "grdx/automation/land_interfaces.h"
#include "host/host_application.h"

class RoadwayLink {
 public:
  // Where taking the chain stopped.
  enum class Step {
    kConnected,
    kNoHost,           // no class id or running object of the host, or it refused its interface
    kEmptyHost,        // the host's interface request succeeded but gave no interface
    kNoRoadway,        // the host gives no roadway application
    kNoDocument,       // the roadway application has no active document
  };

  // Takes the chain afresh (what was held is released first). After a failure nothing
  // is held.
  Step open();
  // Releases the whole chain, the host application last.
  void release();

  bool connected() const { return m_document != nullptr; }
  IGrdxRoadwayApplication* application() const { return m_application; }
  IGrdxRoadwayDocument* document() const { return m_document; }

 private:
  CComPtr<IPwApplication> m_host;
  CComPtr<IDispatch> m_roadwayObject;
  CComPtr<IGrdxRoadwayApplication> m_application;
  CComPtr<IGrdxRoadwayDocument> m_documentObject;
  CComPtr<IGrdxRoadwayDocument> m_document;
};
