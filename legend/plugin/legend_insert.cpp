/*
 * Draws a legend at a picked point and stores the data it was made from. InsertLegend resolves the
 * text style and blocks, measures the descriptions, has layoutLegend place everything, then adds
 * title, symbols, texts and frame to the current space. The name found by freeGroupName ties the
 * result together: it is the tag in the entities' extended data, the group's name and the key of
 * the stored record. Result chains are built back to front with the prepend helpers. No entity is
 * added until the point is picked and a name is free, so earlier returns leave no partial legend.
 */
#include "legend/plugin/legend_insert.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/cxmsg.h"
#include "common/plugin/ensure_layer.h"
#include "legend/core/legend_layout.h"
#include "legend/plugin/messages.h"
#include "pwsdk/ed/ed_input.h"
#include "pwsdk/ed/ut_printf.h"

namespace legend {
namespace {

constexpr int kGroupNumbers = 1000;

// Returns null when no item can be made; `chain` is then unchanged and still the caller's to
// release.
resbuf* prependItem(int code, resbuf* chain) {
  resbuf* item = pwutNewRb(code);
  if (item) item->rbnext = chain;
  return item;
}

// The first free name of title + 000 .. 999 in the group dictionary; nullopt when
// every one is taken or the dictionary does not open.
std::optional<std::wstring> freeGroupName(PwDbDatabase* db, const std::wstring& title) {
  PwDbDictionary* groups = nullptr;
  if (db->getGroupDictionary(groups, PwDb::kForRead) != Pwdb::eOk) return std::nullopt;
  PwDbObjectCloser closer(groups);
  // With "Pipes000" and "Pipes001" taken, the title "Pipes" gives "Pipes002". A gap left by a
  // deleted group is used again.
  for (int i = 0; i < kGroupNumbers; ++i) {
    wchar_t number[8];
    std::swprintf(number, 8, L"%03d", i);
    std::wstring name = title + number;
    if (!groups->has(name.c_str())) return name;
  }
  return std::nullopt;
}

// Accepts a null table or an empty name and answers a null id, which InsertLegend takes as "no
// such style" or "no such block".
PwDbObjectId symbolId(PwDbSymbolTable* table, const std::wstring& name) {
  PwDbObjectId id;
  if (table == nullptr || name.empty() || table->getAt(name.c_str(), id) != Pwdb::eOk) return PwDbObjectId();
  return id;
}

// Extents of a block definition; an empty block counts as a point at its origin.
std::optional<LegendBlockExtents> blockExtents(PwDbObjectId blockId) {
  // nullopt means the definition could not be opened, which is different from a block that is
  // merely empty.
  PwDbBlockTableRecord* block = nullptr;
  if (pwdbOpenObject(block, blockId, PwDb::kForRead) != Pwdb::eOk) return std::nullopt;
  PwDbExtents extents;
  const bool drawn = block->getGeomExtents(extents) == Pwdb::eOk && !extents.isEmpty();
  block->close();
  LegendBlockExtents out;
  if (drawn) {
    const PwGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    out.min = {lo.x, lo.y, lo.z};
    out.max = {hi.x, hi.y, hi.z};
  }
  return out;
}

// Appends an entity to the space, tags it with the group name and closes it.
bool appendTagged(PwDbBlockTableRecord* space, PwDbEntity* entity, const std::wstring& groupName,
                  PwDbObjectIdArray& ids) {
  PwDbObjectId id;
  // Until the append succeeds nothing else owns the entity, so it is deleted here. Afterwards the
  // drawing owns it and it may only be closed.
  if (space->appendPwDbEntity(id, entity) != Pwdb::eOk) {
    delete entity;
    return false;
  }
  ids.append(id);
  setEntityXdata(entity, kLegendApplication, prependStringItem(groupName.c_str(), nullptr), true);
  entity->close();
  return true;
}

// A null style leaves the text with the style it already has.
void setTextLook(PwDbMText& text, PwDbObjectId style, double height) {
  if (!style.isNull()) text.setTextStyle(style);
  text.setTextHeight(height);
}

}  // namespace

// The item holds its own copy of the text, and null is stored as an empty string.
resbuf* prependStringItem(const wchar_t* text, resbuf* chain) {
  resbuf* item = prependItem(1000, chain);
  if (item) item->resval.rstring = pwutNewString(text ? text : L"");
  return item;
}

resbuf* prependInt32Item(std::int32_t value, resbuf* chain) {
  resbuf* item = prependItem(1071, chain);
  if (item) item->resval.rlong = value;
  return item;
}

resbuf* prependRealItem(double value, resbuf* chain) {
  resbuf* item = prependItem(1040, chain);
  if (item) item->resval.rreal = value;
  return item;
}

resbuf* prependHandleItem(const PwDbHandle& handle, resbuf* chain) {
  // Room for 16 characters and the terminator.
  wchar_t text[17] = L"";
  handle.getIntoAsciiBuffer(text, 17);
  resbuf* item = prependItem(1005, chain);
  if (item) item->resval.rstring = pwutNewString(text);
  return item;
}

// Puts the application name (1001) in front of the chain and sets the whole as extended data.
// `keep` says who owns the chain: with true it is released here on every path, with false it stays
// the caller's.
Pwdb::Status setEntityXdata(PwDbObject* object, const wchar_t* application, resbuf* chain, bool keep) {
  pwdbRegApp(application);
  resbuf* head = pwutNewRb(1001);
  if (head == nullptr) {
    if (keep) pwutRelRb(chain);
    return Pwdb::eInvalidInput;
  }
  head->resval.rstring = pwutNewString(application);
  head->rbnext = chain;
  const Pwdb::Status status = object->setXData(head);
  // Releasing the head releases everything linked to it, so a chain the caller still owns is cut
  // off first.
  if (!keep) head->rbnext = nullptr;
  pwutRelRb(head);
  return status;
}

// Stores the chain as a record under `key` in a named dictionary, which is created when missing. A
// record already under that key is replaced, so callers must choose a free one. With `release`
// true the chain is gone after the call, whether it succeeded or not.
bool WriteDictionaryXrecord(const wchar_t* dictionaryName, const wchar_t* key, resbuf* chain, bool release) {
  // A guard object, so that each of the early returns releases the chain. It is declared first and
  // so destroyed last, after the record and dictionaries are finished with.
  struct Release {
    resbuf* chain;
    bool on;
    ~Release() {
      if (on) pwutRelRb(chain);
    }
  } releaseChain{chain, release};
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForWrite) != Pwdb::eOk) return false;
  PwDbObjectCloser closeNamed(named);
  PwDbObject* entry = nullptr;
  PwDbDictionary* dictionary = nullptr;
  if (named->getAt(dictionaryName, entry, PwDb::kForWrite) == Pwdb::eOk) {
    dictionary = PwDbDictionary::cast(entry);
    // An entry of another kind under the name stays as it is.
    if (dictionary == nullptr) {
      entry->close();
      return false;
    }
  } else if (named->has(dictionaryName)) {
    // There but not writable: the records of earlier legends stay untouched.
    return false;
  } else {
    // The dictionary takes ownership only when setAt succeeds; until then the smart pointer
    // deletes the new object on failure. The record below is handled the same way.
    auto made = std::make_unique<PwDbDictionary>();
    if (named->setAt(dictionaryName, made.get()) != Pwdb::eOk) return false;
    dictionary = made.release();
  }
  PwDbObjectCloser closeDictionary(dictionary);
  auto record = std::make_unique<PwDbXrecord>();
  if (record->setFromRbChain(chain) != Pwdb::eOk) return false;
  if (dictionary->setAt(key, record.get()) != Pwdb::eOk) return false;
  record.release()->close();
  return true;
}

// Returns the number of rows placed, or 0 when it gives up early. The row lists of the legend are
// read with one shared index up to rowCount(), so they must all be at least that long.
std::int32_t InsertLegend(const LegendDefinition& legend) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  PwDbBlockTableRecord* space = nullptr;
  if (pwdbOpenObject(space, db->currentSpaceId(), PwDb::kForWrite) != Pwdb::eOk) return 0;
  PwDbObjectCloser closeSpace(space);

  // The legend layer takes colour index 7, which shows black or white by background.
  ensureLayer(legend.legendLayer.c_str(), 7);

  PwDbObjectId styleId;
  {
    PwDbTextStyleTable* styles = nullptr;
    if (db->getTextStyleTable(styles, PwDb::kForRead) == Pwdb::eOk) {
      styleId = symbolId(styles, legend.textStyle);
      styles->close();
    }
  }

  const size_t n = legend.rowCount();
  // A null id marks a row whose block is unknown or does not open; its input then carries no block
  // extents into the layout.
  std::vector<PwDbObjectId> blockIds(n);
  std::vector<LegendRowInput> inputs(n);
  {
    PwDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, PwDb::kForRead) != Pwdb::eOk) return 0;
    for (size_t i = 0; i < n; ++i) blockIds[i] = symbolId(blocks, legend.blockNames[i]);
    blocks->close();
  }
  // Never added to the drawing; it only measures. It has the same style, height and attachment as
  // the row texts drawn later, so the widths agree with them.
  PwDbMText measure;
  setTextLook(measure, styleId, legend.rowTextHeight);
  measure.setAttachment(PwDbMText::kMiddleLeft);
  for (size_t i = 0; i < n; ++i) {
    if (blockIds[i].isNull()) continue;
    inputs[i].block = blockExtents(blockIds[i]);
    if (!inputs[i].block) {
      blockIds[i] = PwDbObjectId();
      continue;
    }
    measure.setContents(legendDescriptionText(legend.descriptions[i]).c_str());
    PwDbExtents extents;
    if (measure.getGeomExtents(extents) == Pwdb::eOk && !extents.isEmpty())
      inputs[i].descriptionWidth = extents.maxPoint().x - extents.minPoint().x;
  }

  double picked[3] = {0, 0, 0};
  // Any answer but a point ends the command, with no entity drawn yet.
  if (pwedGetPoint(nullptr, getMessageText(kMsgInsertionPoint).GetString(), picked) != RTNORM) return 0;
  const LegendLayout layout = layoutLegend(legend, inputs, {picked[0], picked[1], picked[2]});

  const std::optional<std::wstring> groupName = freeGroupName(db, legend.legendTitle);
  if (!groupName) {
    // Reusing a taken name would overwrite another legend's record.
    pwutPrintf(L"%ls\n", fillMessage(getMessageText(kMsgGroupsExhausted), {CString(legend.legendTitle)}).GetString());
    return 0;
  }

  PwDbObjectIdArray ids;
  // Null stands for "no layer given", and the entities then keep their default layer.
  const wchar_t* legendLayer = legend.legendLayer.empty() ? nullptr : legend.legendLayer.c_str();
  auto onLegendLayer = [&](PwDbEntity* entity) {
    if (legendLayer) entity->setLayer(legendLayer);
  };

  auto* title = new PwDbMText();
  title->setLocation(PwGePoint3d(layout.titlePosition.x, layout.titlePosition.y, 0));
  title->setAttachment(PwDbMText::kMiddleCenter);
  title->setContents(legend.legendTitle.c_str());
  setTextLook(*title, styleId, legend.titleHeight);
  onLegendLayer(title);
  appendTagged(space, title, *groupName, ids);

  // row.row is the row's index in the legend, not its position in layout.rows, so the legend's
  // lists and blockIds must be read with it.
  for (const LegendRowPlacement& row : layout.rows) {
    auto* symbol = new PwDbBlockReference(
        PwGePoint3d(row.blockPosition.x, row.blockPosition.y, row.blockPosition.z), blockIds[row.row]);
    // A layer the drawing lacks leaves the reference on the default layer.
    if (!legend.layerNames[row.row].empty()) symbol->setLayer(legend.layerNames[row.row].c_str());
    appendTagged(space, symbol, *groupName, ids);

    auto* text = new PwDbMText();
    text->setLocation(PwGePoint3d(row.textPosition.x, row.textPosition.y, 0));
    text->setAttachment(PwDbMText::kMiddleLeft);
    text->setContents(legendDescriptionText(legend.descriptions[row.row]).c_str());
    setTextLook(*text, styleId, legend.rowTextHeight);
    onLegendLayer(text);
    appendTagged(space, text, *groupName, ids);
  }

  auto* frame = new PwDbPolyline();
  // The bulge of 0.0 makes each side straight, and closing the polyline joins the last corner to
  // the first.
  for (unsigned k = 0; k < layout.frame.size(); ++k)
    frame->addVertexAt(k, PwGePoint2d(layout.frame[k].x, layout.frame[k].y), 0.0, -1.0, -1.0);
  frame->setClosed(true);
  frame->setElevation(0.0);
  onLegendLayer(frame);
  PwDbObjectId frameId;
  // Not done through appendTagged, because the frame's id is needed again for the stored record.
  if (space->appendPwDbEntity(frameId, frame) == Pwdb::eOk) {
    ids.append(frameId);
    setEntityXdata(frame, kLegendApplication, prependStringItem(groupName->c_str(), nullptr), true);
    frame->close();
  } else {
    delete frame;
  }
  // The space is finished with, so it is closed before the group dictionary is opened for writing.
  closeSpace.reset(nullptr);

  PwDbDictionary* groups = nullptr;
  if (db->getGroupDictionary(groups, PwDb::kForWrite) == Pwdb::eOk) {
    PwDbObjectCloser closeGroups(groups);
    auto group = std::make_unique<PwDbGroup>();
    if (groups->setAt(groupName->c_str(), group.get()) == Pwdb::eOk) {
      group->append(ids);
      group.release()->close();
    }
  }

  // Stays a null handle when the frame could not be added; the record is written all the same.
  PwDbHandle handle;
  if (!frameId.isNull()) handle = frameId.handle();
  resbuf* chain = nullptr;
  // Filled from the end, so the record reads forwards: mark, frame handle, snap corner, text
  // style, then block, layer, description and spacing of row 0, row 1 and so on. Two rows give 4 +
  // 2 * 4 = 12 items. Every row of the legend is stored, including those that were not drawn. A
  // reader depends on this order, so a change here has to be matched there.
  for (size_t i = n; i-- > 0;) {
    chain = prependStringItem(legend.spacings[i].c_str(), chain);
    chain = prependStringItem(legend.descriptions[i].c_str(), chain);
    chain = prependStringItem(legend.layerNames[i].c_str(), chain);
    chain = prependStringItem(legend.blockNames[i].c_str(), chain);
  }
  chain = prependStringItem(legend.textStyle.c_str(), chain);
  chain = prependInt32Item(legend.snapCorner, chain);
  chain = prependHandleItem(handle, chain);
  chain = prependRealItem(kLegendRecordMark, chain);
  WriteDictionaryXrecord(kLegendDictionary, groupName->c_str(), chain, true);
  return static_cast<std::int32_t>(layout.rows.size());
}

}  // namespace legend
