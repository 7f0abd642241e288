/*
 * Builds a chain of COM references in which each is obtained from the one before, and drops it
 * again in reverse order. A step that fails releases what the earlier steps took before it reports
 * where the chain stopped.
 */
#include "common/plugin/land_link.h"

#include "com/com.h"
#include "grdx/automation/site_interfaces.h"

LandLink::Step LandLink::open() {
  releaseAll();
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid))) return Step::kNoHost;
  CComPtr<IUnknown> running;
  if (FAILED(GetActiveObject(clsid, nullptr, &running)) || !running || !queryInterface(running.p, m_host)) {
    releaseAll();
    return Step::kNoHost;
  }
  m_host->put_Visible(VARIANT_TRUE);

  BSTR progId = SysAllocString(kGrdxLandProgId);
  const HRESULT asked = m_host->GetInterfaceObject(progId, &m_landObject);
  SysFreeString(progId);
  if (FAILED(asked) || !m_landObject || !queryInterface(m_landObject.p, m_land)) {
    releaseAll();
    return Step::kNoLand;
  }

  // No document, no database or an interface not offered ends like a database that
  // does not answer.
  CComPtr<IGrdxSites> sites;
  // The && chain stops at the first failure, so no pointer is used before it has been checked. The
  // site collection only proves that the database answers; it is let go on return.
  const bool complete = SUCCEEDED(m_land->get_ActiveDocument(&m_documentObject)) && m_documentObject &&
                        queryInterface(m_documentObject.p, m_document) &&
                        SUCCEEDED(m_document->get_Database(&m_databaseObject)) && m_databaseObject &&
                        queryInterface(m_databaseObject.p, m_database) && SUCCEEDED(m_database->get_Sites(&sites)) && sites;
  if (!complete) {
    releaseCivil();
    return Step::kNoDatabase;
  }
  return Step::kConnected;
}

// Runs against the order of open(), so each object goes before the one it came from.
void LandLink::releaseCivil() {
  m_database.Release();
  m_databaseObject.Release();
  m_document.Release();
  m_documentObject.Release();
  m_land.Release();
  m_landObject.Release();
}

void LandLink::releaseAll() {
  releaseCivil();
  m_host.Release();
}
