// The shared automation connection with the civil host.
#include "common/plugin/export_guard.h"
#include "libs/civil/plugin/connection.h"


#include "common/plugin/land_link.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/cstring.h"
#include "pwsdk/db/rb_chain.h"
#include "pwsdk/ed/rx_entry.h"

namespace velmlib {
namespace {

// Civil land modules whose presence the connection needs (compared in lower case).
constexpr const wchar_t* kLandModules[] = {L"grdxuiland20.pwx", L"grdxuiland30.pwx", L"grdxuiland40.pwx",
                                           L"grdxuiland.pwx"};

struct Connection {
  int uses = 0;
  int landModuleFlag = 0;
  LandLink link;
};

// Never destroyed: the library's unload releases the chain while the host still runs;
// the run time's exit comes after the host's objects are gone.
Connection& state() {
  static auto* c = new Connection;
  return *c;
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
  if (document && c.link.document()) *document = c.link.document();
  if (database && c.link.database()) *database = c.link.database();
}

// A failure at the document or database keeps the host application for the next try.
int connect(IGrdxDocument** documentOut, IGrdxDatabase** databaseOut) {
  Connection& c = state();
  if (c.link.open() != LandLink::Step::kConnected) return 0;
  handOut(c, documentOut, databaseOut);
  c.uses = 1;
  return 1;
}

}  // namespace

IGrdxDocument* cachedDocument() { return state().link.document(); }
IGrdxDatabase* cachedDatabase() { return state().link.database(); }

void CGWX_LIB8App::InitInstance() {
  state().uses = 0;
  state().landModuleFlag = 0;
}

void CGWX_LIB8App::ExitInstance() {
  zarn_gwx_releaseGrdxObject();
  state().link.releaseAll();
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
  return guardExport(0, [&] {
    velmlib::Connection& c = state();
    c.landModuleFlag = velmlib::landModuleListed() ? 1 : 0;
    if (c.landModuleFlag != 1) return 0;
    if (c.uses != 0) {
      velmlib::handOut(c, document, database);
      if (!c.link.document() && !c.link.database()) return 0;
      ++c.uses;
      return 1;
    }
    return velmlib::connect(document, database);
  });
}

int zarn_gwx_grdxObject(IGrdxDocument** document, IGrdxDatabase** database) {
  const velmlib::Connection& c = state();
  velmlib::handOut(c, document, database);
  return c.link.document() || c.link.database() ? 1 : 0;
}

int zarn_gwx_releaseGrdxObject() {
  velmlib::Connection& c = state();
  if (c.uses == 1) {
    if (!c.link.database()) {
      c.uses = 0;
      return 0;
    }
    c.link.releaseAll();
    c.uses = 0;
    return 1;
  }
  if (c.uses > 1) {
    --c.uses;
    return 1;
  }
  return 0;
}
