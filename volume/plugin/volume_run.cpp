#include "volume/plugin/volume_run.h"

#include "com/com.h"
#include "common/plugin/land_link.h"
#include "grdx/automation/civil_applications.h"
#include "mfc/afx_message_box.h"
#include "volume/core/volume_messages.h"

namespace vol {

namespace {

IGrdxDocument* g_document = nullptr;
IGrdxDatabase* g_database = nullptr;

CComPtr<IPwApplication> g_host;
CComPtr<IDispatch> g_roadwayObject;
CComPtr<IGrdxRoadwayApplication> g_roadway;
CComPtr<IGrdxRoadwayDocument> g_roadwayDocument;

}  // namespace

IGrdxDocument* runDocument() { return g_document; }
IGrdxDatabase* runDatabase() { return g_database; }
void setRunObjects(IGrdxDocument* document, IGrdxDatabase* database) {
  g_document = document;
  g_database = database;
}

int connectRoadwayApplication() {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid))) {
    AfxMessageBox(getMessageText(1), MB_OK | MB_ICONERROR);
    return 0;
  }
  g_host.Release();
  CComPtr<IUnknown> running;
  if (FAILED(GetActiveObject(clsid, nullptr, &running)) || !running || !queryInterface(running.p, g_host)) {
    AfxMessageBox(getMessageText(1), MB_OK | MB_ICONERROR);
    return 0;
  }
  g_host->put_Visible(VARIANT_TRUE);
  BSTR progId = SysAllocString(kGrdxRoadwayProgId);
  const HRESULT asked = g_host->GetInterfaceObject(progId, &g_roadwayObject);
  SysFreeString(progId);
  if (FAILED(asked) || !g_roadwayObject || !queryInterface(g_roadwayObject.p, g_roadway) ||
      FAILED(g_roadway->get_ActiveDocument(&g_roadwayDocument)) || !g_roadwayDocument) {
    g_roadwayDocument.Release();
    g_roadway.Release();
    g_roadwayObject.Release();
    g_host.Release();
    AfxMessageBox(getMessageText(2), MB_OK | MB_ICONERROR);
    return 0;
  }
  return 1;
}

int releaseRoadwayApplication() {
  if (!g_roadwayDocument) return 0;
  g_roadwayDocument.Release();
  g_roadway.Release();
  g_roadwayObject.Release();
  return 1;
}

CComPtr<IGrdxCorridors> roadwayCorridors() {
  CComPtr<IGrdxCorridors> corridors;
  if (g_roadwayDocument) g_roadwayDocument->get_Corridors(&corridors);
  return corridors;
}

}  // namespace vol
