// The shared automation connection with the civil host.
#include "libs/civil/plugin/connection.h"

#include <exception>

#include "grdx/host_application.h"
#include "grdx/site_interfaces.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/cstring.h"
#include "pwsdk/rb_chain.h"
#include "pwsdk/rx_entry.h"

namespace velmlib {
namespace {

// Civil land modules whose presence the connection needs (compared in lower case).
constexpr const wchar_t* kLandModules[] = {L"grdxuiland20.pwx", L"grdxuiland30.pwx", L"grdxuiland40.pwx",
                                           L"grdxuiland.pwx"};

struct Connection {
  int uses = 0;
  int landModuleFlag = 0;
  IPwApplication* host = nullptr;
  IDispatch* landObject = nullptr;
  IGrdxApplication* land = nullptr;
  IGrdxDocument* documentReturned = nullptr;
  IGrdxDocument* document = nullptr;
  IGrdxDatabase* databaseReturned = nullptr;
  IGrdxDatabase* database = nullptr;
};

Connection& state() {
  static Connection c;
  return c;
}

template <typename T>
void drop(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

// Releases everything but the host application, in the order the connection took it apart.
void dropCivil(Connection& c) {
  drop(c.database);
  drop(c.databaseReturned);
  drop(c.document);
  drop(c.documentReturned);
  drop(c.land);
  drop(c.landObject);
}

void dropAll(Connection& c) {
  dropCivil(c);
  drop(c.host);
}

bool landModuleListed() {
  resbuf* apps = pwrxLoadedApps();
  bool found = false;
  for (const resbuf* rb = apps; rb; rb = rb->rbnext) {
    if (rb->restype != RTSTR || !rb->resval.rstring) continue;
    CString name(rb->resval.rstring);
    name.MakeLower();
    for (const wchar_t* module : kLandModules)
      if (name == module) found = true;
  }
  pwutRelRb(apps);
  return found;
}

void handOut(const Connection& c, IGrdxDocument** document, IGrdxDatabase** database) {
  if (document && c.document) *document = c.document;
  if (database && c.database) *database = c.database;
}

int connect(IGrdxDocument** documentOut, IGrdxDatabase** databaseOut) {
  Connection& c = state();
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid))) return 0;
  drop(c.host);
  IUnknown* running = nullptr;
  if (FAILED(GetActiveObject(clsid, nullptr, &running)) || !running) return 0;
  const HRESULT asked = running->QueryInterface(IPwApplication::kIid, reinterpret_cast<void**>(&c.host));
  running->Release();
  if (FAILED(asked) || !c.host) {
    c.host = nullptr;
    return 0;
  }
  c.host->put_Visible(VARIANT_TRUE);
  BSTR progId = SysAllocString(kGrdxLandProgId);
  const HRESULT got = c.host->GetInterfaceObject(progId, &c.landObject);
  SysFreeString(progId);
  if (FAILED(got) || !c.landObject) {
    c.landObject = nullptr;
    drop(c.host);
    return 0;
  }
  if (FAILED(c.landObject->QueryInterface(IGrdxApplication::kIid, reinterpret_cast<void**>(&c.land))) || !c.land) {
    c.land = nullptr;
    drop(c.landObject);
    drop(c.host);
    return 0;
  }
  // A document or database that cannot be had counts like a database without sites.
  bool complete = SUCCEEDED(c.land->get_ActiveDocument(&c.documentReturned)) && c.documentReturned &&
                  SUCCEEDED(c.documentReturned->QueryInterface(IGrdxDocument::kIid, reinterpret_cast<void**>(&c.document))) &&
                  SUCCEEDED(c.document->get_Database(&c.databaseReturned)) && c.databaseReturned &&
                  SUCCEEDED(c.databaseReturned->QueryInterface(IGrdxDatabase::kIid, reinterpret_cast<void**>(&c.database)));
  IGrdxSites* sites = nullptr;
  complete = complete && SUCCEEDED(c.database->get_Sites(&sites)) && sites;
  if (!complete) {
    dropCivil(c);
    return 0;
  }
  sites->Release();
  handOut(c, documentOut, databaseOut);
  c.uses = 1;
  return 1;
}

}  // namespace

IGrdxDocument* cachedDocument() { return state().document; }
IGrdxDatabase* cachedDatabase() { return state().database; }

void CGWX_LIB8App::InitInstance() {
  state().uses = 0;
  state().landModuleFlag = 0;
}

void CGWX_LIB8App::ExitInstance() {
  zarn_gwx_releaseGrdxObject();
  dropAll(state());
  state().uses = 0;
  state().landModuleFlag = 0;
}

CGWX_LIB8App& theApp() {
  static CGWX_LIB8App app;
  return app;
}

}  // namespace velmlib

using velmlib::state;

int zarn_gwx_getGrdxObject(IGrdxDocument** document, IGrdxDatabase** database) {
  try {
    velmlib::Connection& c = state();
    c.landModuleFlag = velmlib::landModuleListed() ? 1 : 0;
    if (c.landModuleFlag != 1) return 0;
    if (c.uses != 0) {
      velmlib::handOut(c, document, database);
      if (!c.document && !c.database) return 0;
      ++c.uses;
      return 1;
    }
    return velmlib::connect(document, database);
  } catch (const std::exception&) {
    return 0;
  }
}

int zarn_gwx_grdxObject(IGrdxDocument** document, IGrdxDatabase** database) {
  const velmlib::Connection& c = state();
  velmlib::handOut(c, document, database);
  return c.document || c.database ? 1 : 0;
}

int zarn_gwx_releaseGrdxObject() {
  velmlib::Connection& c = state();
  if (c.uses == 1) {
    if (!c.database) {
      c.uses = 0;
      return 0;
    }
    velmlib::dropAll(c);
    c.uses = 0;
    return 1;
  }
  if (c.uses > 1) {
    --c.uses;
    return 1;
  }
  return 0;
}

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void*) {
  switch (message) {
    case PwRx::kInitAppMsg:
      velmlib::theApp().InitInstance();
      break;
    case PwRx::kUnloadAppMsg:
      velmlib::theApp().ExitInstance();
      break;
    default:
      break;
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
