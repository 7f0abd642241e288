// Style collections and creation settings.
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/model_object.h"
#include "grdx/model/refusal.h"

namespace grdx {
namespace {

// Gives automation clients the style lists and default texts kept on the model object. A style
// here is no database object but a name in the list of its kind, so a Style carries copies of both
// and answers without opening anything. Styles reads or extends the list on each call, and
// Settings reads and writes defaults by number. styleNameOf goes the other way and turns a style
// pointer from a client back into a name.
class Style : public ComObject<IGrdxStyle> {
 public:
  Style(GrdxStyleKind kind, std::wstring name) : m_kind(kind), m_name(std::move(name)) {}
  HRESULT get_Name(BSTR* name) override { return giveText(m_name, name); }
  HRESULT get_Kind(GrdxStyleKind* kind) override {
    if (!kind) return E_POINTER;
    *kind = m_kind;
    return S_OK;
  }

 private:
  GrdxStyleKind m_kind;
  std::wstring m_name;
};

class Styles : public ComObject<IGrdxStyles> {
 public:
  Styles(PwDbObjectId model, GrdxStyleKind kind) : m_model(model), m_kind(kind) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readObject<GrdxDbModel>(m_model, [&](GrdxDbModel& m) {
      *count = static_cast<LONG>(m.styles(m_kind).size());
      return S_OK;
    });
  }
  HRESULT Item(VARIANT index, IGrdxStyle** style) override {
    if (!style) return E_POINTER;
    *style = nullptr;
    CollectionIndex at;
    if (!readIndex(index, &at)) return E_INVALIDARG;
    // The list belongs to the model and is used only while it is open, so the name is copied out
    // and the style object made afterwards.
    std::wstring name;
    const HRESULT hr = readObject<GrdxDbModel>(m_model, [&](GrdxDbModel& m) {
      const auto& list = m.styles(m_kind);
      if (at.byName) {
        // The comparison is exact, case included: "standard" does not find "Standard".
        for (const auto& s : list)
          if (s == at.name) {
            name = s;
            return S_OK;
          }
        return E_INVALIDARG;
      }
      // In a list of 2 styles, positions 0 and 1 pass; 2 and -1 give E_INVALIDARG.
      if (at.position < 0 || static_cast<size_t>(at.position) >= list.size()) return E_INVALIDARG;
      name = list[static_cast<size_t>(at.position)];
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    return makeStyle(m_kind, name, style);
  }
  HRESULT Add(BSTR name, IGrdxStyle** style) override {
    if (style) *style = nullptr;
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    if (refusedNow("AddStyle")) return E_FAIL;
    const HRESULT hr = writeObject<GrdxDbModel>(m_model, [&](GrdxDbModel& m) {
      // Whatever addStyle's reason for declining, the caller sees E_INVALIDARG. E_FAIL from this
      // method can thus mean a refusal.
      return m.addStyle(m_kind, text) == Pwdb::eOk ? S_OK : E_INVALIDARG;
    });
    // A null out pointer is allowed; the style is added and not returned.
    if (FAILED(hr) || !style) return hr;
    return makeStyle(m_kind, text, style);
  }

 private:
  PwDbObjectId m_model;
  GrdxStyleKind m_kind;
};

class Settings : public ComObject<IGrdxSettings> {
 public:
  explicit Settings(PwDbObjectId model) : m_model(model) {}
  HRESULT GetDefault(GrdxDefault which, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    // A client can pass any integer as the enumeration, so the range is checked before the model
    // is asked. The highest value accepted is kGrdxDefaultCount - 1.
    if (which < 0 || which >= kGrdxDefaultCount) return E_INVALIDARG;
    return readObject<GrdxDbModel>(m_model, [&](GrdxDbModel& m) { return giveText(m.defaultValue(which), value); });
  }
  HRESULT SetDefault(GrdxDefault which, BSTR value) override {
    if (which < 0 || which >= kGrdxDefaultCount) return E_INVALIDARG;
    // The text goes to the model as it is; whether it names an existing layer or style is not
    // tested here.
    return writeObject<GrdxDbModel>(m_model, [&](GrdxDbModel& m) {
      return m.setDefault(which, textOf(value)) == Pwdb::eOk ? S_OK : E_FAIL;
    });
  }

 private:
  PwDbObjectId m_model;
};

}  // namespace

std::wstring styleNameOf(IGrdxStyle* style) {
  // A null style, a failing get_Name and an empty name all end in the standard style, so callers
  // get a usable name without handling errors.
  if (!style) return GrdxDbModel::kStandardStyle;
  CComBSTR name;
  if (FAILED(style->get_Name(&name)) || name.IsEmpty()) return GrdxDbModel::kStandardStyle;
  return name.str();
}

HRESULT makeStyles(PwDbObjectId model, GrdxStyleKind kind, IGrdxStyles** out) {
  return handOut<IGrdxStyles>(new Styles(model, kind), out);
}
// The name is not looked up. Item and Add call this only with a name that the model's list holds.
HRESULT makeStyle(GrdxStyleKind kind, const std::wstring& name, IGrdxStyle** out) {
  return handOut<IGrdxStyle>(new Style(kind, name), out);
}
HRESULT makeSettings(PwDbObjectId model, IGrdxSettings** out) { return handOut<IGrdxSettings>(new Settings(model), out); }

}  // namespace grdx
