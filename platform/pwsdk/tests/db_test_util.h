// A fresh drawing as the working database, and small builders for the database tests.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "pwsdk/database.h"
#include "testing/scratch_folder.h"

// Gives each test a new PwDbDatabase as the host's working database, a scratch folder for its
// files, and helpers that file entities, layers and dictionary objects and close what they opened.
// SetUp clears refusals left armed earlier before it creates the database, and TearDown takes the
// working database away before deleting it, so the host is not left pointing at a dead object. The
// helpers report a failure with EXPECT and carry on.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pwdbClearRefusals();
    m_db = std::make_unique<PwDbDatabase>();
    pwdbHostApplicationServices()->setWorkingDatabase(m_db.get());
  }
  void TearDown() override {
    pwdbClearRefusals();
    pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
    m_db.reset();
  }

  PwDbDatabase* db() const { return m_db.get(); }
  std::wstring path(const char* name) const { return (m_dir / name).wstring(); }

  // Appends an entity to model space and closes it; returns its id.
  PwDbObjectId append(PwDbEntity* entity, PwDbDatabase* database = nullptr) {
    // With no database given the entity goes into the fixture's own drawing; a test that builds a
    // second drawing passes its address.
    database = database ? database : m_db.get();
    PwDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(pwdbOpenObject(space, database->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
    PwDbObjectId id;
    EXPECT_EQ(space->appendPwDbEntity(id, entity), Pwdb::eOk);
    entity->close();
    space->close();
    return id;
  }

  PwDbObjectId addLayer(const wchar_t* name, int color) {
    PwDbLayerTable* layers = nullptr;
    EXPECT_EQ(m_db->getLayerTable(layers, PwDb::kForWrite), Pwdb::eOk);
    auto* layer = new PwDbLayerTableRecord();
    layer->setName(name);
    layer->setColorIndex(color);
    PwDbObjectId id;
    EXPECT_EQ(layers->add(layer, id), Pwdb::eOk);
    layer->close();
    layers->close();
    return id;
  }

  // Files a new object under a key of the named-objects dictionary; returns its id.
  PwDbObjectId addToNamedObjects(const wchar_t* key, PwDbObject* object) {
    PwDbDictionary* named = nullptr;
    EXPECT_EQ(m_db->getNamedObjectsDictionary(named, PwDb::kForWrite), Pwdb::eOk);
    PwDbObjectId id;
    EXPECT_EQ(named->setAt(key, object, id), Pwdb::eOk);
    object->close();
    named->close();
    return id;
  }

 private:
  std::unique_ptr<PwDbDatabase> m_db;
  velm::testing::ScratchFolder m_scratch;
  // Refers into m_scratch, so it must stay declared after it: members are initialised in
  // declaration order.
  const std::filesystem::path& m_dir = m_scratch.path();
};

inline std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
