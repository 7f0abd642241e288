// The running-object table, the ProgID registry and class factories.
//
// A program identifier ("Plotwyn.Application.25") names a class identifier; whoever
// provides the class registers the pair (the installer's part on a real system). A
// running application registers its object under that class identifier in the
// running-object table, which keeps a reference until the registration is revoked;
// GetActiveObject hands out a new reference. Program identifiers compare without regard
// to case.
#pragma once

#include <functional>

#include "com/bstr.h"
#include "com/unknown.h"

constexpr DWORD ACTIVEOBJECT_STRONG = 0;
constexpr DWORD ACTIVEOBJECT_WEAK = 1;
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// One host per process and no threads: initialisation has nothing to do.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

// CO_E_CLASSSTRING when the program identifier is not registered.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// S_OK and a reference the caller releases; MK_E_UNAVAILABLE when nothing of that class runs.
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object);
// The table holds a reference to object until the registration is revoked. One object
// per class: a second registration of a class replaces the first.
HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration);
// E_INVALIDARG for a registration that is not (or no longer) in the table.
HRESULT RevokeActiveObject(DWORD registration, void* reserved);
// Makes an object of a class that has a factory. REGDB_E_CLASSNOTREG otherwise.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

namespace pwcom {

// The class identifier a program identifier is registered with, made from the
// identifier itself so that it is the same in every run.
CLSID classIdFor(LPCOLESTR progId);
// Registers progId for clsid (replacing an earlier registration of the same progId).
HRESULT registerProgId(LPCOLESTR progId, REFCLSID clsid);
void unregisterProgId(LPCOLESTR progId);

// Makes a new object of a class and queries it for iid.
using ClassFactory = std::function<HRESULT(REFIID iid, void** object)>;
void registerClassFactory(REFCLSID clsid, ClassFactory factory);
void unregisterClassFactory(REFCLSID clsid);

}  // namespace pwcom
