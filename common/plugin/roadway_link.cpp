/*
 * Connects to a CAD host that is already running and goes from it to the roadway application and
 * its active document, each object being asked for the next. Failures past the host end in
 * release(), and connected() looks at the last link, so it cannot report half a chain.
 */
#include "common/plugin/roadway_link.h"

#include "com/com.h"
#include "common/plugin/land_link.h"
#include "grdx/automation/civil_applications.h"

RoadwayLink::Step RoadwayLink::open() {
  release();
  CLSID clsid{};
  CComPtr<IUnknown> running;
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid)) || FAILED(GetActiveObject(clsid, nullptr, &running)) ||
      !running)
    return Step::kNoHost;
  IPwApplication* raw = nullptr;
  if (FAILED(running->QueryInterface(IPwApplication::kIid, reinterpret_cast<void**>(&raw)))) return Step::kNoHost;
  if (raw == nullptr) return Step::kEmptyHost;
  // Attach takes over the reference that QueryInterface has already counted; an assignment would
  // count a second one.
  m_host.Attach(raw);
  m_host->put_Visible(VARIANT_TRUE);

  BSTR progId = SysAllocString(kGrdxRoadwayProgId);
  const HRESULT asked = m_host->GetInterfaceObject(progId, &m_roadwayObject);
  SysFreeString(progId);
  if (FAILED(asked) || !m_roadwayObject || !queryInterface(m_roadwayObject.p, m_application)) {
    release();
    return Step::kNoRoadway;
  }
  if (FAILED(m_application->get_ActiveDocument(&m_documentObject)) || !m_documentObject ||
      !queryInterface(m_documentObject.p, m_document)) {
    release();
    return Step::kNoDocument;
  }
  return Step::kConnected;
}

void RoadwayLink::release() {
  m_document.Release();
  m_documentObject.Release();
  m_application.Release();
  m_roadwayObject.Release();
  m_host.Release();
}
