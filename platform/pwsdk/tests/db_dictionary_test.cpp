// Dictionaries, extension dictionaries, the draw-order table, groups and symbol tables.
#include <gtest/gtest.h>

#include "db_test_util.h"

namespace {

using DbDictionaries = DbTest;

// The caller closes the dictionary. A failed open is recorded but does not stop the test, since
// gtest's ASSERT macros work only in functions returning void.
PwDbDictionary* openNamed(PwDbDatabase* db, PwDb::OpenMode mode) {
  PwDbDictionary* named = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(named, mode), Pwdb::eOk);
  return named;
}

TEST_F(DbDictionaries, MissingKeyHasItsOwnStatusAndKeysIgnoreCase) {
  const PwDbObjectId id = addToNamedObjects(L"Zarn_AK", new PwDbXrecord());
  PwDbDictionary* named = openNamed(db(), PwDb::kForRead);
  PwDbObjectId found;
  EXPECT_EQ(named->getAt(L"ZARN_AK", found), Pwdb::eOk);
  EXPECT_EQ(found, id);
  EXPECT_EQ(named->getAt(L"ZARN_WQ", found), Pwdb::eKeyNotFound);
  // found still held the id from the lookup before, so this shows that a failed lookup clears its
  // output instead of leaving the old value.
  EXPECT_TRUE(found.isNull());
  PwDbObject* obj = nullptr;
  EXPECT_EQ(named->getAt(L"ZARN_WQ", obj, PwDb::kForRead), Pwdb::eKeyNotFound);
  CString key;
  ASSERT_EQ(named->nameAt(id, key), Pwdb::eOk);
  EXPECT_EQ(key, L"Zarn_AK") << "the key keeps its spelling";
  named->close();
}

TEST_F(DbDictionaries, IteratesInKeyOrderWhateverTheOrderOfAdding) {
  // Added neither in code order nor in sorted order. A plain code comparison would put "C" and the
  // GWX keys before "a"; the expected order "a b C" shows that case is ignored in sorting too.
  for (const wchar_t* key : {L"b", L"C", L"a", L"GWX_HALIGN_2B3", L"GWX_HALIGN_1A"}) addToNamedObjects(key, new PwDbXrecord());
  PwDbDictionary* named = openNamed(db(), PwDb::kForRead);
  std::wstring order;
  std::unique_ptr<PwDbDictionaryIterator> it(named->newIterator());
  for (; !it->done(); it->next()) order += std::wstring(it->name()) + L" ";
  EXPECT_EQ(order, L"a b C GWX_HALIGN_1A GWX_HALIGN_2B3 ");
  EXPECT_EQ(named->numEntries(), 5);
  named->close();
}

TEST_F(DbDictionaries, SetAtReplacesAndErasesTheOldEntry) {
  const PwDbObjectId first = addToNamedObjects(L"KEY", new PwDbXrecord());
  // Differs from the first key only in case, so it takes over that entry instead of making a
  // second one.
  const PwDbObjectId second = addToNamedObjects(L"key", new PwDbXrecord());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());
  PwDbDictionary* named = openNamed(db(), PwDb::kForRead);
  PwDbObjectId found;
  EXPECT_EQ(named->getAt(L"KEY", found), Pwdb::eOk);
  EXPECT_EQ(found, second);
  EXPECT_EQ(named->numEntries(), 1);
  // The dictionary is open for reading, so setAt refuses the record. It then still belongs to the
  // test, which has to delete it.
  auto* loose = new PwDbXrecord();
  EXPECT_EQ(named->setAt(L"OTHER", loose), Pwdb::eNotOpenForWrite);
  delete loose;
  named->close();
}

TEST_F(DbDictionaries, RemoveDetachesWithoutErasing) {
  const PwDbObjectId id = addToNamedObjects(L"GWX_MATERIAL_DEFS", new PwDbDictionary());
  PwDbDictionary* named = openNamed(db(), PwDb::kForWrite);
  PwDbObjectId removed;
  EXPECT_EQ(named->remove(L"gwx_material_defs", removed), Pwdb::eOk);
  EXPECT_EQ(removed, id);
  EXPECT_EQ(named->remove(L"GWX_MATERIAL_DEFS"), Pwdb::eKeyNotFound);
  EXPECT_FALSE(named->has(L"GWX_MATERIAL_DEFS"));
  named->close();
  // The object outlives its entry: it can still be opened by id, but its owner id is null because
  // no dictionary holds it any more.
  EXPECT_FALSE(id.isErased());
  PwDbObject* obj = nullptr;
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForRead), Pwdb::eOk);
  EXPECT_TRUE(obj->ownerId().isNull());
  obj->close();
}

TEST_F(DbDictionaries, ErasedEntriesAreHiddenUntilBroughtBack) {
  const PwDbObjectId id = addToNamedObjects(L"X", new PwDbXrecord());
  PwDbObject* obj = nullptr;
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForWrite), Pwdb::eOk);
  obj->erase();
  obj->close();
  PwDbDictionary* named = openNamed(db(), PwDb::kForRead);
  // The dictionary itself was not touched: erasing the record is enough to hide its key and to
  // take it out of the count.
  EXPECT_FALSE(named->has(L"X"));
  EXPECT_EQ(named->numEntries(), 0);
  named->close();
  // The last argument lets the open succeed on an erased object, which is needed to reach the
  // record and undo the erase.
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForWrite, true), Pwdb::eOk);
  obj->erase(false);
  obj->close();
  named = openNamed(db(), PwDb::kForRead);
  // No setAt was needed: the entry had stayed in the dictionary and shows again once its object is
  // no longer erased.
  EXPECT_TRUE(named->has(L"X"));
  named->close();
}

TEST_F(DbDictionaries, ExtensionDictionaryIsMadeOnceOnAWriteOpen) {
  const PwDbObjectId id = append(new PwDbLine());
  PwDbObject* obj = nullptr;
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForRead), Pwdb::eOk);
  // Making the extension dictionary changes the object, so a read open is refused; upgradeOpen
  // turns the same open into a write open and the call then succeeds.
  EXPECT_EQ(obj->createExtensionDictionary(), Pwdb::eNotOpenForWrite);
  ASSERT_EQ(obj->upgradeOpen(), Pwdb::eOk);
  ASSERT_EQ(obj->createExtensionDictionary(), Pwdb::eOk);
  const PwDbObjectId xdict = obj->extensionDictionary();
  EXPECT_EQ(obj->createExtensionDictionary(), Pwdb::eAlreadyInDb);
  obj->close();
  PwDbDictionary* dict = nullptr;
  ASSERT_EQ(pwdbOpenObject(dict, xdict, PwDb::kForRead), Pwdb::eOk);
  // The extension dictionary is owned by the line it extends, not by a block or another
  // dictionary.
  EXPECT_EQ(dict->ownerId(), id);
  dict->close();
}

// Draw order as the drawing helpers keep it: the table in model space's extension
// dictionary under "PWHOST_SORTENTS".
PwDbSortentsTable* sortentsOfModelSpace(PwDbDatabase* db) {
  PwDbBlockTableRecord* space = nullptr;
  // Open for write because the extension dictionary may have to be created on the next step.
  EXPECT_EQ(pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
  if (space->extensionDictionary().isNull()) space->createExtensionDictionary();
  PwDbDictionary* xdict = nullptr;
  EXPECT_EQ(pwdbOpenObject(xdict, space->extensionDictionary(), PwDb::kForWrite), Pwdb::eOk);
  PwDbSortentsTable* table = nullptr;
  PwDbObject* existing = nullptr;
  if (xdict->getAt(PWDB_SORTENTS_KEY, existing, PwDb::kForWrite) == Pwdb::eOk) {
    table = PwDbSortentsTable::cast(existing);
  } else {
    table = new PwDbSortentsTable();
    // The new table stays open for write after setAt, so the block id can be set directly
    // afterwards.
    EXPECT_EQ(xdict->setAt(PWDB_SORTENTS_KEY, table), Pwdb::eOk);
    table->setBlockId(db->modelSpaceId());
  }
  // Only the containers are closed. The table goes back open for write in both cases, and the
  // caller has to close it before reading the draw order.
  xdict->close();
  space->close();
  return table;
}

// Returns the ids of model space's entities from the bottom to the top of the draw order.
PwDbObjectIdArray drawOrder(PwDbDatabase* db) {
  PwDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForRead), Pwdb::eOk);
  PwDbObjectIdArray order = space->drawOrder();
  space->close();
  return order;
}

TEST_F(DbDictionaries, DrawOrderFollowsMovesToBottomAndTop) {
  const PwDbObjectId a = append(new PwDbPoint()), b = append(new PwDbPoint()), c = append(new PwDbPoint()),
                     d = append(new PwDbPoint());
  // No table exists yet, so the order is that of appending.
  EXPECT_EQ(drawOrder(db()), (PwDbObjectIdArray{a, b, c, d}));
  PwDbSortentsTable* table = sortentsOfModelSpace(db());
  ASSERT_EQ(table->moveToBottom({d}), Pwdb::eOk);
  table->close();
  EXPECT_EQ(drawOrder(db()), (PwDbObjectIdArray{d, a, b, c}));
  table = sortentsOfModelSpace(db());
  // Entities moved together keep their order among themselves, whatever the order of the argument:
  // from d a b c, moving {a, d} to the top gives b c d a, not b c a d. Moving c to the bottom then
  // gives c b d a.
  ASSERT_EQ(table->moveToTop({a, d}), Pwdb::eOk);
  ASSERT_EQ(table->moveToBottom({c}), Pwdb::eOk);
  EXPECT_EQ(table->moveToBottom({table->objectId()}), Pwdb::eInvalidInput) << "only the block's entities";
  table->close();
  EXPECT_EQ(drawOrder(db()), (PwDbObjectIdArray{c, b, d, a}));

  // The order has to survive saving and reading back. Handles are compared because object ids
  // belong to one database, while a handle is kept in the file.
  const std::wstring file = path("order.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk);
  PwDbObjectIdArray order = drawOrder(&reopened);
  ASSERT_EQ(order.length(), 4);
  EXPECT_EQ(order[0].handle(), c.handle());
  EXPECT_EQ(order[3].handle(), a.handle());
}

TEST_F(DbDictionaries, ADrawOrderTableOfAnotherBlockIsIgnored) {
  const PwDbObjectId a = append(new PwDbPoint()), b = append(new PwDbPoint());
  PwDbSortentsTable* table = sortentsOfModelSpace(db());
  // While the table still names model space this would give b, a. The order a, b expected at the
  // end shows that the move no longer counts.
  ASSERT_EQ(table->moveToBottom({b}), Pwdb::eOk);
  // A file may name another block: its order is not model space's.
  ASSERT_EQ(table->setBlockId(db()->paperSpaceId()), Pwdb::eOk);
  table->close();
  EXPECT_EQ(drawOrder(db()), (PwDbObjectIdArray{a, b}));
}

TEST_F(DbDictionaries, GroupsLiveInTheGroupDictionaryAndSkipErasedMembers) {
  const PwDbObjectId a = append(new PwDbPoint()), b = append(new PwDbPoint());
  PwDbDictionary* groups = nullptr;
  ASSERT_EQ(db()->getGroupDictionary(groups, PwDb::kForWrite), Pwdb::eOk);
  auto* group = new PwDbGroup(L"legend");
  PwDbObjectId groupId;
  ASSERT_EQ(groups->setAt(L"Legende000", group, groupId), Pwdb::eOk);
  // setAt leaves the group open, so members can be added before it is closed.
  EXPECT_EQ(group->append({a, b}), Pwdb::eOk);
  // A member can be in the group once only; the repeated id is refused with a status rather than
  // skipped.
  EXPECT_EQ(group->append(a), Pwdb::eDuplicateKey);
  group->close();
  groups->close();
  EXPECT_EQ(db()->groupDictionaryId(), groups->objectId()) << "made once";
  PwDbObject* obj = nullptr;
  ASSERT_EQ(pwdbOpenObject(obj, a, PwDb::kForWrite), Pwdb::eOk);
  obj->erase();
  obj->close();
  ASSERT_EQ(pwdbOpenObject(group, groupId, PwDb::kForRead), Pwdb::eOk);
  PwDbObjectIdArray ids;
  // The return value is the number of ids delivered. The group was not changed when a was erased;
  // the erased member is left out when the ids are read.
  EXPECT_EQ(group->allEntityIds(ids), 1);
  EXPECT_EQ(ids[0], b);
  group->close();
}

// Checks single names against the rules for symbol names: not empty, no reserved or control
// characters, no space at either end, and a length of at most 255.
TEST(DbSymbolNames, NameCheck) {
  struct Case {
    const wchar_t* name;
    bool valid;
  } cases[] = {
      {L"Roads", true}, {L"Böschung 1", true}, {L"GWX-LANES_2", true}, {L"", false},
      {L"a<b", false},  {L"a>b", false},       {L"a/b", false},        {L"a\\b", false},
      {L"a\"b", false}, {L"a:b", false},       {L"a;b", false},        {L"a?b", false},
      {L"a*b", false},  {L"a|b", false},       {L"a,b", false},        {L"a=b", false},
      {L"a`b", false},  {L" lead", false},     {L"trail ", false},     {L"tab\tin", false},
  };
  const auto* services = PwDbSymbolUtilities::servicesPtr106();
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    EXPECT_EQ(services->validateSymbolName(c.name, false) == Pwdb::eOk, c.valid);
  }
  // The second argument allows the vertical bar, which the same check refuses for "a|b" in the
  // table above.
  EXPECT_EQ(services->validateSymbolName(L"x|y", true), Pwdb::eOk);
  // The two sides of the length limit: 255 characters pass, 256 do not.
  EXPECT_EQ(services->validateSymbolName(std::wstring(255, L'a').c_str(), false), Pwdb::eOk);
  EXPECT_NE(services->validateSymbolName(std::wstring(256, L'a').c_str(), false), Pwdb::eOk);
  EXPECT_NE(services->validateSymbolName(nullptr, false), Pwdb::eOk);
}

TEST_F(DbDictionaries, LayerTableKeepsOrderAndRefusesBadOrDuplicateNames) {
  addLayer(L"Roads", 1);
  addLayer(L"Edges", 3);
  PwDbLayerTable* layers = nullptr;
  ASSERT_EQ(db()->getLayerTable(layers, PwDb::kForWrite), Pwdb::eOk);
  // One record serves both refused adds. A failed add leaves it with the caller, so it can be
  // renamed, tried again and finally deleted here.
  auto* duplicate = new PwDbLayerTableRecord();
  duplicate->setName(L"ROADS");
  EXPECT_EQ(layers->add(duplicate), Pwdb::eDuplicateRecordName);
  // A record outside any table takes the bad name; the name is checked when the record is added.
  duplicate->setName(L"a*b");
  EXPECT_EQ(layers->add(duplicate), Pwdb::eInvalidSymbolTableName);
  delete duplicate;
  // A valid name is not enough: the layer table also refuses records of another class.
  auto* app = new PwDbRegAppTableRecord();
  app->setName(L"APP");
  EXPECT_EQ(layers->add(app), Pwdb::eNotThatKindOfClass);
  delete app;
  std::wstring order;
  std::unique_ptr<PwDbSymbolTableIterator> it(layers->newIterator());
  for (; !it->done(); it->step()) {
    PwDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(it->getRecord(record, PwDb::kForRead), Pwdb::eOk);
    order += record->name() + L" ";
    record->close();
  }
  // Layer "0" comes with the new drawing. The others follow in the order of adding, not sorted by
  // name as a dictionary would list them.
  EXPECT_EQ(order, L"0 Roads Edges ");
  PwDbLayerTableRecord* roads = nullptr;
  PwDbSymbolTableRecord* record = nullptr;
  ASSERT_EQ(layers->getAt(L"roads", record, PwDb::kForWrite), Pwdb::eOk);
  roads = PwDbLayerTableRecord::cast(record);
  EXPECT_EQ(roads->colorIndex(), 1);
  EXPECT_EQ(roads->setColorIndex(256), Pwdb::eInvalidInput);
  // Once a record is in a table, renaming is checked against the other names there. The refused
  // name leaves the record as it was, and the next rename succeeds.
  EXPECT_EQ(roads->setName(L"Edges"), Pwdb::eDuplicateRecordName);
  EXPECT_EQ(roads->setName(L"Main roads"), Pwdb::eOk);
  roads->close();
  // The table finds the record under its new name at once, even before anything is reopened, and
  // no longer under the old one.
  EXPECT_TRUE(layers->has(L"MAIN ROADS"));
  EXPECT_FALSE(layers->has(L"Roads"));
  layers->close();
}

TEST_F(DbDictionaries, AnonymousBlocksAreNumberedAndOthersMustBeUnique) {
  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  std::wstring names;
  // The name "*U" asks for a numbered block, so using it twice gives *U1 and *U2. The second
  // LEGEND is a duplicate, a lone "*" is no valid name, and "*Model_Space" clashes with the block
  // every new drawing already has.
  for (const wchar_t* name : {L"*U", L"*U", L"LEGEND", L"LEGEND", L"*", L"*Model_Space"}) {
    auto* block = new PwDbBlockTableRecord();
    block->setName(name);
    const Pwdb::Status es = blocks->add(block);
    // Collects the name given or the status of each add in one string, so a single comparison
    // covers all six cases in order.
    names += (es == Pwdb::eOk ? block->name() : std::wstring(Pwdb::statusName(es))) + L" ";
    // After a successful add the database owns the block and it only needs closing; after a
    // refused one it still belongs to the test and must be deleted.
    if (es == Pwdb::eOk) {
      block->close();
    } else {
      delete block;
    }
  }
  blocks->close();
  EXPECT_EQ(names, L"*U1 *U2 LEGEND eDuplicateRecordName eInvalidSymbolTableName eDuplicateRecordName ");
}

}  // namespace
