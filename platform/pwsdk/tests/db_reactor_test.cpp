// Persistent reactors of an extension's own class: registration at run time, the
// notifications, filing, and coming back to life when the class is registered again.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db_test_util.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace {

// Every counting reactor writes here, whichever database it is in, so a test empties the log right
// before the step it checks.
std::wstring g_log;

// A use counter that follows erasing and restoring of the objects it watches.
class CountingReactor : public PwDbObject {
 public:
  // Null while the class is not registered; isA then answers with the base class.
  static PwRxClass* s_class;
  // Handed over at registration, so objects of this class can be made when a drawing that holds
  // them is read.
  static PwRxObject* make() { return new CountingReactor(); }
  PwRxClass* isA() const override { return s_class ? s_class : PwDbObject::desc(); }

  void erased(const PwDbObject* object, bool erasing) override {
    g_log += std::wstring(erasing ? L"erased " : L"unerased ") + object->handle().text() + L";";
    // Told while open for notify: the counter is the reactor's own bookkeeping.
    m_users += erasing ? -1 : 1;
  }
  void modified(const PwDbObject* object) override {
    // An erasure is told as "erased" and then as "modified"; the second is dropped here, as is any
    // change made by undo. An ordinary restore passes the test and so logs both.
    if (object->isErased() || object->isUndoing()) return;
    g_log += L"modified " + object->handle().text() + L";";
  }
  void copied(const PwDbObject* object, const PwDbObject* copy) override {
    // A copy that is not yet in a database is still a new object, which the log text makes
    // visible.
    g_log += L"copied " + object->handle().text() + (copy->isNewObject() ? L" to a new object;" : L";");
  }

  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override {
    // The base class writes its fields first, then come the marker and the counter. dxfInFields
    // reads them in the same order.
    PwDbObject::dxfOutFields(filer);
    filer->writeSubclassMarker(L"VelmCountingReactor");
    filer->writeInt32(90, m_users);
    return filer->filerStatus();
  }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override {
    Pwdb::Status es = PwDbObject::dxfInFields(filer);
    // Without the marker there is nothing of this class to read, and the counter keeps its value.
    if (es != Pwdb::eOk || !filer->atSubclassData(L"VelmCountingReactor")) return filer->filerStatus();
    PwRbItem item;
    while (filer->readItem(item) == Pwdb::eOk) {
      if (item.code != 90) {
        // The stray item is put back before the refusal, so it is not lost to whoever reads on.
        filer->pushBackItem();
        return Pwdb::eInvalidDxfCode;
      }
      m_users = static_cast<int>(item.integer);
    }
    return filer->filerStatus();
  }

  int m_users = 0;
};
PwRxClass* CountingReactor::s_class = nullptr;

// The plug-ins' registration: once per load; a different class under the name stops
// the host.
void registerCountingReactor() {
  // Registering a name that is already known gives back the same class, which the check below
  // relies on.
  PwRxClass* cls = newPwRxClass(L"VELM_COUNTING_REACTOR", L"PwDbObject", 33, 377, 0, &CountingReactor::make,
                                L"VELM_TEST_NOTIFIER", L"RotateMoveEraseReactor");
  // A null s_class means nothing is kept yet, so there is nothing to compare. The abort comes
  // before the assignment, so a mismatch leaves the kept class as it was.
  if (CountingReactor::s_class != nullptr && cls != CountingReactor::s_class) pwrx_abort(L"Class mismatch");
  CountingReactor::s_class = cls;
}

// Turns the abort into an exception, so a test can catch it and go on.
void throwOnAbort(const std::wstring& message) { throw std::runtime_error(WideToUtf8(message)); }

class DbReactor : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    g_log.clear();
    registerCountingReactor();
    pwhost::setAbortHandler(throwOnAbort);
  }
  // A reactor counting one use, attached to a new line in model space.
  void attachToNewEdge() {
    m_reactor = new CountingReactor();
    // Set by hand, as the class does not count when it is attached; erasing the edge then takes it
    // to 0.
    m_reactor->m_users = 1;
    m_reactorId = addToNamedObjects(L"NOTIFIER", m_reactor);
    m_edge = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
    PwDbLine* line = nullptr;
    ASSERT_EQ(pwdbOpenObject(line, m_edge, PwDb::kForWrite), Pwdb::eOk);
    line->addPersistentReactor(m_reactorId);
    line->close();
  }
  void TearDown() override {
    pwhost::setAbortHandler(nullptr);
    // The databases' objects still use the class, so the base tears down before it is deleted. The
    // class is looked up by name because a test may have deleted it or pointed s_class at another.
    DbTest::TearDown();
    if (PwRxClass* cls = pwrxFindClass(L"VELM_COUNTING_REACTOR")) deletePwRxClass(cls);
    g_log.clear();
    CountingReactor::s_class = nullptr;
  }
  CountingReactor* m_reactor = nullptr;
  PwDbObjectId m_reactorId, m_edge;
};

TEST_F(DbReactor, RegisteringAgainKeepsTheClassButAnotherClassOfTheNameStopsTheHost) {
  PwRxClass* first = CountingReactor::s_class;
  registerCountingReactor();
  EXPECT_EQ(CountingReactor::s_class, first);

  // The class now under the name is not the one the plug-in keeps.
  CountingReactor::s_class = PwDbXrecord::desc();
  // The capture has to stand before the abort, since the message goes to the console as well as
  // into the exception.
  pwin::TranscriptCapture capture;
  try {
    registerCountingReactor();
    FAIL() << "no abort";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Class mismatch");
  }
  EXPECT_EQ(capture.text(), L"*** Fatal error: Class mismatch\n");
}

TEST_F(DbReactor, TheReactorFollowsEraseAndCopyAndComesBackAliveWithItsCounter) {
  attachToNewEdge();
  CountingReactor* reactor = m_reactor;
  const PwDbObjectId reactorId = m_reactorId, edge = m_edge;
  const std::wstring h = edge.handle().text();
  PwDbLine* line = nullptr;
  g_log.clear();

  ASSERT_EQ(pwdbOpenObject(line, edge, PwDb::kForWrite), Pwdb::eOk);
  line->erase();
  line->close();
  EXPECT_EQ(reactor->m_users, 0);
  ASSERT_EQ(pwdbOpenObject(line, edge, PwDb::kForWrite, true), Pwdb::eOk);
  line->erase(false);
  line->close();
  EXPECT_EQ(reactor->m_users, 1);
  // The erasure logs one entry and the restore two, because modified() passes over an object that
  // is erased.
  EXPECT_EQ(g_log, L"erased " + h + L";unerased " + h + L";modified " + h + L";");

  // A copy carries the reactor and tells it.
  g_log.clear();
  ASSERT_EQ(pwdbOpenObject(line, edge, PwDb::kForRead), Pwdb::eOk);
  // The copy is in no database, so the test owns it; a read open is enough for cloning.
  std::unique_ptr<PwDbObject> copy(line->clone());
  line->close();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(g_log, L"copied " + h + L" to a new object;");
  EXPECT_TRUE(copy->hasPersistentReactor(reactorId));
  EXPECT_EQ(PwDbLine::cast(copy.get())->endPoint(), PwGePoint3d(1, 0, 0));

  // Away and back: a proxy while the class is gone, alive again with its counter.
  const std::wstring file = path("reactor.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  // The class goes after saving and before reading, so the reader finds a record whose class it
  // does not know.
  ASSERT_TRUE(deletePwRxClass(CountingReactor::s_class));
  CountingReactor::s_class = nullptr;
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk);
  PwDbObjectId again;
  // Ids belong to one database, but handles are kept in the file, so the handle finds the same
  // object in the reopened drawing.
  ASSERT_EQ(reopened.getPwDbObjectId(again, false, reactorId.handle()), Pwdb::eOk);
  EXPECT_EQ(dynamic_cast<CountingReactor*>(reopened.objectAt(again)), nullptr);
  // Registering also revives objects already read. The object is fetched again by id, since what
  // stood there before was not a CountingReactor.
  registerCountingReactor();
  auto* alive = dynamic_cast<CountingReactor*>(reopened.objectAt(again));
  ASSERT_NE(alive, nullptr);
  EXPECT_EQ(alive->m_users, 1);

  g_log.clear();
  PwDbObjectId edgeAgain;
  ASSERT_EQ(reopened.getPwDbObjectId(edgeAgain, false, edge.handle()), Pwdb::eOk);
  ASSERT_EQ(pwdbOpenObject(line, edgeAgain, PwDb::kForWrite), Pwdb::eOk);
  line->setEndPoint(PwGePoint3d(2, 0, 0));
  line->close();
  // The handle in the log is the old one, and the entry shows that the edge read from the file is
  // still tied to the revived reactor.
  EXPECT_EQ(g_log, L"modified " + h + L";");
}

TEST_F(DbReactor, UndoPutsBackWhatACommandChangedAndTellsTheReactorsItIsUndoing) {
  attachToNewEdge();
  CountingReactor* reactor = m_reactor;
  const PwDbObjectId reactorId = m_reactorId, edge = m_edge;
  const std::wstring h = edge.handle().text();
  PwDbLine* line = nullptr;
  // The edge and the reactor were made before any mark, so even they cannot be undone.
  EXPECT_EQ(db()->undo(), Pwdb::eNotApplicable) << "nothing is recorded without a mark";

  // Two commands: one moves the edge, one erases it.
  db()->startUndoMark(L"MOVE");
  ASSERT_EQ(pwdbOpenObject(line, edge, PwDb::kForWrite), Pwdb::eOk);
  line->setEndPoint(PwGePoint3d(5, 0, 0));
  line->close();
  // Undo passes over a mark without changes: the second undo below gives "MOVE", not "LIST".
  db()->startUndoMark(L"LIST");  // changes nothing
  db()->startUndoMark(L"ERASE");
  ASSERT_EQ(pwdbOpenObject(line, edge, PwDb::kForWrite), Pwdb::eOk);
  line->erase();
  line->close();
  EXPECT_EQ(reactor->m_users, 0);
  g_log.clear();

  // Undoing the erasure: the reactor counts the edge again but starts no work of its own.
  std::wstring name;
  ASSERT_EQ(db()->undo(&name), Pwdb::eOk);
  EXPECT_EQ(name, L"ERASE");
  EXPECT_FALSE(edge.isErased());
  EXPECT_EQ(reactor->m_users, 1);
  // The restore is told through erased(), which lifts the counter from 0 to 1, while modified()
  // returns early because the edge is undoing.
  EXPECT_EQ(g_log, L"unerased " + h + L";");
  ASSERT_EQ(db()->undo(&name), Pwdb::eOk);
  EXPECT_EQ(name, L"MOVE");
  ASSERT_EQ(pwdbOpenObject(line, edge, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(line->endPoint(), PwGePoint3d(1, 0, 0));
  EXPECT_TRUE(line->hasPersistentReactor(reactorId));
  // The undoing state lasts only as long as the undo itself, so later changes are logged as usual.
  EXPECT_FALSE(line->isUndoing());
  line->close();
  EXPECT_EQ(g_log, L"unerased " + h + L";") << "a change that is undone regenerates nothing";
  EXPECT_EQ(db()->undo(), Pwdb::eNotApplicable);

  // What a command made is gone again.
  db()->startUndoMark(L"LINE");
  const PwDbObjectId made = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(0, 1, 0)));
  ASSERT_EQ(db()->undo(), Pwdb::eOk);
  // Undoing a creation erases the object and does not remove it, so its id can still be asked.
  EXPECT_TRUE(made.isErased());
}

TEST_F(DbReactor, UndoKeepsWhatWasMadeOrChangedWhileRecordingWasDisabled) {
  const PwDbObjectId changed = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  db()->startUndoMark(L"TIDY");
  // From here to the matching call nothing is recorded, though the mark stays open: the line added
  // after that belongs to "TIDY" again.
  db()->disableUndoRecording(true);
  const PwDbObjectId kept = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(0, 2, 0)));
  PwDbLine* line = nullptr;
  ASSERT_EQ(pwdbOpenObject(line, changed, PwDb::kForWrite), Pwdb::eOk);
  line->setEndPoint(PwGePoint3d(3, 0, 0));
  line->close();
  db()->disableUndoRecording(false);
  const PwDbObjectId made = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(0, 4, 0)));

  ASSERT_EQ(db()->undo(), Pwdb::eOk);
  // One undo takes back the line that was recorded and leaves both the line made and the end point
  // moved off the record.
  EXPECT_TRUE(made.isErased());
  EXPECT_FALSE(kept.isErased());
  ASSERT_EQ(pwdbOpenObject(line, changed, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(line->endPoint(), PwGePoint3d(3, 0, 0));
  line->close();
}

TEST_F(DbReactor, AnUnexpectedGroupAfterTheMarkerIsRefused) {
  std::vector<PwRbItem> items = {PwRbItem::makeText(100, L"VelmCountingReactor"), PwRbItem::makeInt(90, 3),
                                 PwRbItem::makeText(1, L"stray")};
  // The filer reads from a list in memory, so the order of groups can be made wrong without a
  // file.
  PwDbDxfFiler filer(db(), std::move(items));
  CountingReactor reactor;
  EXPECT_EQ(reactor.dxfInFields(&filer), Pwdb::eInvalidDxfCode);
  // The marker is accepted, group 90 sets the counter to 3, and only then does group 1 cause the
  // refusal, so the value read before it stays.
  EXPECT_EQ(reactor.m_users, 3);
}

}  // namespace
