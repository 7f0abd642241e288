#include "common/plugin/roadway_link.h"

#include "com/com.h"
#include "common/plugin/land_link.h"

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
  CComPtr<IPwApplication> host;
  host.Attach(raw);
  host->put_Visible(VARIANT_TRUE);

  CComPtr<IDispatch> object;
  BSTR progId = SysAllocString(kGrdxRoadwayProgId);
  const HRESULT asked = host->GetInterfaceObject(progId, &object);
  SysFreeString(progId);
  CComPtr<IGrdxRoadwayDocument> documentObject;
  if (FAILED(asked) || !object || !queryInterface(object.p, m_application) ||
      FAILED(m_application->get_ActiveDocument(&documentObject)) || !documentObject ||
      !queryInterface(documentObject.p, m_document)) {
    release();
    return Step::kNoRoadway;
  }
  return Step::kConnected;
}

void RoadwayLink::release() {
  m_document.Release();
  m_application.Release();
}
