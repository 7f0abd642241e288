/*
 * Checks the message texts in GWX_VOLUME.txt: the listed numbers each need an entry, a few entries
 * are compared in content, and formatMessage must place its arguments in the sentence. Both tests
 * call useSupportCatalogue before they touch a text.
 */
#include "common/core/cxmsg.h"
#include "test_support.h"
#include "volume/core/volume_messages.h"

// Every number the volume dialogs, commands and core routines show must have a text.
TEST(VolumeCatalogue, HoldsATextForEveryMessageNumberInUse) {
  voltest::useSupportCatalogue();
  CxMsg catalogue(L"GWX_VOLUME.txt");
  ASSERT_TRUE(catalogue.isLoaded());
  const int used[] = {
      1,   2,   3,   4,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  18,  19,  20,  21,  22,
      23,  24,  25,  26,  27,  28,  29,  50,  51,  52,  60,  70,  80,  81,  82,  101, 103, 104, 105,
      109, 121, 129, 130, 131, 132, 133, 136, 137, 138, 150, 151, 152, 153, 200, 250, 300, 301,
      vol::kMsgFileNotWritten, vol::kMsgNameDoesNotFit, vol::kMsgValueDoesNotFit, vol::kMsgLoneValue,
      vol::kMsgIdentifierTooLong, vol::kMsgEmptyPairAtLineEnd, vol::kMsgContextPosition,
      vol::kMsgContextLine, vol::kMsgContextElement, vol::kMsgContextControl, vol::kMsgContextStation, vol::kMsgNameShortened,
      vol::kMsgIdentifierShortened, vol::kMsgNoCorridorForShapes, vol::kMsgNoShapeSectionAtSampleLine,
      vol::kMsgNoShapeSections, vol::kMsgGroupUnreadable, vol::kMsgAlignmentUnreadable, vol::kMsgSurfacesUnreadable,
  };
  // A number without an entry comes back from get as the number between stars, so 29 would give
  // "*29*". The comparison uses that whole string because a real text may itself begin with a
  // star, as number 7 does.
  for (int n : used) {
    SCOPED_TRACE(testing::Message() << "message " << n);
    CString missing;
    missing.Format(L"*%d*", n);
    EXPECT_NE(catalogue.get(n), missing);
  }
  EXPECT_EQ(catalogue.get(7).Left(1), L"*") << "the site list recognises the entry by its star";
  EXPECT_EQ(catalogue.get(29), L"Der Name darf keines der Zeichen < > / \\ \" : ; = | , * ? ` enthalten.");
  EXPECT_EQ(catalogue.get(104), L"Achse:");
  EXPECT_EQ(catalogue.get(26).Find(L'\u00fc') >= 0, true) << "German text in ISO 8859-1";
}

TEST(VolumeCatalogue, ComposedMessagesNameTheirFileAndValue) {
  voltest::useSupportCatalogue();
  // The fourth argument is itself a composed text: recordContext turns the name and station 20
  // into "Position Kies, Station 0+020.000", which the outer message puts between its parentheses.
  const CString text = vol::formatMessage(vol::kMsgValueDoesNotFit,
                                          {L"a.054", L"12345.000", L"22-28", vol::recordContext(vol::kMsgContextPosition, L"Kies", 20)});
  EXPECT_EQ(text, L"a.054: Der Wert 12345.000 passt nicht in die Spalten 22-28 (Position Kies, Station 0+020.000); "
                  L"die Datei wurde nicht geschrieben.");
}
