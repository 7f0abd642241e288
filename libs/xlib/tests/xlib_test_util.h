// A fresh drawing as the open document for every test, and direct looks into the
// drawing that do not go through the classes under test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"

class XlibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pwdbClearRefusals();
    pwDocManagerPtr()->openDocument(std::make_unique<PwDbDatabase>(), L"");
  }
  void TearDown() override {
    pwdbClearRefusals();
    pwDocManagerPtr()->closeDocument();
  }

  static PwDbDatabase* db() { return pwdbHostApplicationServices()->workingDatabase(); }

  // The id filed under a key of a dictionary; null when there is none.
  static PwDbObjectId entryOf(PwDbObjectId dictionary, const wchar_t* key) {
    PwDbDictionary* dict = nullptr;
    if (pwdbOpenObject(dict, dictionary, PwDb::kForRead) != Pwdb::eOk) return {};
    PwDbObjectId id;
    dict->getAt(key, id);
    dict->close();
    return id;
  }
  static PwDbObjectId subDictionary(const wchar_t* name) { return entryOf(db()->namedObjectsDictionaryId(), name); }
  static PwDbObjectId xrecordId(const wchar_t* dictionary, const wchar_t* xrecord) {
    const PwDbObjectId sub = subDictionary(dictionary);
    return sub.isNull() ? PwDbObjectId() : entryOf(sub, xrecord);
  }

  // The items of an xrecord as the drawing holds them; empty when there is none.
  static std::vector<PwRbItem> itemsOf(const wchar_t* dictionary, const wchar_t* xrecord) {
    PwDbXrecord* xrec = nullptr;
    if (pwdbOpenObject(xrec, xrecordId(dictionary, xrecord), PwDb::kForRead) != Pwdb::eOk) return {};
    std::vector<PwRbItem> items = xrec->items();
    xrec->close();
    return items;
  }

  // Files an xrecord with the items, creating the sub-dictionary, past the classes.
  static void putItems(const wchar_t* dictionary, const wchar_t* xrecord, const std::vector<PwRbItem>& items) {
    PwDbDictionary* named = nullptr;
    ASSERT_EQ(db()->getNamedObjectsDictionary(named, PwDb::kForWrite), Pwdb::eOk);
    PwDbObjectId subId;
    if (named->getAt(dictionary, subId) != Pwdb::eOk) {
      auto* sub = new PwDbDictionary();
      ASSERT_EQ(named->setAt(dictionary, sub, subId), Pwdb::eOk);
      sub->close();
    }
    named->close();
    PwDbDictionary* sub = nullptr;
    ASSERT_EQ(pwdbOpenObject(sub, subId, PwDb::kForWrite), Pwdb::eOk);
    PwDbObjectId id;
    PwDbXrecord* xrec = nullptr;
    if (sub->getAt(xrecord, id) == Pwdb::eOk) {
      ASSERT_EQ(pwdbOpenObject(xrec, id, PwDb::kForWrite), Pwdb::eOk);
    } else {
      xrec = new PwDbXrecord();
      ASSERT_EQ(sub->setAt(xrecord, xrec, id), Pwdb::eOk);
    }
    resbuf* chain = pwrbChainFromItems(items);
    EXPECT_EQ(xrec->setFromRbChain(chain), Pwdb::eOk);
    pwutRelRb(chain);
    xrec->close();
    sub->close();
  }

  // True when nobody holds the object open: it opens for write and closes again.
  static bool isClosed(PwDbObjectId id) {
    PwDbObject* object = nullptr;
    if (pwdbOpenObject(object, id, PwDb::kForWrite) != Pwdb::eOk) return false;
    object->close();
    return true;
  }

  // A line in model space; its id.
  static PwDbObjectId addLine(PwDbDatabase* database = nullptr) {
    database = database ? database : db();
    PwDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(pwdbOpenObject(space, database->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
    auto* line = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(10, 5, 0));
    PwDbObjectId id;
    EXPECT_EQ(space->appendPwDbEntity(id, line), Pwdb::eOk);
    line->close();
    space->close();
    return id;
  }
};

// Readable failures.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << WideToUtf8(text.str()) << '"'; }
inline void PrintTo(const PwRbItem& item, std::ostream* os) {
  *os << "(" << item.code << ", ";
  switch (item.type) {
    case PwRbType::kText:
      *os << '"' << WideToUtf8(item.text) << '"';
      break;
    case PwRbType::kPoint:
      *os << item.v[0] << "," << item.v[1] << "," << item.v[2];
      break;
    case PwRbType::kReal:
      *os << item.v[0];
      break;
    case PwRbType::kHandle:
      *os << "handle " << WideToUtf8(item.handle.text());
      break;
    default:
      *os << item.integer;
      break;
  }
  *os << ")";
}

inline PwRbItem textAt(int code, const wchar_t* text) { return PwRbItem::makeText(code, text); }
inline PwRbItem intAt(int code, long long value) { return PwRbItem::makeInt(code, value); }
