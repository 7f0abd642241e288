// The creation data of TIN and TIN volume surfaces: plain value objects that clients
// make with CoCreateInstance under their program identifiers and hand to the surface
// collection.
#include "grdx/model/civil_access.h"
#include "grdx/automation/terrain_com.h"

namespace grdx {
namespace {

// Holds the texts, and for volume surfaces the two surfaces, that a client fills in before a
// surface is created. The objects touch no database and check nothing, so a wrong style or layer
// name is stored like any other. The template carries the five texts shared by both kinds, and the
// volume kind adds its surface references. Clients reach the classes through factories, which
// registerCreationDataClasses must have registered before the first creation by program
// identifier.
template <typename I>
class CreationData : public ComObject<I> {
 public:
  HRESULT get_Name(BSTR* name) override { return giveText(m_name, name); }
  HRESULT put_Name(BSTR name) override { return take(name, &m_name); }
  HRESULT get_Description(BSTR* description) override { return giveText(m_description, description); }
  HRESULT put_Description(BSTR description) override { return take(description, &m_description); }
  HRESULT get_Style(BSTR* style) override { return giveText(m_style, style); }
  HRESULT put_Style(BSTR style) override { return take(style, &m_style); }
  HRESULT get_Layer(BSTR* layer) override { return giveText(m_layer, layer); }
  HRESULT put_Layer(BSTR layer) override { return take(layer, &m_layer); }
  HRESULT get_BaseLayer(BSTR* layer) override { return giveText(m_baseLayer, layer); }
  HRESULT put_BaseLayer(BSTR layer) override { return take(layer, &m_baseLayer); }

 private:
  // Shared by the text setters. It replaces the old text and cannot report a bad value, since
  // there is no check to fail.
  static HRESULT take(BSTR text, std::wstring* to) {
    *to = textOf(text);
    return S_OK;
  }
  std::wstring m_name, m_description, m_style, m_layer, m_baseLayer;
};

class TinCreationData : public CreationData<IGrdxTinCreationData> {};

class TinVolumeCreationData : public CreationData<IGrdxTinVolumeCreationData> {
 public:
  HRESULT get_BaseSurface(IGrdxSurface** surface) override { return give(m_base, surface); }
  HRESULT putref_BaseSurface(IGrdxSurface* surface) override {
    // The smart pointer takes a reference to the new surface and drops the one it held, so the
    // surface outlives the client's own pointer. Null clears it.
    m_base = surface;
    return S_OK;
  }
  HRESULT get_ComparisonSurface(IGrdxSurface** surface) override { return give(m_comparison, surface); }
  HRESULT putref_ComparisonSurface(IGrdxSurface* surface) override {
    m_comparison = surface;
    return S_OK;
  }

 private:
  static HRESULT give(const CComPtr<IGrdxSurface>& held, IGrdxSurface** out) {
    if (!out) return E_POINTER;
    // The caller receives a reference of its own and has to release it. A surface that was not set
    // comes back as null.
    return held.CopyTo(out);
  }
  CComPtr<IGrdxSurface> m_base, m_comparison;
};

template <typename Object, typename I>
pwcom::ClassFactory factoryOf() {
  return [](REFIID iid, void** object) -> HRESULT {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The local pointer keeps the object alive during the query. If the interface is supported the
    // caller's reference remains; if not, the object goes away with the local pointer.
    CComPtr<I> made(new Object);
    return made->QueryInterface(iid, object);
  };
}

}  // namespace

void registerCreationDataClasses() {
  // Later calls do nothing, so callers need not keep track of whether the classes are registered.
  static bool done = false;
  if (done) return;
  done = true;
  // The class id is computed from the program identifier here and again for the factories below.
  // Both must use the same text, or the identifier would lead to a class id that has no factory.
  for (const wchar_t* progId : {kGrdxTinCreationDataProgId, kGrdxTinVolumeCreationDataProgId})
    pwcom::registerProgId(progId, pwcom::classIdFor(progId));
  pwcom::registerClassFactory(pwcom::classIdFor(kGrdxTinCreationDataProgId),
                              factoryOf<TinCreationData, IGrdxTinCreationData>());
  pwcom::registerClassFactory(pwcom::classIdFor(kGrdxTinVolumeCreationDataProgId),
                              factoryOf<TinVolumeCreationData, IGrdxTinVolumeCreationData>());
}

}  // namespace grdx
