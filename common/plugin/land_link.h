// The automation chain to the civil land application: the running CAD host
// application, the land application object it hands out and its application interface,
// the active document and its civil interface, the document's database and its civil
// interface. GWX_VELMLIB's shared connection and GWX_REB's own connection both hold
// one; each keeps its own rules for counting, messages and what a failure leaves.
#pragma once

#include "com/comptr.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/automation/land_interfaces.h"

// The interface T of an object, held in to; false (and nothing held) when the object
// is missing or does not offer it.
template <typename T, typename From>
bool queryInterface(From* from, CComPtr<T>& to) {
  to.Release();
  if (from == nullptr) return false;
  T* found = nullptr;
  if (FAILED(from->QueryInterface(T::kIid, reinterpret_cast<void**>(&found))) || found == nullptr) return false;
  to.Attach(found);
  return true;
}

class LandLink {
 public:
  // Where taking the chain stopped.
  enum class Step {
    kConnected,
    kNoHost,      // the host application is not running or not reachable
    kNoLand,      // the host gives no land application
    kNoDatabase,  // no document, no database, or a database without a site collection
  };

  // Takes the chain afresh (what was held is released first). After kNoHost and kNoLand
  // nothing is held; after kNoDatabase the host application stays held.
  Step open();
  // Releases the chain from the database back to the land application; the host
  // application stays.
  void releaseCivil();
  // Releases the whole chain, the host application last.
  void releaseAll();

  bool hasHost() const { return m_host != nullptr; }
  IGrdxApplication* land() const { return m_land; }
  IGrdxDocument* document() const { return m_document; }
  IGrdxDatabase* database() const { return m_database; }

 private:
  CComPtr<IPwApplication> m_host;
  CComPtr<IDispatch> m_landObject;
  CComPtr<IGrdxApplication> m_land;
  CComPtr<IGrdxDocument> m_documentObject;
  CComPtr<IGrdxDocument> m_document;
  CComPtr<IGrdxDatabase> m_databaseObject;
  CComPtr<IGrdxDatabase> m_database;
};
