// Run-time classes: every database object knows its class, and a class knows its
// name, its parent, its DXF name (the record type a drawing file stores) and how to
// make an empty object of itself.
//
// Built-in classes are declared with PWRX_DECLARE_MEMBERS in the class body and
// defined with PWRX_DEFINE_MEMBERS in one source file. An extension registers its own
// classes at load with newPwRxClass and keeps the returned pointer for isA(); it may
// remove them with deletePwRxClass when it unloads. While a class is not registered,
// objects of its DXF name are kept in the drawing as proxies and saved unchanged;
// registering the class turns those proxies back into live objects, and deleting it
// turns live objects of the class into proxies.
#pragma once

#include <string>

class PwRxClass;
class PwRxObject;

using PwRxPseudoConstructor = PwRxObject* (*)();

class PwRxObject {
 public:
  virtual ~PwRxObject() = default;
  static PwRxClass* desc();
  static PwRxObject* cast(const PwRxObject* object) { return const_cast<PwRxObject*>(object); }
  virtual PwRxClass* isA() const;
  bool isKindOf(const PwRxClass* cls) const;
};

class PwRxClass {
 public:
  PwRxClass(const wchar_t* name, PwRxClass* parent, PwRxPseudoConstructor constructor,
            const wchar_t* dxfName, const wchar_t* appName, int dwgVersion = 0,
            int maintenanceVersion = 0, int proxyFlags = 0, bool builtIn = true);

  const wchar_t* name() const { return m_name.c_str(); }
  const wchar_t* dxfName() const { return m_dxfName.c_str(); }
  const wchar_t* appName() const { return m_appName.c_str(); }
  PwRxClass* myParent() const { return m_parent; }
  int proxyFlags() const { return m_proxyFlags; }
  int dwgVersion() const { return m_dwgVersion; }
  int maintenanceVersion() const { return m_maintenanceVersion; }
  // Built-in classes are the host's own; others were registered by an extension.
  bool isBuiltIn() const { return m_builtIn; }
  bool isDerivedFrom(const PwRxClass* other) const;
  // A new empty object of the class; null when the class has no constructor.
  PwRxObject* create() const { return m_constructor ? m_constructor() : nullptr; }
  void* userData() const { return m_userData; }
  void setUserData(void* data) { m_userData = data; }

 private:
  std::wstring m_name;
  PwRxClass* m_parent;
  PwRxPseudoConstructor m_constructor;
  std::wstring m_dxfName;
  std::wstring m_appName;
  int m_dwgVersion;
  int m_maintenanceVersion;
  int m_proxyFlags;
  bool m_builtIn;
  void* m_userData = nullptr;
};

// Registers an extension's class. The parent is named by class name ("PwDbObject",
// "PwDbEntity", or an earlier registered class). When a class of that name exists
// already, that class is returned unchanged (the caller can compare). Returns null
// when the parent is unknown or a name is empty.
PwRxClass* newPwRxClass(const wchar_t* className, const wchar_t* parentClassName,
                        int dwgVersion, int maintenanceVersion, int proxyFlags,
                        PwRxPseudoConstructor constructor, const wchar_t* dxfName,
                        const wchar_t* appName, void* userData = nullptr);
// Removes an extension's class: live objects of it become proxies; the class object is
// destroyed. Built-in classes are never removed. False when the class is not registered.
bool deletePwRxClass(PwRxClass* cls);
// Looks a class up by class name, or by DXF name; null when none.
PwRxClass* pwrxFindClass(const wchar_t* className);
PwRxClass* pwrxFindClassByDxfName(const wchar_t* dxfName);

#define PWRX_DECLARE_MEMBERS(CLASS_NAME)                                          \
 public:                                                                          \
  static PwRxClass* desc();                                                       \
  static CLASS_NAME* cast(const PwRxObject* object) {                             \
    return object && object->isKindOf(CLASS_NAME::desc())                         \
               ? static_cast<CLASS_NAME*>(const_cast<PwRxObject*>(object))        \
               : nullptr;                                                         \
  }                                                                               \
  PwRxClass* isA() const override { return CLASS_NAME::desc(); }

// Built-in class definition; DXF_NAME may be empty for abstract classes.
#define PWRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_NAME, DXF_NAME, CONSTRUCTOR)       \
  PwRxClass* CLASS_NAME::desc() {                                                 \
    static PwRxClass cls(L## #CLASS_NAME, PARENT_NAME::desc(), CONSTRUCTOR, DXF_NAME, \
                         L"", 0, 0, 0, true);                                     \
    return &cls;                                                                  \
  }
