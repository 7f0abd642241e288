// A drawing with something of everything the system stores, and an extension's class,
// shared by the drawing-file tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "db_test_util.h"
#include "testing/scratch_folder.h"

inline std::string readText(const std::wstring& file) { return velm::testing::fileContents(std::filesystem::path(file)); }

// Binary mode writes the line ends exactly as they are in the text; the file is closed when the
// function returns.
inline void writeText(const std::wstring& file, const std::string& text) {
  std::ofstream out(std::filesystem::path(file), std::ios::binary);
  out << text;
}

// An extension's class: a list of reals under a subclass marker of its own.
class StationList : public PwDbObject {
 public:
  // Null outside a running test: SetUp registers the class and TearDown takes it away. While it is
  // null, cast answers null for every object.
  static PwRxClass* s_class;
  static PwRxClass* desc() { return s_class; }
  PwRxClass* isA() const override { return s_class; }
  static StationList* cast(const PwRxObject* o) {
    return o && s_class && o->isKindOf(s_class) ? static_cast<StationList*>(const_cast<PwRxObject*>(o)) : nullptr;
  }
  static PwRxObject* make() { return new StationList(); }

  // The order is what dxfInFields relies on: base class fields, the marker, the count under 90,
  // then one 40 for each station. The stations 0, 12.5 and 100.125 give 90 with 3 and three groups
  // 40.
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override {
    PwDbObject::dxfOutFields(filer);
    filer->writeSubclassMarker(L"StationList");
    filer->writeInt32(90, static_cast<int>(stations.size()));
    for (double s : stations) filer->writeDouble(40, s);
    return filer->filerStatus();
  }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override {
    // Checked before anything is read or cleared, so an object not open for write keeps its
    // stations.
    if (assertWriteEnabled() != Pwdb::eOk) return Pwdb::eNotOpenForWrite;
    PwDbObject::dxfInFields(filer);
    stations.clear();
    if (!filer->atSubclassData(L"StationList")) return Pwdb::eInvalidDxfCode;
    PwRbItem item;
    // Reads until the filer has no further item. The count under 90 is accepted but not used: the
    // number of groups 40 decides how many stations there are.
    while (filer->readItem(item) == Pwdb::eOk) {
      if (item.code == 40) {
        stations.push_back(item.real());
      } else if (item.code != 90) {
        // The unknown item is handed back before the error is returned, so whoever reads next from
        // the filer meets it again.
        filer->pushBackItem();
        return Pwdb::eInvalidDxfCode;
      }
    }
    return Pwdb::eOk;
  }
  // Counts the notices that reach this object as the persistent reactor of another one. The count
  // is not written to the drawing, so an object read back starts at 0.
  void modified(const PwDbObject*) override { ++notices; }

  std::vector<double> stations;
  int notices = 0;
};
inline PwRxClass* StationList::s_class = nullptr;

class DxfRoundTrip : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Registered after the base SetUp and removed before the base TearDown. make is passed along
    // so that an object can be created from the class alone, as reading a drawing needs.
    StationList::s_class = newPwRxClass(L"StationList", L"PwDbObject", 33, 377, 0, &StationList::make,
                                        L"VELM_STATION_LIST", L"VelmTest");
    ASSERT_NE(StationList::s_class, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when SetUp failed, hence the test for null.
    if (StationList::s_class) deletePwRxClass(StationList::s_class);
    StationList::s_class = nullptr;
    DbTest::TearDown();
  }

  // A drawing with something of everything the system stores.
  void buildDrawing() {
    addLayer(L"Roads", 1);
    const PwDbObjectId slope = addLayer(L"B\u00f6schung", 3);
    PwDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(pwdbOpenObject(layer, slope, PwDb::kForWrite), Pwdb::eOk);
    // DXF marks a layer as off by a negative colour number, so the colour 3 and the off state have
    // to come back out of one group.
    layer->setIsOff(true);
    layer->close();
    // Both names head a section of the extended data set further down, and an application has to
    // be registered before data is stored under its name.
    ASSERT_EQ(pwdbRegApp(L"GWX_LANE"), RTNORM);
    ASSERT_EQ(pwdbRegApp(L"ALIGNMENT_HANDLE"), RTNORM);

    // Coordinates that short number formats spoil: 1000000.123456789 needs 16 digits and 1e-300 an
    // exponent.
    auto* line = new PwDbLine(PwGePoint3d(0.1, 0.2, 0.3), PwGePoint3d(1e6 + 0.123456789, -7, 1e-300));
    line->setLayer(L"Roads");
    line->setColorIndex(5);
    m_line = append(line);

    auto* lw = new PwDbPolyline();
    // A bulge is the tangent of a quarter of the arc's angle: 0.414213562373095 is tan(22.5°), a
    // quarter circle, and -1.0 on the next vertex is a half circle running clockwise.
    lw->addVertexAt(0, PwGePoint2d(0, 0), 0.414213562373095);
    lw->addVertexAt(1, PwGePoint2d(10, 0), -1.0, 0.5, 0.25);
    lw->addVertexAt(2, PwGePoint2d(10, 10));
    lw->setClosed(true);
    lw->setElevation(123.456);
    lw->setLayer(L"B\u00f6schung");
    m_lw = append(lw);

    PwGePoint3dArray points{PwGePoint3d(0, 0, 0), PwGePoint3d(5, 0, 0), PwGePoint3d(5, 5, 0)};
    // One bulge for each point. The polyline is open, so the last one belongs to no segment.
    PwGeDoubleArray bulges{0.5, 0.0, 0.0};
    m_poly2d = append(new PwDb2dPolyline(PwDb::k2dSimplePoly, points, 12.5, false, 0.0, 0.0, &bulges));
    m_poly3d = append(new PwDb3dPolyline(PwDb::k3dSimplePoly,
                                         PwGePoint3dArray{PwGePoint3d(1, 2, 3), PwGePoint3d(4, 5, 6.75)}, true));

    // The euro sign and the Greek letter are not in Latin-1, unlike the umlauts, so the text comes
    // back whole only if the encoding is handled.
    auto* text = new PwDbText(PwGePoint3d(1, 1, 0), L"KM 0+100 \u00e4\u00f6\u00fc\u00df \u20ac \u03a9",
                              PwDbObjectId(), 2.5, 0.7);
    // With a mode other than left and baseline it is the alignment point that places the text, so
    // it is set along with the modes.
    text->setHorizontalMode(PwDb::kTextRight);
    text->setVerticalMode(PwDb::kTextTop);
    text->setAlignmentPoint(PwGePoint3d(4, 4, 0));
    text->setWidthFactor(0.8);
    m_text = append(text);
    auto* mtext = new PwDbMText();
    // The backslash and P are the paragraph break of MText, so this one string shows as two lines.
    mtext->setContents(L"Legende\\PZeile 2");
    mtext->setAttachment(PwDbMText::kMiddleCenter);
    mtext->setTextHeight(3.5);
    append(mtext);

    // The angles are radians here but degrees in a DXF file: 0.25 is written as about 14.32 and
    // has to come back as 0.25.
    append(new PwDbArc(PwGePoint3d(5, 5, 0), 2.0, 0.25, 4.0));
    append(new PwDbCircle(PwGePoint3d(1, 1, 0), PwGeVector3d::kZAxis, 0.5));
    append(new PwDbPoint(PwGePoint3d(7, 8, 9)));
    // The corners of a solid go crosswise, the third lying opposite the second: this order gives a
    // square, not a bow tie.
    append(new PwDbSolid(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0), PwGePoint3d(0, 1, 0), PwGePoint3d(1, 1, 0)));
    auto* hatch = new PwDbHatch();
    hatch->appendLoop(PwDbHatch::kExternal, PwGePoint2dArray{PwGePoint2d(0, 0), PwGePoint2d(4, 0), PwGePoint2d(4, 3)},
                      PwGeDoubleArray{0.0, 0.3, 0.0});
    hatch->setColorIndex(82);
    m_hatch = append(hatch);

    // A block with one entity, inserted once.
    PwDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
    auto* block = new PwDbBlockTableRecord();
    block->setName(L"SYMBOL_TREE");
    PwDbObjectId blockId;
    ASSERT_EQ(blocks->add(block, blockId), Pwdb::eOk);
    block->setOrigin(PwGePoint3d(1, 1, 0));
    // The centre lies on the block's origin, so the insert at (20, 20) puts the circle exactly
    // there, and the scale of 2 turns its radius of 1 into 2.
    auto* symbol = new PwDbCircle(PwGePoint3d(1, 1, 0), PwGeVector3d::kZAxis, 1.0);
    ASSERT_EQ(block->appendPwDbEntity(symbol), Pwdb::eOk);
    symbol->close();
    blocks->close();
    block->close();
    auto* insert = new PwDbBlockReference(PwGePoint3d(20, 20, 0), blockId);
    insert->setRotation(0.5);
    insert->setScaleFactors(PwGeVector3d(2, 2, 1));
    append(insert);

    // Dictionaries and an xrecord with every value type.
    auto* settings = new PwDbDictionary();
    const PwDbObjectId settingsId = addToNamedObjects(L"GWX_MATERIAL_DEFS", settings);
    PwDbDictionary* open = nullptr;
    ASSERT_EQ(pwdbOpenObject(open, settingsId, PwDb::kForWrite), Pwdb::eOk);
    auto* all = new PwDbXrecord();
    // The record gets its id by entering the dictionary and stays open, so it can be filled below;
    // both have to be closed afterwards.
    ASSERT_EQ(open->setAt(L"ALL", all, m_xrecord), Pwdb::eOk);
    const double point[3] = {1.5, -2.25, 1e10};
    // The zero in the middle shows that the length of 4 counts, not a terminator.
    unsigned char bytes[4] = {0xDE, 0xAD, 0x00, 0x01};
    const pw_binary binary{4, bytes};
    pw_name lineName;
    pwdbGetPwName(lineName, m_line);
    // Pairs of code and value, ended by the final 0. The first text holds the characters \U+0041
    // literally, which must not come back as the letter A, and a character beyond 16 bits. The
    // numbers sit at the limits: -0.0, the largest double, and the smallest int, written as a
    // difference because 2147483648 does not fit an int. Codes such as 1, 40 and 90 repeat, so
    // order matters as well.
    resbuf* chain = pwutBuildList(
        1, L"a\\U+0041 \"quoted\" \u00e4 \u4e2d \U0001F600 tab\tend", 1, L"", 1, L"  padded  ", 10, point, 40, 0.1,
        40, -0.0, 40, std::numeric_limits<double>::max(), 70, -32768, 90, -2147483647 - 1, 90, 70000, 160,
        -(1LL << 62), 290, 1, 310, &binary, 320, L"ABC", 330, lineName, 1000, L"plain", 1071, 42, 0);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(all->setFromRbChain(chain), Pwdb::eOk);
    // The chain still belongs to the caller after setFromRbChain and is released here.
    pwutRelRb(chain);
    all->close();
    open->close();

    // Extended data of two applications.
    PwDbObject* obj = nullptr;
    ASSERT_EQ(pwdbOpenObject(obj, m_lw, PwDb::kForWrite), Pwdb::eOk);
    const double where[3] = {10, 20, 30};
    // 2F under 1000 is plain text that merely looks like a handle, while 1A under 1005 is a
    // handle. The braces under 1002 have to balance within their application.
    resbuf* xdata = pwutBuildList(1001, L"GWX_LANE", 1002, L"{", 1071, -2, 1070, 3, 1002, L"}", 1001,
                                  L"ALIGNMENT_HANDLE", 1000, L"2F", 1005, L"1A", 1010, where, 1040, 0.5, 0);
    ASSERT_EQ(obj->setXData(xdata), Pwdb::eOk);
    pwutRelRb(xdata);
    // An extension dictionary with an xrecord, and a persistent reactor.
    ASSERT_EQ(obj->createExtensionDictionary(), Pwdb::eOk);
    PwDbDictionary* xdict = nullptr;
    ASSERT_EQ(pwdbOpenObject(xdict, obj->extensionDictionary(), PwDb::kForWrite), Pwdb::eOk);
    auto* tools = new PwDbXrecord();
    resbuf* toolChain = pwutBuildList(70, 1, 70, 0, 40, 2.5, 0);
    tools->setFromRbChain(toolChain);
    pwutRelRb(toolChain);
    xdict->setAt(L"DTM_TOOLS", tools);
    tools->close();
    xdict->close();
    auto* reactor = new StationList();
    reactor->stations = {0.0, 12.5, 100.125};
    // The reactor has to be in the database first, since it is attached by its id.
    m_reactor = addToNamedObjects(L"VELM_EXTENSION", reactor);
    ASSERT_EQ(obj->addPersistentReactor(m_reactor), Pwdb::eOk);
    obj->close();
  }

  // Filled by buildDrawing, so that a test can open the objects it wants to compare.
  PwDbObjectId m_line, m_lw, m_poly2d, m_poly3d, m_text, m_hatch, m_xrecord, m_reactor;
};

