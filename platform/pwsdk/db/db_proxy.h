// Proxies: objects and entities of classes this host does not know (or whose extension
// is not loaded), and objects whose own reader refused their data as damaged. They keep
// the groups they were read with and write them back unchanged; a proxy entity also
// knows its layer and colour.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db/db_entity.h"

class PwDbProxyObject : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbProxyObject)

 public:
  PwDbProxyObject();
  // The record type the object was read as ("GRDX_ALIGNMENT").
  const std::wstring& originalDxfName() const { return m_dxfName; }
  const std::wstring& originalClassName() const { return m_className; }
  const std::vector<PwRbItem>& data() const { return m_data; }
  // True when the object's class is registered but refused its data: kept as found.
  bool isDamaged() const { return m_damaged; }

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  friend class PwDbProxyAccess;
  std::wstring m_dxfName;
  std::wstring m_className;
  std::vector<PwRbItem> m_data;
  bool m_damaged = false;
};

class PwDbProxyEntity : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbProxyEntity)

 public:
  PwDbProxyEntity();
  const std::wstring& originalDxfName() const { return m_dxfName; }
  const std::wstring& originalClassName() const { return m_className; }
  const std::vector<PwRbItem>& data() const { return m_data; }
  // True when the entity's class is registered but refused its data: kept as found.
  bool isDamaged() const { return m_damaged; }
  // Draws nothing, whatever changes elsewhere.
  bool plotsOwnDataOnly() const override { return true; }

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  friend class PwDbProxyAccess;
  std::wstring m_dxfName;
  std::wstring m_className;
  std::vector<PwRbItem> m_data;  // the groups after the entity's own
  bool m_damaged = false;
};

// The record type (DXF name) of an object kept as found because its data is damaged;
// empty for any other object.
std::wstring pwdbDamagedTypeName(const PwDbObject* object);
