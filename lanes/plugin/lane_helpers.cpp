/*
 * Wraps the drawing database, the civil automation interfaces and the roadway application in small
 * calls for the rest of the plug-in. Failures come back as -1, false, an empty result or a null
 * id, and only the roadway connect reports to the user. The roadway link is one shared object, so
 * roadwayDocument depends on an earlier connectRoadwayApplication. Polylines and lines both end in
 * appendInColour; alignmentFromHandle only resolves the handle and leaves the rest to
 * alignmentFromId.
 */
#include "lanes/plugin/lane_helpers.h"

#include <cmath>
#include <memory>

#include "common/plugin/model_space.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/database.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/roadway_link.h"
#include "lanes/plugin/messages.h"
#include "mfc/afx_message_box.h"
#include "text/encoding.h"

namespace lanes {
namespace {

constexpr double kSpeedStationTolerance = 0.001;  // m
constexpr int kMissingLayerColor = 4;

PwDbDatabase* workingDrawing() { return pwdbHostApplicationServices()->workingDatabase(); }

constexpr int kMsgNoRoadway = 5001;

}  // namespace

// Any failing step gives -1, so a caller cannot tell an alignment without speeds from a failed
// automation call.
double getDesignSpeed(IGrdxAlignment* alignment) {
  CComPtr<IGrdxDesignSpeeds> speeds;
  LONG count = 0;
  if (alignment == nullptr || FAILED(alignment->get_DesignSpeeds(&speeds)) || !speeds ||
      FAILED(speeds->get_Count(&count)) || count < 1)
    return -1;
  CComPtr<IGrdxDesignSpeed> first;
  double value = -1;
  if (FAILED(speeds->Item(0, &first)) || !first || FAILED(first->get_Value(&value))) return -1;
  return value;
}

void setAlignmentDesignSpeed(IGrdxAlignment* alignment, double speed) {
  double reference = 0;
  CComPtr<IGrdxDesignSpeeds> speeds;
  LONG count = 0;
  if (alignment == nullptr || FAILED(alignment->get_ReferencePointStation(&reference)) ||
      FAILED(alignment->get_DesignSpeeds(&speeds)) || !speeds || FAILED(speeds->get_Count(&count)))
    return;
  // A single existing speed is replaced only near the reference station: with the reference at
  // 100.0, one at 100.0005 is replaced and one at 100.002 ends the call. Two or more speeds are
  // left as they are.
  if (count == 1) {
    CComPtr<IGrdxDesignSpeed> only;
    double at = 0;
    if (FAILED(speeds->Item(0, &only)) || !only || FAILED(only->get_Station(&at)) ||
        std::fabs(at - reference) > kSpeedStationTolerance)
      return;
  } else if (count != 0) {
    return;
  }
  CComPtr<IGrdxDesignSpeed> added;
  // The new speed is added before anything is removed, so a failed Add leaves the existing one in
  // place.
  if (FAILED(speeds->Add(reference, &added)) || !added) return;
  added->put_Value(speed);
  if (count == 1) speeds->Remove(CComVariant(0));
}

namespace {

RoadwayLink& roadway() {
  // Made on the first call and then kept, so connect, release and roadwayDocument all work on the
  // same link.
  static RoadwayLink link;
  return link;
}

// A new entity on its layer (made with colour 4 when missing) and, below 255, in its
// colour, appended to model space.
PwDbObjectId appendInColour(std::unique_ptr<PwDbEntity> entity, const wchar_t* layer, int colorIndex) {
  // Index 254 is the highest that is set; from 255 up the entity keeps the colour it was
  // constructed with.
  if (colorIndex < 255) entity->setColorIndex(colorIndex);
  PwDbObjectId id;
  if (!appendOnLayer(id, entity, layer, kMissingLayerColor)) return {};
  return id;
}

}  // namespace

int connectRoadwayApplication() {
  const RoadwayLink::Step step = roadway().open();
  if (step == RoadwayLink::Step::kConnected) return 1;
  const wchar_t* suffix = step == RoadwayLink::Step::kNoHost      ? L" (3)"
                         : step == RoadwayLink::Step::kEmptyHost ? L" (2)"
                                                                 : L" (1)";
  AfxMessageBox(getMessageText(kMsgNoRoadway) + suffix, MB_OK | MB_ICONERROR);
  return 0;
}

int releaseRoadwayApplication() {
  const bool held = roadway().document() != nullptr;
  roadway().release();
  return held ? 1 : 0;
}

IGrdxRoadwayDocument* roadwayDocument() { return roadway().document(); }

PwDbObjectId createPolyline(const std::vector<PwGePoint3d>& points, const wchar_t* layer, int colorIndex,
                            const std::vector<double>* bulges) {
  auto polyline = std::make_unique<PwDbPolyline>(static_cast<unsigned int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    // Bulges may be fewer than the points: with three points and two bulges the third vertex gets
    // 0.
    const double bulge = bulges && i < bulges->size() ? (*bulges)[i] : 0.0;
    polyline->addVertexAt(static_cast<unsigned int>(i), PwGePoint2d(points[i].x, points[i].y), bulge, -1, -1);
  }
  return appendInColour(std::move(polyline), layer, colorIndex);
}

PwDbObjectId createLine(const PwGePoint3d& start, const PwGePoint3d& end, const wchar_t* layer, int colorIndex) {
  return appendInColour(std::make_unique<PwDbLine>(start, end), layer, colorIndex);
}

int toWideLine(wchar_t* wide, const char* narrow) {
  const std::wstring text = AnsiToWide(narrow ? narrow : "");
  // copy writes no terminator, so it is added by hand; "abc" fills four elements and returns 3. A
  // null input counts as empty text and still writes the terminator.
  text.copy(wide, text.size());
  wide[text.size()] = L'\0';
  return int(text.size());
}

bool removeDictionaryEntry(const CString& dictionary, const wchar_t* key) {
  PwDbDatabase* db = workingDrawing();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || pwdbOpenObject(named, db->namedObjectsDictionaryId(), PwDb::kForWrite) != Pwdb::eOk)
    return false;
  PwDbObjectId target;
  bool erased = false;
  // Without a key the dictionary itself is taken out of the named objects. remove only detaches
  // the name and hands back the id, so the object is then opened and erased separately.
  if (key == nullptr) {
    if (named->remove(dictionary.GetString(), target) == Pwdb::eOk) {
      PwDbObject* object = nullptr;
      if (pwdbOpenObject(object, target, PwDb::kForWrite) == Pwdb::eOk) {
        erased = object->erase() == Pwdb::eOk;
        object->close();
      }
    }
    named->close();
    return erased;
  }
  PwDbObjectId dictId;
  const bool found = named->getAt(dictionary.GetString(), dictId) == Pwdb::eOk;
  named->close();
  PwDbDictionary* dict = nullptr;
  if (!found || pwdbOpenObject(dict, dictId, PwDb::kForWrite) != Pwdb::eOk) return false;
  if (dict->remove(key, target) == Pwdb::eOk) {
    PwDbObject* object = nullptr;
    if (pwdbOpenObject(object, target, PwDb::kForWrite) == Pwdb::eOk) {
      erased = object->erase() == Pwdb::eOk;
      object->close();
    }
  }
  dict->close();
  return erased;
}

int listDictionaryKeys(const wchar_t* prefix, CStringArray& keys) {
  PwDbDatabase* db = workingDrawing();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || pwdbOpenObject(named, db->namedObjectsDictionaryId(), PwDb::kForRead) != Pwdb::eOk)
    return int(keys.GetSize());
  const CString start(prefix);
  std::unique_ptr<PwDbDictionaryIterator> it(named->newIterator());
  for (; it && !it->done(); it->next()) {
    const CString name(it->name());
    // With the prefix "AB" an entry "ABC1" adds "C1", and an entry named just "AB" adds an empty
    // string.
    if (name.Left(start.GetLength()) == start) keys.Add(name.Mid(start.GetLength()));
  }
  named->close();
  return int(keys.GetSize());
}

int listLayers(const wchar_t* prefix, CStringArray* names) {
  CStringArray all;
  reb::listLayerNames(&all);
  // A null prefix becomes empty text, which every layer name begins with, so all layers are
  // counted.
  const CString start(prefix ? prefix : L"");
  int count = 0;
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    if (all[i].Left(start.GetLength()) != start) continue;
    if (names) names->Add(all[i]);
    ++count;
  }
  return count;
}

CComPtr<IGrdxAlignment> alignmentFromId(PwDbObjectId id) {
  IGrdxDocument* document = nullptr;
  if (id.isNull() || !zarn_gwx_grdxObject(&document, nullptr) || document == nullptr) return {};
  CComPtr<IDispatch> object;
  if (FAILED(document->ObjectIdToObject(id.asOldId(), &object)) || !object) return {};
  CComPtr<IGrdxAlignment> alignment;
  // The result needs no check: for an object that is no alignment the pointer stays null, which is
  // the answer for that case.
  object->QueryInterface(uuidOf<IGrdxAlignment>(), reinterpret_cast<void**>(&alignment));
  return alignment;
}

CComPtr<IGrdxAlignment> alignmentFromHandle(const CString& handle) {
  PwDbDatabase* db = workingDrawing();
  PwDbObjectId id;
  if (db == nullptr || handle.IsEmpty() ||
      db->getPwDbObjectId(id, false, PwDbHandle(handle.GetString())) != Pwdb::eOk)
    return {};
  return alignmentFromId(id);
}

PwDbObjectId alignmentObjectId(IGrdxAlignment* alignment) {
  LONGLONG raw = 0;
  if (alignment == nullptr || FAILED(alignment->get_ObjectId(&raw))) return {};
  PwDbObjectId id;
  id.setFromOldId(raw);
  return id;
}

NamedAlignment findAlignmentByHandleOrName(const CString& text) {
  NamedAlignment found;
  PwDbDatabase* db = workingDrawing();
  PwDbObjectId id;
  PwDbObject* object = nullptr;
  // The handle is tried first, so a name that also reads as hexadecimal, such as "A1", is taken as
  // a handle when an alignment has it. Any other object under that handle falls through to the
  // name search.
  if (db && db->getPwDbObjectId(id, false, PwDbHandle(text.GetString())) == Pwdb::eOk &&
      pwdbOpenObject(object, id, PwDb::kForRead) == Pwdb::eOk) {
    const bool alignment = std::wstring(object->isA()->dxfName()) == L"GRDX_ALIGNMENT";
    object->close();
    if (alignment) {
      found.handle = handleText(id);
      return found;
    }
  }
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return found;
  CPtrArray sites;
  zarn_gwx_getsites(&sites);
  CString handle;
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    const auto* site = static_cast<const tsite*>(sites[s]);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a)
      if (site->alignments[a]->name == text) {
        ++found.sameName;
        // The handle is copied out because the site list is released before the result is filled.
        handle = site->alignments[a]->handle;
      }
  }
  zarn_gwx_relsites(&sites);
  zarn_gwx_releaseGrdxObject();
  // Two alignments of the same name give sameName 2 and an empty handle, so an ambiguous name does
  // not resolve to the last match.
  if (found.sameName == 1) found.handle = handle;
  return found;
}

CString handleText(PwDbObjectId id) {
  PwDbObject* object = nullptr;
  if (id.isNull() || pwdbOpenObject(object, id, PwDb::kForRead, true) != Pwdb::eOk) return CString();
  const CString text(object->handle().text().c_str());
  object->close();
  return text;
}

}  // namespace lanes
