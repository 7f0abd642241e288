/*
 * Checks who owns an entity before and after it is offered to the model space of the working
 * database. The fixture makes a new database the working one, and the function under test finds it
 * there rather than through a parameter. On success the caller's pointer is emptied and the id is
 * set; on failure the id stays null and the pointer keeps the entity.
 */
#include "common/plugin/model_space.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AppendToModelSpace : public testing::Test {
 protected:
  void SetUp() override { pwdbHostApplicationServices()->setWorkingDatabase(m_db.get()); }
  // Runs before m_db is destroyed, so the host services are not left pointing to a deleted
  // database.
  void TearDown() override { pwdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  std::unique_ptr<PwDbDatabase> m_db = std::make_unique<PwDbDatabase>();
};

}  // namespace

TEST_F(AppendToModelSpace, TheDrawingTakesTheEntityClosed) {
  PwDbObjectId id;
  std::unique_ptr<PwDbEntity> line = std::make_unique<PwDbLine>(PwGePoint3d(0, 0, 0), PwGePoint3d(10, 0, 0));
  ASSERT_TRUE(appendToModelSpace(id, line));
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(line, nullptr) << "the drawing took the entity";
  PwDbEntity* entity = nullptr;
  ASSERT_EQ(pwdbOpenObject(entity, id, PwDb::kForRead), Pwdb::eOk) << "a closed entity opens again";
  EXPECT_NE(PwDbLine::cast(entity), nullptr);
  entity->close();
}

TEST_F(AppendToModelSpace, WithoutADrawingTheEntityStaysTheCallers) {
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  std::unique_ptr<PwDbEntity> owned = std::make_unique<PwDbLine>(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 1, 0));
  PwDbObjectId id;
  EXPECT_FALSE(appendToModelSpace(id, owned));
  EXPECT_TRUE(id.isNull());
  ASSERT_NE(owned, nullptr) << "the caller still owns what the drawing did not take";
  EXPECT_TRUE(owned->objectId().isNull());
}

TEST_F(AppendToModelSpace, ARefusedAppendHandsTheEntityBackAndFreesModelSpace) {
  // The refusal holds for one call only, which is why the same entity can be appended on the
  // second try.
  pwdbRefuseOnce("PwDbBlockTableRecord::appendPwDbEntity");
  PwDbObjectId id;
  std::unique_ptr<PwDbEntity> owned = std::make_unique<PwDbLine>(PwGePoint3d(0, 0, 0), PwGePoint3d(2, 2, 0));
  EXPECT_FALSE(appendToModelSpace(id, owned));
  EXPECT_TRUE(id.isNull());
  ASSERT_NE(owned, nullptr) << "handed back, not deleted";
  ASSERT_TRUE(appendToModelSpace(id, owned)) << "model space was closed again after the refusal";
  EXPECT_EQ(owned, nullptr) << "the drawing took the entity";
}
