/*
 * Keeps one process-wide list of draw callbacks and runs it for a surface through drawSurface,
 * which attach installs as the surface plot hook. Registering and unregistering edit the list
 * whether or not the hook is in place. For each entry, drawSurface builds a new draw target, calls
 * back with it and plots the texts the target collected. The target and the automation text
 * objects it hands out share those texts, so property changes made during the callback show in the
 * plot.
 */
#include "customdraw/custom_draw.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "grdx/model/surface_entity.h"
#include "grdx/automation/terrain_com.h"
#include "pwsdk/database.h"
#include "pwsdk/db/db_text.h"
#include "pwsdk/db/plot_svg.h"

namespace {

// The client pointer is not owned. The client's destructor removes its entries, so none outlives
// the client.
struct Registration {
  GrdxCustomDrawClient* client;
  GrdxCustomDrawCallback callback;
};

// Being local to the function, the list is constructed at first use, so registering from another
// file's static initialiser works.
std::vector<Registration>& registrations() {
  static std::vector<Registration> all;
  return all;
}

// Compares by address and keeps the order of what stays: from A, B, A, removing A leaves B and
// returns 2. An unknown client gives 0.
int removeClient(GrdxCustomDrawClient* client) {
  auto& all = registrations();
  const auto before = all.size();
  std::erase_if(all, [&](const Registration& r) { return r.client == client; });
  return int(before - all.size());
}

class DrawMText : public ComObject<IGrdxDrawMText> {
 public:
  DrawMText(std::shared_ptr<PwDbMText> text, std::wstring surfaceLayer)
      : m_text(std::move(text)), m_surfaceLayer(std::move(surfaceLayer)) {}
  HRESULT put_ColorIndex(LONG colorIndex) override {
    return m_text->setColorIndex(int(colorIndex)) == Pwdb::eOk ? S_OK : E_INVALIDARG;
  }
  HRESULT put_Layer(BSTR layer) override {
    const std::wstring name = layer && *layer ? std::wstring(layer) : m_surfaceLayer;
    return m_text->setLayer(name.c_str()) == Pwdb::eOk ? S_OK : E_INVALIDARG;
  }
  HRESULT put_Height(double height) override {
    return m_text->setTextHeight(height) == Pwdb::eOk ? S_OK : E_INVALIDARG;
  }
  HRESULT put_AttachmentPoint(LONG attachment) override {
    if (attachment < 1 || attachment > 9) return E_INVALIDARG;
    return m_text->setAttachment(PwDbMText::AttachmentPoint(attachment)) == Pwdb::eOk ? S_OK : E_INVALIDARG;
  }

 private:
  // Shared with the draw target, so a callback may keep this object after the target is gone.
  std::shared_ptr<PwDbMText> m_text;
  std::wstring m_surfaceLayer;
};

class DrawTarget : public ComObject<IGrdxDrawTarget> {
 public:
  explicit DrawTarget(std::wstring surfaceLayer) : m_surfaceLayer(std::move(surfaceLayer)) {}
  HRESULT AddMText(double x, double y, double z, double width, BSTR text, IGrdxDrawMText** mtext) override {
    // The output is nulled before the coordinates are tested, so a refused call leaves no stale
    // pointer.
    if (!mtext) return E_POINTER;
    *mtext = nullptr;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(width)) return E_INVALIDARG;
    auto made = std::make_shared<PwDbMText>();
    made->setLocation(PwGePoint3d(x, y, z));
    // A zero or negative width is stored as 0.0; -5 is not an error.
    made->setWidth(width > 0 ? width : 0.0);
    made->setContents(text ? text : L"");
    made->setLayer(m_surfaceLayer.c_str());
    m_texts.push_back(made);
    *mtext = new DrawMText(made, m_surfaceLayer);
    (*mtext)->AddRef();
    return S_OK;
  }
  const std::vector<std::shared_ptr<PwDbMText>>& texts() const { return m_texts; }

 private:
  std::wstring m_surfaceLayer;
  std::vector<std::shared_ptr<PwDbMText>> m_texts;
};

// Falls back to layer "0" when the entity cannot be opened.
std::wstring layerOf(PwDbObjectId id) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) return L"0";
  std::wstring layer = entity->layer().GetString();
  entity->close();
  return layer;
}

bool& attachedFlag() {
  static bool on = false;
  return on;
}

}  // namespace

GrdxCustomDrawClient::GrdxCustomDrawClient(const wchar_t* applicationName)
    : m_name(applicationName ? applicationName : L"") {}

GrdxCustomDrawClient::~GrdxCustomDrawClient() { removeClient(this); }

void customDrawClientCreate(GrdxCustomDrawClient* storage, const wchar_t* applicationName) {
  if (storage) new (storage) GrdxCustomDrawClient(applicationName);
}

// Runs the destructor only; the storage stays the caller's to free.
void customDrawClientDestroy(GrdxCustomDrawClient* client) {
  if (client) client->~GrdxCustomDrawClient();
}

int customDrawRegisterCallback(GrdxCustomDrawClient* client, GrdxCustomDrawCallback callback) {
  if (!client || !callback) return -1;
  // Duplicates are kept: a pair registered twice is called twice per surface.
  registrations().push_back({client, callback});
  return 0;
}

int customDrawUnregisterCallbacks(GrdxCustomDrawClient* client) { return removeClient(client); }

namespace customdraw {

int registeredCallbacks() { return int(registrations().size()); }

void drawSurface(PwDbObjectId surface, PwDbPlotContext& context) {
  if (registrations().empty()) return;
  CComPtr<IGrdxSurface> object;
  if (FAILED(grdx::makeSurface(surface, &object))) return;
  const int viewKind = kCustomDrawPlanView;
  // A copy: a callback may register or unregister while it runs.
  const std::vector<Registration> now = registrations();
  // Each callback's texts are plotted before the next callback runs, whatever the callback
  // returned.
  for (const Registration& r : now) {
    CComPtr<DrawTarget> target;
    target = new DrawTarget(layerOf(surface));
    r.callback(&viewKind, object, target);
    for (const auto& text : target->texts()) pwdbPlotEntity(context, text.get());
  }
}

void attach() {
  grdx::setSurfacePlotHook(drawSurface);
  attachedFlag() = true;
}

void detach() {
  // Clears the hook only if it is still this one, so a hook set later by other code stays.
  if (grdx::surfacePlotHook() == drawSurface) grdx::setSurfacePlotHook(nullptr);
  attachedFlag() = false;
}

bool attached() { return attachedFlag(); }

}  // namespace customdraw
