#include "grdx/tin/xml_node_view.h"

#include <gtest/gtest.h>

#include <string>

namespace grdx::tin {
namespace {

// Every element of a tree, as a list: the view must read it as the library does, or the
// point and face lists would be read slowly (a layout that differs) or wrongly.
void expectViewMatches(pugi::xml_node n) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    SCOPED_TRACE(c.name());
    EXPECT_TRUE(xml_view::viewMatchesLibrary(c));
    expectViewMatches(c);
  }
}

TEST(XmlNodeView, ReadsTreesAsTheLibraryDoes) {
  // Embedded and separate text, CDATA, text between elements, empty and prefixed
  // elements, attributes with and without values.
  const std::string text =
      "<?xml version=\"1.0\"?>\n<L a='1' b=\"\"><Pnts><P id=\"1\">1 2 3</P><P><![CDATA[4 5 6]]></P>between"
      "<P id=\"3\" x=\"y\">7 &amp; 8</P><x:P/></Pnts><Faces>\n<F>1 2 3</F>\n<F i=\"1\">1 3 2</F>\n</Faces></L>\n";
  const unsigned options[] = {pugi::parse_cdata | pugi::parse_embed_pcdata, pugi::parse_default,
                              pugi::parse_default | pugi::parse_embed_pcdata};
  for (unsigned o : options) {
    SCOPED_TRACE(o);
    std::string copy = text;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer_inplace(copy.data(), copy.size(), o, pugi::encoding_utf8));
    expectViewMatches(doc);
    // The view's own fields, where the reader relies on them.
    const xml_view::Node* p = xml_view::viewOf(doc.child("L").child("Pnts").first_child());
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->name, "P");
    ASSERT_NE(p->firstAttribute, nullptr);
    EXPECT_STREQ(p->firstAttribute->value, "1");
    EXPECT_EQ(xml_view::nodeOf(p->nextSibling), doc.child("L").child("Pnts").first_child().next_sibling());
    if (o & pugi::parse_embed_pcdata) {
      EXPECT_STREQ(p->value, "1 2 3");
    }
  }
  EXPECT_FALSE(xml_view::viewMatchesLibrary(pugi::xml_node()));
}

}  // namespace
}  // namespace grdx::tin
