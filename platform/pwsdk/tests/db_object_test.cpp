// Open modes, statuses, erasing, ids, handles, entity names, persistent reactors and the
// change journal.
#include <gtest/gtest.h>

#include <algorithm>

#include "db_test_util.h"

namespace {

using DbOpenModes = DbTest;

// The first open is held while the second is tried, and a refusal names the mode already held, so
// asking to write beside a reader gives eWasOpenForRead. A notify open lets a reader in but keeps
// a writer out.
TEST_F(DbOpenModes, OpensConflictWithEachOtherAsTheStatusesSay) {
  const PwDbObjectId id = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  struct Case {
    const char* name;
    PwDb::OpenMode held;
    PwDb::OpenMode wanted;
    Pwdb::Status expected;
  } cases[] = {
      {"read beside read", PwDb::kForRead, PwDb::kForRead, Pwdb::eOk},
      {"write beside read", PwDb::kForRead, PwDb::kForWrite, Pwdb::eWasOpenForRead},
      {"read beside write", PwDb::kForWrite, PwDb::kForRead, Pwdb::eWasOpenForWrite},
      {"write beside write", PwDb::kForWrite, PwDb::kForWrite, Pwdb::eWasOpenForWrite},
      {"write beside notify", PwDb::kForNotify, PwDb::kForWrite, Pwdb::eWasNotifying},
      {"read beside notify", PwDb::kForNotify, PwDb::kForRead, Pwdb::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwDbObject* held = nullptr;
    ASSERT_EQ(pwdbOpenObject(held, id, c.held), Pwdb::eOk);
    PwDbObject* second = nullptr;
    EXPECT_EQ(pwdbOpenObject(second, id, c.wanted), c.expected);
    // A refused open must leave the pointer null, so the close below runs only for an open that
    // was granted.
    EXPECT_EQ(second != nullptr, c.expected == Pwdb::eOk);
    if (second) second->close();
    held->close();
    PwDbObject* after = nullptr;
    // Write is the strictest probe: the table shows it refused beside a reader, a writer and a
    // notifier, so it succeeds only when nothing is still open.
    ASSERT_EQ(pwdbOpenObject(after, id, PwDb::kForWrite), Pwdb::eOk) << "every open was given back";
    after->close();
  }
}

TEST_F(DbOpenModes, SettersRefuseWithoutWriteOpenAndUpgradeNeedsTheOnlyReader) {
  const PwDbObjectId id = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  PwDbLine* line = nullptr;
  ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForRead), Pwdb::eOk);
  // A refused setter has to leave the geometry alone as well, hence the look at the start point
  // after the status.
  EXPECT_EQ(line->setStartPoint(PwGePoint3d(9, 9, 9)), Pwdb::eNotOpenForWrite);
  EXPECT_EQ(line->startPoint(), PwGePoint3d(0, 0, 0));

  PwDbObject* other = nullptr;
  ASSERT_EQ(pwdbOpenObject(other, id, PwDb::kForRead), Pwdb::eOk);
  // The failed upgrade leaves the line open for read, so the same pointer can be upgraded once the
  // other reader has closed.
  EXPECT_EQ(line->upgradeOpen(), Pwdb::eWasOpenForRead);
  other->close();
  ASSERT_EQ(line->upgradeOpen(), Pwdb::eOk);
  EXPECT_EQ(line->setStartPoint(PwGePoint3d(9, 9, 9)), Pwdb::eOk);
  // Downgrading ends the write but not the open: the line stays readable and one close is still
  // owed.
  ASSERT_EQ(line->downgradeOpen(), Pwdb::eOk);
  EXPECT_FALSE(line->isWriteEnabled());
  EXPECT_TRUE(line->isReadEnabled());
  EXPECT_EQ(line->close(), Pwdb::eOk);
  EXPECT_EQ(line->close(), Pwdb::eNotOpenForRead) << "a second close finds nothing open";
}

TEST_F(DbOpenModes, TemplateOpenRefusesAnotherClassAndGivesTheOpenBack) {
  const PwDbObjectId id = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  PwDbXrecord* xrecord = nullptr;
  // The object exists and could be opened, but it is a line and the pointer asks for an xrecord,
  // so the class check refuses it.
  EXPECT_EQ(pwdbOpenObject(xrecord, id, PwDb::kForWrite), Pwdb::eNotThatKindOfClass);
  EXPECT_EQ(xrecord, nullptr);
  PwDbCurve* curve = nullptr;
  // A base class of the line is accepted. Opening for write shows that the refused open above is
  // not still held, as that would give eWasOpenForWrite.
  ASSERT_EQ(pwdbOpenObject(curve, id, PwDb::kForWrite), Pwdb::eOk) << "the failed open was closed again";
  curve->close();
}

TEST_F(DbOpenModes, ErasedObjectsOpenOnlyOnRequestAndComeBack) {
  const PwDbObjectId id = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  PwDbObject* obj = nullptr;
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForWrite), Pwdb::eOk);
  // Erasing marks the object but does not close it: it can still be asked to erase again, and the
  // close is still needed.
  EXPECT_EQ(obj->erase(), Pwdb::eOk);
  EXPECT_EQ(obj->erase(), Pwdb::eWasErased);
  obj->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(pwdbOpenObject(obj, id, PwDb::kForRead), Pwdb::eWasErased);
  // The last argument asks for erased objects too. Without it the same id gave eWasErased on the
  // call before.
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForWrite, true), Pwdb::eOk);
  EXPECT_EQ(obj->erase(false), Pwdb::eOk);
  EXPECT_EQ(obj->erase(false), Pwdb::eWasNotErased);
  obj->close();
  PwDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(pwdbOpenObject(space, db()->modelSpaceId(), PwDb::kForRead), Pwdb::eOk);
  // The restored line is listed in model space without being appended a second time.
  EXPECT_TRUE(space->entityIds().contains(id));
  space->close();
}

TEST_F(DbOpenModes, NullStaleAndUnfiledIdsDoNotOpen) {
  PwDbObject* obj = nullptr;
  EXPECT_EQ(pwdbOpenObject(obj, PwDbObjectId(), PwDb::kForRead), Pwdb::eNullObjectId);
  PwDbObjectId stale;
  {
    // The id is taken from a database that dies at the end of this block. It must turn invalid
    // then, and opening it must give a status instead of reaching into the destroyed database.
    PwDbDatabase side;
    stale = side.modelSpaceId();
    EXPECT_TRUE(stale.isValid());
  }
  EXPECT_FALSE(stale.isValid());
  EXPECT_EQ(pwdbOpenObject(obj, stale, PwDb::kForRead), Pwdb::eNullObjectId);
  PwDbObjectId reserved;
  // With true, the database gives out an id for a handle no object has yet. Such an id can be
  // held, but opening it fails like a null one.
  ASSERT_EQ(db()->getPwDbObjectId(reserved, true, PwDbHandle(0xFFFF)), Pwdb::eOk);
  EXPECT_EQ(pwdbOpenObject(obj, reserved, PwDb::kForRead), Pwdb::eNullObjectId);
  PwDbObjectId missing;
  // With false, an unknown handle is only looked up. It has to differ from 0xFFFF, which was given
  // an id just above.
  EXPECT_EQ(db()->getPwDbObjectId(missing, false, PwDbHandle(0xFFFE)), Pwdb::eKeyNotFound);
}

TEST_F(DbOpenModes, ANewObjectBelongsToItsMakerUntilAdded) {
  auto* line = new PwDbLine();
  EXPECT_TRUE(line->isNewObject());
  EXPECT_EQ(line->setStartPoint(PwGePoint3d(1, 1, 1)), Pwdb::eOk) << "writable without an open";
  // There is no open to give back before the line is in a database, so close refuses instead of
  // counting down.
  EXPECT_EQ(line->close(), Pwdb::eNotInDatabase);
  // The layer is looked up by name at once, so an unknown name fails here and not when the line is
  // added.
  EXPECT_EQ(line->setLayer(L"no such layer"), Pwdb::eKeyNotFound);
  const PwDbObjectId id = append(line);
  EXPECT_FALSE(id.isNull());
  PwDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(pwdbOpenObject(space, db()->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
  PwDbObjectId again;
  // The same pointer cannot be added twice, even to the space that already holds it.
  EXPECT_EQ(space->appendPwDbEntity(again, line), Pwdb::eAlreadyInDb);
  space->close();
}

// Either case is read, but capitals without leading zeros are written: "000A" comes back as "A".
// Sixteen digits fill the 64 bits, so a seventeenth is refused, as are empty text, a sign and a
// letter beyond F.
TEST(DbHandles, HexTextRoundTrip) {
  struct Case {
    const wchar_t* text;
    bool valid;
    std::uint64_t value;
    const wchar_t* written;
  } cases[] = {
      {L"1F", true, 0x1F, L"1F"},
      {L"1f", true, 0x1F, L"1F"},
      {L"000A", true, 0xA, L"A"},
      {L"FFFFFFFFFFFFFFFF", true, 0xFFFFFFFFFFFFFFFFull, L"FFFFFFFFFFFFFFFF"},
      {L"10000000000000000", false, 0, L""},
      {L"", false, 0, L""},
      {L"G1", false, 0, L""},
      {L"-1", false, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.text));
    PwDbHandle h;
    EXPECT_EQ(PwDbHandle::parse(c.text, h), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(h.value(), c.value);
    // Sixteen digits for the largest handle and one place for the terminator.
    wchar_t buffer[17];
    ASSERT_TRUE(h.getIntoAsciiBuffer(buffer, 17));
    EXPECT_EQ(std::wstring(buffer), c.written);
    EXPECT_EQ(PwDbHandle(buffer), h);
  }
  // 0x123 needs three digits and a terminator, so two places are too few and the call has to
  // return false.
  wchar_t small[2];
  EXPECT_FALSE(PwDbHandle(0x123).getIntoAsciiBuffer(small, 2)) << "never writes past the buffer";
}

TEST_F(DbOpenModes, EntityNamesTurnIntoIdsAndBack) {
  const PwDbObjectId id = append(new PwDbPoint(PwGePoint3d(1, 2, 3)));
  pw_name name = {0, 0};
  ASSERT_EQ(pwdbGetPwName(name, id), Pwdb::eOk);
  PwDbObjectId back;
  ASSERT_EQ(pwdbGetObjectId(back, name), Pwdb::eOk);
  EXPECT_EQ(back, id);
  pw_name bogus = {12345, 0};
  // A name that was never given out is refused, and the id left over from the good lookup is reset
  // to null, so a caller who misses the status does not go on with the old object.
  EXPECT_EQ(pwdbGetObjectId(back, bogus), Pwdb::eInvalidInput);
  EXPECT_TRUE(back.isNull());
}

TEST_F(DbOpenModes, RefusalHookFailsTheNamedOperationOnce) {
  const PwDbObjectId id = append(new PwDbPoint());
  // The hook is armed with an operation's name and the status it shall return. It is used up by
  // the first call, so the second open of the same id succeeds.
  pwdbRefuseOnce("pwdbOpenObject", Pwdb::eWasOpenForWrite);
  PwDbObject* obj = nullptr;
  EXPECT_EQ(pwdbOpenObject(obj, id, PwDb::kForRead), Pwdb::eWasOpenForWrite);
  ASSERT_EQ(pwdbOpenObject(obj, id, PwDb::kForRead), Pwdb::eOk);
  // Armed without a status, the hook answers eRefused.
  pwdbRefuseOnce("PwDbObject::upgradeOpen");
  EXPECT_EQ(obj->upgradeOpen(), Pwdb::eRefused);
  // A refused upgrade leaves the object open for read, and it still has to be closed.
  EXPECT_FALSE(obj->isWriteEnabled());
  obj->close();
}

// A persistent reactor that records what it is told.
class RecordingReactor : public PwDbObject {
 public:
  // Tries to reopen the notifier from inside the notification, first for read and then for write,
  // and keeps both outcomes for the test. Each open that is granted is closed again, or the
  // notifier would stay open after the telling.
  void modified(const PwDbObject* object) override {
    log += L"modified " + object->handle().text() + L";";
    PwDbObject* again = nullptr;
    // The notifier can be read while it tells, not written.
    readable = pwdbOpenObject(again, object->objectId(), PwDb::kForRead) == Pwdb::eOk;
    if (again) again->close();
    writable = pwdbOpenObject(again, object->objectId(), PwDb::kForWrite) == Pwdb::eOk;
    if (writable) again->close();
  }
  void erased(const PwDbObject* object, bool erasing) override {
    log += std::wstring(erasing ? L"erased " : L"unerased ") + object->handle().text() + L";";
  }
  std::wstring log;
  // Both flags start at the opposite of what the test expects, so a notification that never comes
  // cannot pass for a good one.
  bool readable = false;
  bool writable = true;
};

TEST_F(DbOpenModes, PersistentReactorsHearOfChangesWhenTheWriteEnds) {
  auto* reactor = new RecordingReactor();
  // The reactor now lives in the database, and the test keeps the plain pointer only to read its
  // log and flags.
  const PwDbObjectId reactorId = addToNamedObjects(L"REACTOR", reactor);
  const PwDbObjectId id = append(new PwDbLine());
  const std::wstring h = id.handle().text();

  PwDbLine* line = nullptr;
  ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForWrite), Pwdb::eOk);
  ASSERT_EQ(line->addPersistentReactor(reactorId), Pwdb::eOk);
  ASSERT_EQ(line->addPersistentReactor(reactorId), Pwdb::eOk);
  EXPECT_EQ(line->getPersistentReactors().length(), 1) << "an id is attached once";
  line->close();
  // Whatever the attaching write told is dropped, so the checks below start from an empty log.
  reactor->log.clear();

  ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForWrite), Pwdb::eOk);
  line->setEndPoint(PwGePoint3d(5, 0, 0));
  EXPECT_EQ(reactor->log, L"") << "nothing is told before the write ends";
  line->close();
  EXPECT_EQ(reactor->log, L"modified " + h + L";");
  EXPECT_TRUE(reactor->readable);
  EXPECT_FALSE(reactor->writable);

  reactor->log.clear();
  ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForWrite), Pwdb::eOk);
  line->close();
  EXPECT_EQ(reactor->log, L"") << "a write open without a change tells nothing";

  ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForRead), Pwdb::eOk);
  // The write begins as an upgrade of a read open and ends with the downgrade, so the log is
  // complete while the line is still open.
  ASSERT_EQ(line->upgradeOpen(), Pwdb::eOk);
  line->erase();
  line->downgradeOpen();
  EXPECT_EQ(reactor->log, L"erased " + h + L";modified " + h + L";") << "downgrade ends the write too";
  line->close();

  reactor->log.clear();
  // The line was erased above, so it opens only with the request for erased objects.
  ASSERT_EQ(pwdbOpenObject(line, id, PwDb::kForWrite, true), Pwdb::eOk);
  line->erase(false);
  line->close();
  EXPECT_EQ(reactor->log, L"unerased " + h + L";modified " + h + L";");
}

}  // namespace

TEST_F(DbOpenModes, TheChangeJournalNamesWhatChangedSinceAStamp) {
  const PwDbObjectId first = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  const PwDbObjectId second = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(2, 0, 0)));
  const std::uint64_t start = db()->changeStamp();
  // The list starts with one null id, so finding it empty shows that changedSince replaces the
  // contents and does not add to them.
  std::vector<PwDbObjectId> changed{PwDbObjectId()};
  ASSERT_TRUE(db()->changedSince(start, &changed));
  EXPECT_TRUE(changed.empty());

  // Reading changes nothing; a write, an erase and a new entity do.
  PwDbLine* line = nullptr;
  ASSERT_EQ(pwdbOpenObject(line, first, PwDb::kForRead), Pwdb::eOk);
  line->close();
  ASSERT_TRUE(db()->changedSince(start, &changed));
  EXPECT_TRUE(changed.empty());
  ASSERT_EQ(pwdbOpenObject(line, second, PwDb::kForWrite), Pwdb::eOk);
  line->setEndPoint(PwGePoint3d(3, 0, 0));
  line->close();
  // This stamp lies between the write to the second line and the erasure of the first, and so
  // parts the changes into before and after.
  const std::uint64_t afterWrite = db()->changeStamp();
  EXPECT_GT(afterWrite, start);
  ASSERT_EQ(pwdbOpenObject(line, first, PwDb::kForWrite), Pwdb::eOk);
  line->erase();
  line->close();
  const PwDbObjectId third = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(4, 0, 0)));
  ASSERT_TRUE(db()->changedSince(start, &changed));
  const auto has = [&](PwDbObjectId id) { return std::find(changed.begin(), changed.end(), id) != changed.end(); };
  EXPECT_TRUE(has(first) && has(second) && has(third));
  ASSERT_TRUE(db()->changedSince(afterWrite, &changed));
  EXPECT_FALSE(has(second)) << "changed before the stamp";
  EXPECT_TRUE(has(first) && has(third));

  // Stamps the database cannot answer for: one it never gave, and, after many changes,
  // one from long ago.
  EXPECT_FALSE(db()->changedSince(db()->changeStamp() + 1, &changed));
  const std::uint64_t recent = db()->changeStamp();
  // A write open counts as a change here even when no setter is called. Persistent reactors, in
  // contrast, are told nothing of it.
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(pwdbOpenObject(line, second, PwDb::kForWrite), Pwdb::eOk);
    line->close();
  }
  EXPECT_FALSE(db()->changedSince(start, &changed));
  // This stamp was current right before the loop, so the 5000 writes alone are enough to put it
  // out of the journal's reach.
  EXPECT_FALSE(db()->changedSince(recent, &changed));
  // One step back is still answered, and names just the object the last round opened.
  ASSERT_TRUE(db()->changedSince(db()->changeStamp() - 1, &changed));
  EXPECT_EQ(changed, std::vector<PwDbObjectId>{second});

  // A drawing read into the database forgets what came before.
  ASSERT_EQ(db()->saveAs(path("journal.dxf").c_str()), Pwdb::eOk);
  const std::uint64_t beforeRead = db()->changeStamp();
  ASSERT_EQ(db()->readDxfFile(path("journal.dxf").c_str()), Pwdb::eOk);
  // Even the stamp taken right before the read is no longer answered. Whoever follows the journal
  // must start afresh from the new stamp, which is answered with an empty list.
  EXPECT_FALSE(db()->changedSince(beforeRead, &changed));
  ASSERT_TRUE(db()->changedSince(db()->changeStamp(), &changed));
  EXPECT_TRUE(changed.empty());
}
