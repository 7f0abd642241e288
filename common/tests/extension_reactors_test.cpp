/*
 * Checks that sharedReactorObject keeps one object per key in a dictionary of the working drawing
 * and calls the factory only for a key not yet there. g_made counts the factory calls, so asking
 * twice for one key must not raise it, while two keys give two calls and two entries.
 */
#include "common/plugin/extension_reactors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int g_made = 0;
PwDbObject* makeXrecord() {
  ++g_made;
  return new PwDbXrecord();
}

class SharedReactorObject : public testing::Test {
 protected:
  void SetUp() override {
    g_made = 0;
    pwdbHostApplicationServices()->setWorkingDatabase(m_db.get());
  }
  // Cleared before the fixture's members are destroyed, so the host is not left with a pointer to
  // a deleted database.
  void TearDown() override { pwdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  std::unique_ptr<PwDbDatabase> m_db = std::make_unique<PwDbDatabase>();
};

}  // namespace

TEST_F(SharedReactorObject, OneObjectPerKeyMadeOnDemandBesideOtherPlugInsKeys) {
  const PwDbObjectId first = sharedReactorObject(L"A_NOTIFIER", makeXrecord);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(sharedReactorObject(L"A_NOTIFIER", makeXrecord), first);
  const PwDbObjectId other = sharedReactorObject(L"B_NOTIFIER", makeXrecord);
  EXPECT_NE(other, first);
  EXPECT_EQ(g_made, 2);
  PwDbDictionary* named = nullptr;
  ASSERT_EQ(m_db->getNamedObjectsDictionary(named, PwDb::kForRead), Pwdb::eOk);
  PwDbObjectId extId;
  EXPECT_EQ(named->getAt(kVelmExtensionDictionary, extId), Pwdb::eOk);
  named->close();
  PwDbDictionary* ext = nullptr;
  ASSERT_EQ(pwdbOpenObject(ext, extId, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(ext->numEntries(), 2);
  ext->close();
}

TEST_F(SharedReactorObject, NoDrawingNoObject) {
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_TRUE(sharedReactorObject(L"A_NOTIFIER", makeXrecord).isNull());
  EXPECT_EQ(g_made, 0);
}
