/*
 * Builds and holds one shared chain of references from the running host application down to the
 * civil database. Connecting takes the links one after the other; the first that fails drops those
 * already taken and shows a message, so after a connect the chain is either complete or empty. The
 * accessors hand out borrowed pointers without adding a reference: they end with the next connect,
 * release or clear, and callers must not release them.
 */
#include "reb/plugin/land_connection.h"

#include "com/com.h"
#include "grdx/host_application.h"
#include "grdx/site_interfaces.h"
#include "mfc/afx_message_box.h"
#include "reb/plugin/message_table.h"

namespace reb {
namespace {

constexpr int kMsgNoHost = 1;
constexpr int kMsgNoLand = 2;

// The seven references, in the order they are taken. The generic objects are held only
// to keep the chain alive; the civil interfaces are what the commands use.
struct LandConnection {
  IPwApplication* host = nullptr;
  IDispatch* landObject = nullptr;
  IGrdxApplication* land = nullptr;
  IGrdxDocument* documentObject = nullptr;
  IGrdxDocument* document = nullptr;
  IGrdxDatabase* databaseObject = nullptr;
  IGrdxDatabase* database = nullptr;
};

LandConnection& connection() {
  static LandConnection c;
  return c;
}

// Setting the pointer to null makes a second drop do nothing, so dropAll works on a complete,
// partly filled or empty chain.
template <typename T>
void drop(T*& reference) {
  if (reference) reference->Release();
  reference = nullptr;
}

// In the order the connection is taken apart: database first, host last.
void dropAll(LandConnection& c) {
  drop(c.database);
  drop(c.databaseObject);
  drop(c.document);
  drop(c.documentObject);
  drop(c.land);
  drop(c.landObject);
  drop(c.host);
}

// The references go before the box opens, so none is held while it waits for the user. The result
// is 0 so that connectLandApplication can return the call directly.
int fail(LandConnection& c, int message) {
  dropAll(c);
  AfxMessageBox(getMessageTableText(message), MB_OK | MB_ICONERROR);
  return 0;
}

// On success the target holds a reference of its own, which drop releases later; the source keeps
// its own. On failure the target is null, so drop has nothing to release.
template <typename T, typename From>
bool query(From* from, T*& to) {
  to = nullptr;
  if (from == nullptr) return false;
  if (FAILED(from->QueryInterface(T::kIid, reinterpret_cast<void**>(&to))) || to == nullptr) {
    to = nullptr;
    return false;
  }
  return true;
}

}  // namespace

int connectLandApplication() {
  LandConnection& c = connection();
  // A repeated connect starts from an empty chain; otherwise the old pointers would be overwritten
  // and their references lost.
  dropAll(c);
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid))) return fail(c, kMsgNoHost);
  IUnknown* running = nullptr;
  if (FAILED(GetActiveObject(clsid, nullptr, &running)) || running == nullptr) return fail(c, kMsgNoHost);
  const bool isHost = query(running, c.host);
  // GetActiveObject handed over a reference, and query took a separate one for c.host. This one is
  // released before the test so that both outcomes give it back.
  running->Release();
  if (!isHost) return fail(c, kMsgNoHost);
  c.host->put_Visible(VARIANT_TRUE);

  BSTR progId = SysAllocString(kGrdxLandProgId);
  const HRESULT asked = c.host->GetInterfaceObject(progId, &c.landObject);
  SysFreeString(progId);
  if (FAILED(asked) || c.landObject == nullptr) {
    // Whatever a failed call left in the pointer is cleared, because fail would otherwise call
    // Release on it.
    c.landObject = nullptr;
    return fail(c, kMsgNoLand);
  }
  if (!query(c.landObject, c.land)) return fail(c, kMsgNoLand);

  // No document, no database or an interface not offered ends like a database that
  // does not answer.
  if (FAILED(c.land->get_ActiveDocument(&c.documentObject)) || c.documentObject == nullptr) {
    c.documentObject = nullptr;
    return fail(c, kMsgNoLand);
  }
  if (!query(c.documentObject, c.document)) return fail(c, kMsgNoLand);
  if (FAILED(c.document->get_Database(&c.databaseObject)) || c.databaseObject == nullptr) {
    c.databaseObject = nullptr;
    return fail(c, kMsgNoLand);
  }
  if (!query(c.databaseObject, c.database)) return fail(c, kMsgNoLand);

  IGrdxSites* sites = nullptr;
  // A trial call: the connection counts only if the database can hand out its sites. The
  // collection itself is not kept.
  if (FAILED(c.database->get_Sites(&sites)) || sites == nullptr) return fail(c, kMsgNoLand);
  sites->Release();
  return 1;
}

int releaseLandApplication() {
  LandConnection& c = connection();
  // The database is the last link taken, so a null here means there was no complete connection.
  // The result tells the two cases apart, and a second release returns 0.
  if (c.database == nullptr) {
    dropAll(c);
    return 0;
  }
  dropAll(c);
  return 1;
}

void clearLandConnection() { dropAll(connection()); }

bool isLandConnected() { return connection().database != nullptr; }
IGrdxApplication* landApplication() { return connection().land; }
IGrdxDocument* civilDocument() { return connection().document; }
IGrdxDatabase* civilDatabase() { return connection().database; }

}  // namespace reb
