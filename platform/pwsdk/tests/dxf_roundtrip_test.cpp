// Saving and opening whole drawings: every object, value and handle comes back.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf_test_drawing.h"
#include "pwsdk/dxf/dxf_names.h"
#include "testing/testdata.h"

namespace {

// Saves drawings with saveAs, reads them into separate databases with readDxfFile, and compares
// dumps, object counts, handles and file text. Several tests edit the saved text before reading
// it, to bring in unknown classes, foreign record layouts or errors that this host's writer would
// not produce. Others make a save or a read fail and check that the old file or the open drawing
// is unchanged. expectStableRoundTrip serves the tests on foreign files: it reads, saves, reads
// again and demands equal dumps.
TEST_F(DxfRoundTrip, EveryObjectValueAndHandleSurvivesSaveAndOpen) {
  buildDrawing();
  const std::wstring file = path("drawing.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk) << narrow(db()->lastError());
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk) << narrow(reopened.lastError());

  const std::wstring before = pwdbDumpDatabase(db());
  const std::wstring after = pwdbDumpDatabase(&reopened);
  EXPECT_EQ(after, before);
  EXPECT_EQ(reopened.numObjects(), db()->numObjects());

  // Values read directly.
  PwDbObjectId id;
  // Objects are looked up by handle, since the ids held by the fixture belong to the first
  // database and only handles are stored in the file.
  ASSERT_EQ(reopened.getPwDbObjectId(id, false, m_lw.handle()), Pwdb::eOk);
  PwDbPolyline* lw = nullptr;
  ASSERT_EQ(pwdbOpenObject(lw, id, PwDb::kForRead), Pwdb::eOk);
  double bulge = 0, start = 0, end = 0;
  lw->getBulgeAt(0, bulge);
  // Compared exactly, so the writer must put out enough digits for the same double to be read
  // back.
  EXPECT_EQ(bulge, 0.414213562373095);
  lw->getWidthsAt(1, start, end);
  EXPECT_EQ(start, 0.5);
  EXPECT_EQ(end, 0.25);
  lw->getWidthsAt(2, start, end);
  EXPECT_EQ(start, -1.0) << "no width of its own stays so";
  EXPECT_TRUE(lw->isClosed());
  EXPECT_EQ(lw->elevation(), 123.456);
  EXPECT_EQ(lw->layer(), L"B\u00f6schung");
  PwDbObjectId reactor;
  // The reactor link is stored as a handle too; it has to lead to the object in the reopened
  // drawing, not to the one in the original.
  ASSERT_EQ(reopened.getPwDbObjectId(reactor, false, m_reactor.handle()), Pwdb::eOk);
  EXPECT_TRUE(lw->hasPersistentReactor(reactor));
  ASSERT_NE(StationList::cast(reopened.objectAt(reactor)), nullptr);
  EXPECT_EQ(StationList::cast(reopened.objectAt(reactor))->stations, (std::vector<double>{0.0, 12.5, 100.125}));
  lw->close();

  ASSERT_EQ(reopened.getPwDbObjectId(id, false, m_text.handle()), Pwdb::eOk);
  PwDbText* text = nullptr;
  ASSERT_EQ(pwdbOpenObject(text, id, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(text->textString(), L"KM 0+100 \u00e4\u00f6\u00fc\u00df \u20ac \u03a9");
  EXPECT_EQ(text->horizontalMode(), PwDb::kTextRight);
  EXPECT_EQ(text->verticalMode(), PwDb::kTextTop);
  // The one value compared within a tolerance: DXF files keep text angles in degrees, and
  // converting to another unit and back can change the last bits.
  EXPECT_NEAR(text->rotation(), 0.7, 1e-12);
  EXPECT_EQ(text->alignmentPoint(), PwGePoint3d(4, 4, 0));
  text->close();

  ASSERT_EQ(reopened.getPwDbObjectId(id, false, m_poly2d.handle()), Pwdb::eOk);
  PwDb2dPolyline* poly = nullptr;
  ASSERT_EQ(pwdbOpenObject(poly, id, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(poly->vertexBulges(), (PwGeDoubleArray{0.5, 0.0, 0.0}));
  EXPECT_EQ(poly->vertexPoints()[1], PwGePoint3d(5, 0, 12.5));
  poly->close();

  ASSERT_EQ(reopened.getPwDbObjectId(id, false, m_xrecord.handle()), Pwdb::eOk);
  PwDbXrecord* xrecord = nullptr;
  ASSERT_EQ(pwdbOpenObject(xrecord, id, PwDb::kForRead), Pwdb::eOk);
  resbuf* chain = nullptr;
  xrecord->rbChain(&chain);
  xrecord->close();
  // Must stop the test on a mismatch, because the steps below follow rbnext without checking for
  // the end of the chain.
  ASSERT_EQ(pwutRbLength(chain), 17);
  // The text contains the characters of a \U+ escape literally. Reading must give them back as
  // they are and not turn them into the letter A; quotes, a tab and a character beyond 16 bits
  // have to survive as well.
  EXPECT_STREQ(chain->resval.rstring, L"a\\U+0041 \"quoted\" \u00e4 \u4e2d \U0001F600 tab\tend");
  EXPECT_STREQ(chain->rbnext->resval.rstring, L"");
  EXPECT_STREQ(chain->rbnext->rbnext->resval.rstring, L"  padded  ");
  resbuf* rb = chain;
  // Five steps from the head reach the sixth value, the negative zero.
  for (int i = 0; i < 5; ++i) rb = rb->rbnext;
  // The sign bit is tested because -0.0 == 0.0 holds, so a plain comparison would miss a lost
  // sign.
  EXPECT_TRUE(std::signbit(rb->resval.rreal)) << "-0.0 keeps its sign";
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rreal, std::numeric_limits<double>::max());
  rb = rb->rbnext->rbnext;
  // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
  // before the minus sign is applied.
  EXPECT_EQ(rb->resval.rlong, -2147483647 - 1);
  pwutRelRb(chain);

  // The handle seed goes on where it was: a new object takes a handle never used.
  EXPECT_EQ(reopened.handseed(), db()->handseed());

  // Saving the reopened drawing writes the same file again.
  const std::wstring second = path("second.dxf");
  ASSERT_EQ(reopened.saveAs(second.c_str()), Pwdb::eOk);
  // Compares the whole text, so number formatting and the order of records must be the same on the
  // second save too.
  EXPECT_EQ(readText(second), readText(file));
}

TEST_F(DxfRoundTrip, ClassesOfExtensionsFileThemselvesAndWaitAsProxiesWhileAway) {
  auto* list = new StationList();
  list->stations = {1.0, 2.5};
  const PwDbObjectId id = addToNamedObjects(L"LIST", list);
  const std::wstring file = path("classes.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  // A CLASS record gives the record name, the class name and the application in groups 1, 2 and 3;
  // a reader without the extension learns from it what the record is.
  EXPECT_NE(readText(file).find("VELM_STATION_LIST\n  2\nStationList\n  3\nVelmTest"), std::string::npos)
      << "the class is declared";

  // Read while the class is registered: a live object.
  PwDbDatabase live(false);
  ASSERT_EQ(live.readDxfFile(file.c_str()), Pwdb::eOk);
  PwDbObjectId liveId;
  ASSERT_EQ(live.getPwDbObjectId(liveId, false, id.handle()), Pwdb::eOk);
  ASSERT_NE(StationList::cast(live.objectAt(liveId)), nullptr);
  EXPECT_EQ(StationList::cast(live.objectAt(liveId))->stations, (std::vector<double>{1.0, 2.5}));

  // The extension goes away: its objects become proxies that keep their data.
  const std::wstring dumpLive = pwdbDumpObject(db(), id.handle());
  // Unregistering affects drawings already open: the object in db() is dumped as a proxy right
  // afterwards, without any reading.
  ASSERT_TRUE(deletePwRxClass(StationList::s_class));
  StationList::s_class = nullptr;
  EXPECT_NE(pwdbDumpObject(db(), id.handle()).find(L"VELM_STATION_LIST (proxy)"), std::wstring::npos);
  const std::wstring proxyFile = path("proxy.dxf");
  ASSERT_EQ(db()->saveAs(proxyFile.c_str()), Pwdb::eOk);
  const std::string record = "  0\nVELM_STATION_LIST\n  5\n" + narrow(id.handle().text());
  const std::string liveText = readText(file);
  // Runs from the start of the record to the end of the file, so the comparison covers this record
  // and also everything written after it.
  const std::string liveRecord = liveText.substr(liveText.find(record));
  EXPECT_NE(readText(proxyFile).find(liveRecord), std::string::npos) << "a proxy writes what the object wrote";
  PwDbDatabase withoutClass(false);
  // Reads the file while the class is unknown, so here the proxy comes from the reader and not
  // from a converted live object. Both kinds have to turn live again below.
  ASSERT_EQ(withoutClass.readDxfFile(file.c_str()), Pwdb::eOk);

  // It comes back: the proxies become live objects again, in every open drawing.
  StationList::s_class = newPwRxClass(L"StationList", L"PwDbObject", 33, 377, 0, &StationList::make,
                                      L"VELM_STATION_LIST", L"VelmTest");
  EXPECT_EQ(pwdbDumpObject(db(), id.handle()), dumpLive);
  PwDbObjectId back;
  ASSERT_EQ(withoutClass.getPwDbObjectId(back, false, id.handle()), Pwdb::eOk);
  // The cast succeeds only for a live StationList, so this drawing's proxy was replaced without
  // being read again.
  ASSERT_NE(StationList::cast(withoutClass.objectAt(back)), nullptr);
}

TEST_F(DxfRoundTrip, UnknownRecordsAreKeptAsProxiesAndWrittenBackUnchanged) {
  const std::wstring file = path("unknown.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  std::string text = readText(file);
  // Another program's class: an object in the named-objects dictionary and an entity.
  const std::string objectRecord =
      "  0\nFOREIGN_THING\n  5\nF00\n330\n6\n100\nForeignThing\n 90\n3\n  1\nkeep me\n 40\n2.5\n"
      " 10\n1.0\n 20\n2.0\n 30\n3.0\n 42\n7.0\n";
  const std::string entityRecord =
      "  0\nFOREIGN_SHAPE\n  5\nF01\n330\nC\n100\nAcDbEntity\n  8\nFremd\n 62\n3\n370\n25\n100\nForeignShape\n"
      " 10\n5.0\n 20\n6.0\n 11\n7.0\n 21\n8.0\n"
      // A mesh and a block reference with an attribute: records that follow their owner.
      "  0\nPOLYLINE\n  5\nF02\n330\nC\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyFaceMesh\n 66\n1\n 70\n64\n"
      "  0\nVERTEX\n  5\nF03\n330\nF02\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n 10\n1.0\n 20\n2.0\n 30\n3.0\n"
      "  0\nSEQEND\n  5\nF04\n330\nF02\n100\nAcDbEntity\n  8\n0\n"
      "  0\nINSERT\n  5\nF05\n330\nC\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n 66\n1\n  2\nSYMBOL\n"
      " 10\n1.0\n 20\n1.0\n 30\n0.0\n"
      "  0\nATTRIB\n  5\nF06\n330\nF05\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n  1\nKM 1\n"
      "  0\nSEQEND\n  5\nF07\n330\nF05\n100\nAcDbEntity\n  8\n0\n";
  // Declares both classes. Group 281 says whether a class is an entity: 0 for FOREIGN_THING, which
  // goes into the objects section, and 1 for FOREIGN_SHAPE, which goes among the entities.
  const std::string classes =
      "  0\nCLASS\n  1\nFOREIGN_THING\n  2\nForeignThing\n  3\nOther\n 90\n1\n 91\n1\n280\n0\n281\n0\n"
      "  0\nCLASS\n  1\nFOREIGN_SHAPE\n  2\nForeignShape\n  3\nOther\n 90\n1\n 91\n1\n280\n0\n281\n1\n";
  // Each insertion goes in front of the first ENDSEC after the section's name, that is, at the end
  // of that section. The positions are searched anew each time because the insertion before has
  // moved the text.
  text.insert(text.find("  0\nENDSEC\n", text.find("CLASSES")), classes);
  text.insert(text.find("  0\nENDSEC\n", text.find("ENTITIES")), entityRecord);
  text.insert(text.find("  0\nENDSEC\n", text.find("OBJECTS")), objectRecord);
  const std::string rootEntries = "100\nAcDbDictionary\n281\n1\n";
  // The first dictionary of the objects section is the named-objects dictionary. The entry goes
  // right behind its header and ties F00 to the key FOREIGN, which is looked up after reading.
  text.insert(text.find(rootEntries, text.find("OBJECTS")) + rootEntries.size(), "  3\nFOREIGN\n350\nF00\n");
  writeText(file, text);

  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk) << narrow(reopened.lastError());
  EXPECT_NE(pwdbDumpObject(&reopened, PwDbHandle(0xF00)).find(L"FOREIGN_THING (proxy)"), std::wstring::npos);
  PwDbObjectId shapeId;
  ASSERT_EQ(reopened.getPwDbObjectId(shapeId, false, PwDbHandle(0xF01)), Pwdb::eOk);
  const auto* shape = PwDbProxyEntity::cast(reopened.objectAt(shapeId));
  ASSERT_NE(shape, nullptr);
  // Layer and colour come from groups 8 and 62 of the unknown record, so a proxy entity still
  // answers for the properties common to entities.
  EXPECT_EQ(shape->layer(), L"Fremd");
  EXPECT_EQ(shape->colorIndex(), 3);
  PwDbDictionary* named = nullptr;
  ASSERT_EQ(reopened.getNamedObjectsDictionary(named, PwDb::kForRead), Pwdb::eOk);
  EXPECT_TRUE(named->has(L"FOREIGN"));
  named->close();

  const std::wstring again = path("again.dxf");
  ASSERT_EQ(reopened.saveAs(again.c_str()), Pwdb::eOk);
  const std::string written = readText(again);
  EXPECT_NE(written.find(objectRecord), std::string::npos);
  // The records are searched as one block, so the vertices, attributes and SEQENDs must follow
  // their owners in the same order, with nothing in between.
  EXPECT_NE(written.find(entityRecord), std::string::npos);
  EXPECT_NE(written.find("  1\nFOREIGN_SHAPE\n  2\nForeignShape\n  3\nOther\n"), std::string::npos);
}

TEST_F(DxfRoundTrip, FailedSaveLeavesTheOldFileAsItWas) {
  buildDrawing();
  const std::wstring file = path("kept.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  const std::string good = readText(file);
  // Changes the drawing after the good save, so a save that did go through would alter the file
  // and be noticed.
  append(new PwDbPoint(PwGePoint3d(99, 99, 99)));

  // Makes the next saveAs fail once; the later saves in this test fail for reasons of their own.
  pwdbRefuseOnce("PwDbDatabase::saveAs", Pwdb::eFileWriteError);
  EXPECT_EQ(db()->saveAs(file.c_str()), Pwdb::eFileWriteError);
  EXPECT_EQ(readText(file), good);

  const std::wstring nowhere = path("missing-folder/x.dxf");
  EXPECT_EQ(db()->saveAs(nowhere.c_str()), Pwdb::eFileAccessErr);
  EXPECT_NE(db()->lastError().find(nowhere), std::wstring::npos) << narrow(db()->lastError());

  // An object that cannot file itself stops the save before anything is written.
  class Unfileable : public PwDbXrecord {
   public:
    Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override {
      filer->writeDouble(1, 1.0);  // a real under a text code
      // The result of writeDouble is not looked at; the filer remembers the error, and handing on
      // its status is what tells the save to stop.
      return filer->filerStatus();
    }
  };
  // Comes last because the object stays in the drawing, and each save after this point fails on
  // it.
  addToNamedObjects(L"UNFILEABLE", new Unfileable());
  EXPECT_EQ(db()->saveAs(file.c_str()), Pwdb::eFileWriteError);
  EXPECT_NE(db()->lastError().find(file), std::wstring::npos) << narrow(db()->lastError());
  EXPECT_EQ(readText(file), good);

  // Counts what lies in the folder of the kept file. The only successful save wrote kept.dxf, so
  // one entry means the failed ones left nothing.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(DxfRoundTrip, ReadErrorsNameFileAndLineAndLeaveTheDrawingAsItWas) {
  const std::wstring good = path("good.dxf");
  ASSERT_EQ(db()->saveAs(good.c_str()), Pwdb::eOk);
  const std::string text = readText(good);
  // Changes only the first occurrence. If the text is not found, replace throws, so a change in
  // the writer's output cannot quietly turn a case into a test of a good file.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string out = text;
    out.replace(out.find(from), from.size(), to);
    return out;
  };
  struct Case {
    const char* name;
    std::string content;
    const wchar_t* expected;
  } cases[] = {
      {"group code not a number", "  0\nSECTION\nxx\nHEADER\n", L"line 3: a group code was expected."},
      {"real expected", replaced(" 40\n0.0\n", " 40\nabc\n"), L": group 40 needs a real number."},
      {"end of file missing", text.substr(0, text.rfind("  0\nEOF")), L"the end of file marker is missing."},
      {"old version", replaced("AC1018", "AC1009"), L"AC1015 or later is needed."},
      {"handle used twice", replaced("  5\nB\n", "  5\nA\n"), L"used twice."},
      // Reals where integers belong once overflowed: 1e19 opened as group code 0.
      {"group code as a huge real", replaced(" 40\n0.0\n", "1e19\n0.0\n"), L"the group code 1e19 is out of range."},
      {"integer as a huge real", replaced("AcDbSymbolTable\n 70\n", "AcDbSymbolTable\n 70\n1e50\n 70\n"),
       L"group 70 needs an integer."},
      {"integer out of 64 bits", replaced("AcDbSymbolTable\n 70\n", "AcDbSymbolTable\n 70\n99999999999999999999\n 70\n"),
       L"group 70 needs an integer."},
      {"16-bit integer out of range", replaced("AcDbSymbolTable\n 70\n", "AcDbSymbolTable\n 70\n70000\n 70\n"),
       L"group 70 holds an integer out of its range."},
      {"NUL in a value", replaced(" 40\n0.0\n", "  1\nab" + std::string(1, '\0') + "c\n 40\n0.0\n"),
       L"the value holds a NUL character."},
  };
  // The drawing is read into the same database in each case, so one dump serves for all of them:
  // no failed read may change anything.
  const std::wstring dumpBefore = pwdbDumpDatabase(db());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring file = path("bad.dxf");
    writeText(file, c.content);
    EXPECT_EQ(db()->readDxfFile(file.c_str()), Pwdb::eDxfReadError);
    EXPECT_NE(db()->lastError().find(file), std::wstring::npos) << narrow(db()->lastError());
    EXPECT_NE(db()->lastError().find(c.expected), std::wstring::npos) << narrow(db()->lastError());
    const std::wstring& message = db()->lastError();
    // The first ", line " starts two characters before its "line ". If the message named a line
    // twice, the last "line " would lie further on and the positions would differ; a message
    // without a line fails as well.
    EXPECT_EQ(message.find(L", line "), message.rfind(L"line ") - 2) << "the line is named once";
    EXPECT_EQ(pwdbDumpDatabase(db()), dumpBefore);
  }
  // What is no drawing file at all says what it is.
  EXPECT_EQ(db()->readDxfFile(path("absent.dxf").c_str()), Pwdb::eFileNotFound);
  EXPECT_EQ(db()->lastError(), L"Cannot read the drawing " + path("absent.dxf") + L": it does not exist.");
  // An empty name gives the scratch folder itself. It exists but is no file, so the status matches
  // that of an absent file and only the message tells them apart.
  const std::wstring folder = path("");
  EXPECT_EQ(db()->readDxfFile(folder.c_str()), Pwdb::eFileNotFound);
  EXPECT_EQ(db()->lastError(), L"Cannot read the drawing " + folder + L": it is a folder.");
  EXPECT_EQ(pwdbDumpDatabase(db()), dumpBefore);
}

TEST_F(DxfRoundTrip, ReadingReplacesTheDrawingAndOldIdsStopResolving) {
  const PwDbObjectId old = append(new PwDbPoint());
  PwDbDatabase side;
  append(new PwDbLine(), &side);
  append(new PwDbLine(), &side);
  const std::wstring file = path("side.dxf");
  ASSERT_EQ(side.saveAs(file.c_str()), Pwdb::eOk);

  ASSERT_EQ(db()->readDxfFile(file.c_str()), Pwdb::eOk);
  // The point drawn before is gone and the two lines are there, just as in the side drawing.
  EXPECT_EQ(pwdbDumpDatabase(db()), pwdbDumpDatabase(&side));
  PwDbObject* obj = nullptr;
  // Ids from before the read must fail to open instead of reaching an object of the new content.
  EXPECT_EQ(pwdbOpenObject(obj, old, PwDb::kForRead), Pwdb::eNullObjectId);
  EXPECT_EQ(pwdbHostApplicationServices()->workingDatabase(), db());
  const PwDbObjectId fresh = append(new PwDbPoint());
  // The database object itself stays the same through the read, so pointers to it remain usable
  // and new entities go into it as before.
  EXPECT_EQ(fresh.database(), db());
}

}  // namespace

namespace {

// The names of the groups that hold reactors and the extension dictionary.
const std::string kReactors = narrow(pwdxf::kReactorGroup);
const std::string kXdict = narrow(pwdxf::kExtensionDictionaryGroup);

// Opens the file, saves it, opens what was saved: both readings must agree.
void expectStableRoundTrip(const std::wstring& file, const std::wstring& again, std::string* written = nullptr) {
  PwDbDatabase first(false);
  ASSERT_EQ(first.readDxfFile(file.c_str()), Pwdb::eOk) << narrow(first.lastError());
  ASSERT_EQ(first.saveAs(again.c_str()), Pwdb::eOk) << narrow(first.lastError());
  PwDbDatabase second(false);
  ASSERT_EQ(second.readDxfFile(again.c_str()), Pwdb::eOk) << narrow(second.lastError());
  EXPECT_EQ(second.numObjects(), first.numObjects());
  // Compared by hand rather than with EXPECT_EQ, which would print both complete dumps on a
  // mismatch.
  const std::wstring before = pwdbDumpDatabase(&first), after = pwdbDumpDatabase(&second);
  if (before != after) {
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    // Shows 400 characters from 200 before the first difference. A difference at 1000 gives a
    // start of 800; one at 150 starts at 0, as the unsigned subtraction would wrap around.
    const size_t from = at > 200 ? at - 200 : 0;
    ADD_FAILURE() << "the readings differ at\n" << narrow(before.substr(from, 400)) << "\n---\n"
                  << narrow(after.substr(from, 400));
  }
  // Filled only when the fatal checks above have passed. An ASSERT leaves just this helper, so
  // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  if (written) *written = readText(again);
}

}  // namespace

TEST_F(DxfRoundTrip, WhatOtherWritersPutAroundRecordsComesBack) {
  append(new PwDbLine());
  const std::wstring file = path("others.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  std::string text = readText(file);
  // A table header with reactors and an extension dictionary.
  const size_t layerTable = text.find("  2\nLAYER\n");
  ASSERT_NE(layerTable, std::string::npos);
  // The first owner group after the table's name belongs to the table header, so both bracketed
  // groups land between its handle and its owner. They name the same dictionary E01, once as a
  // reactor and once as the extension dictionary.
  text.insert(text.find("330\n0\n", layerTable), "102\n" + kReactors + "\n330\nE01\n102\n}\n102\n" + kXdict + "\n360\nE01\n102\n}\n");
  // A table this host keeps as text, whose record owns a dictionary.
  text.insert(text.find("  0\nTABLE\n"),
              "  0\nTABLE\n  2\nVPORT\n  5\nE10\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
              "  0\nVPORT\n  5\nE11\n102\n" + kXdict + "\n360\nE12\n102\n}\n330\nE10\n100\nAcDbSymbolTableRecord\n"
              "100\nAcDbViewportTableRecord\n  2\n*Active\n 70\n0\n  0\nENDTAB\n");
  // The dictionaries the inserted groups point to: E01 for the layer table and E12 for the
  // viewport record E11. Without them those handles would lead nowhere.
  const std::string ownedObjects =
      "  0\nDICTIONARY\n  5\nE01\n330\n3\n100\nAcDbDictionary\n281\n1\n"
      "  0\nDICTIONARY\n  5\nE12\n330\nE11\n100\nAcDbDictionary\n281\n1\n";
  text.insert(text.find("  0\nENDSEC\n", text.find("OBJECTS")), ownedObjects);
  // Entities naming an owner that is not there, or none that fits, and no layer.
  text.insert(text.find("  0\nENDSEC\n", text.find("ENTITIES")),
              "  0\nPOINT\n  5\nE20\n330\nEEEE\n100\nAcDbEntity\n  8\nLost\n100\nAcDbPoint\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
              "  0\nPOINT\n  5\nE21\n330\n3\n100\nAcDbEntity\n  8\n\n100\nAcDbPoint\n 10\n3.0\n 20\n4.0\n 30\n0.0\n");
  writeText(file, text);

  std::string written;
  ASSERT_NO_FATAL_FAILURE(expectStableRoundTrip(file, path("others_again.dxf"), &written));
  EXPECT_NE(written.find("  2\nLAYER\n  5\n"), std::string::npos);
  // Checks the place as well as the content: the group has to stand directly before the header's
  // owner and subclass marker.
  EXPECT_NE(written.find("102\n" + kXdict + "\n360\nE01\n102\n}\n330\n0\n100\nAcDbSymbolTable\n"), std::string::npos)
      << "the table header keeps its extension dictionary";
  EXPECT_NE(written.find("102\n" + kReactors + "\n330\nE01\n102\n}\n"), std::string::npos);
  EXPECT_NE(written.find("  5\nE12\n330\nE11\n"), std::string::npos) << "the viewport's dictionary is saved";
  // Only the handles are looked for, so this shows that the two points were kept and says nothing
  // about the owner or layer they were given.
  for (const char* handle : {"  5\nE20\n", "  5\nE21\n"}) EXPECT_NE(written.find(handle), std::string::npos) << handle;
}

TEST_F(DxfRoundTrip, ADrawingOfAnotherProgramKeepsEveryObjectThroughSaveAndReopen) {
  VELM_REQUIRE_TESTDATA();
  const std::wstring file = std::filesystem::path(VELM_TESTDATA "/ifcterrain/BadMuskau_DGM.dxf").wstring();
  std::string written;
  ASSERT_NO_FATAL_FAILURE(expectStableRoundTrip(file, path("muskau.dxf"), &written));
  // The layer table must keep its handle 1DB1 and still name 1E76 as its extension dictionary
  // after the save; renumbered handles would break this.
  EXPECT_NE(written.find("  2\nLAYER\n  5\n1DB1\n102\n" + kXdict + "\n360\n1E76\n"), std::string::npos);
}
