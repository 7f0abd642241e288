/*
 * Exercises the XML node tree from both ends: text parsed into nodes, nodes written back to text,
 * and trees edited by hand. Parsed wraps one parse from offset 0 with its own options, so a test
 * can look at the tree, the end position and the recorded error together. Tests that need forced
 * parsing, or two parses sharing one error record, build the options themselves. Expected strings
 * are compared whole, so blanks and line ends count.
 */
#include "legend/core/xml_document.h"

#include <gtest/gtest.h>

namespace legend {
namespace {

// The parse runs in the constructor body, after root and options are initialised. ok() judges by
// the end position alone; options keeps the details of an error.
struct Parsed {
  XmlNode root;
  XmlParseOptions options = defaultParseOptions();
  size_t end = 0;
  explicit Parsed(std::wstring_view text) { end = root.ParseXml(text, 0, options); }
  bool ok() const { return end != std::wstring_view::npos; }
};

// A backslash is dropped before a quote or a second backslash. Numeric entities are read in
// decimal and in hex: 228 gives U+00E4 and x20AC gives U+20AC.
TEST(XmlDocument, ReadsAttributesValuesAndEntities) {
  struct Case {
    const wchar_t* text;
    const wchar_t* attr;
    const wchar_t* attrValue;
    const wchar_t* value;
  } cases[] = {
      {L"<a x=\"1\">text</a>", L"x", L"1", L"text"},
      {L"<a x='q\"q'>t</a>", L"x", L"q\"q", L"t"},
      {L"<a x=\"a\\\"b\">t</a>", L"x", L"a\"b", L"t"},  // escaped quote stays, backslash goes
      {L"<a x=\"&lt;&amp;&gt;\">&lt;b&gt;</a>", L"x", L"<&>", L"<b>"},
      {L"<a x=unq y=\"2\">t</a>", L"x", L"unq", L"t"},
      {L"<a flag x=\"1\"/>", L"flag", L"", L""},  // a bare name gives an empty value
      {L"<a x=\"&#228;&#x20AC;\">a\\\\b</a>", L"x", L"\u00e4\u20ac", L"a\\b"},
  };
  for (const Case& c : cases) {
    // Narrowing character by character is enough for the trace, as the inputs are plain ASCII with
    // the entities spelled out.
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
    Parsed p(c.text);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.root.name, L"a");
    const std::wstring* v = p.root.attrValue(c.attr);
    // The pointer is dereferenced next, so a null must end the test here and not merely be noted.
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, c.attrValue);
    EXPECT_EQ(p.root.value, c.value);
  }
}

TEST(XmlDocument, CommentsBetweenChildrenStayInPlaceAndWriteBack) {
  Parsed p(L"<r><a/><!-- note --><b>x</b><![CDATA[<raw>]]></r>");
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.root.childCount(), 4u);
  EXPECT_EQ(p.root.childAt(1)->type, kXmlComment);
  EXPECT_EQ(p.root.childAt(1)->name, L"#COMMENT");
  EXPECT_EQ(p.root.childAt(1)->value, L" note ");
  EXPECT_EQ(p.root.childAt(3)->type, kXmlCData);
  EXPECT_EQ(p.root.childAt(3)->value, L"<raw>");
  // With newLines off the writer adds no line breaks, so the output can be compared with the input
  // itself.
  XmlWriteOptions w = defaultWriteOptions();
  w.newLines = false;
  EXPECT_EQ(p.root.WriteXml(w), L"<r><a/><!-- note --><b>x</b><![CDATA[<raw>]]></r>");
}

TEST(XmlDocument, ErrorsNameTheTagsAndKeepTheFirst) {
  struct Case {
    const wchar_t* text;
    int code;
    const wchar_t* message;
  } cases[] = {
      {L"<a><b>x</c></a>", kXmlErrorMismatch, L"'<b> ... </c>' is not wel-formed."},
      {L"<a/ x>", kXmlErrorNotClosed, L"Element must be closed."},
      {L"<a><b>x</b", kXmlErrorCloseWith, L"it must be closed with </b>"},
      {L"<a x", kXmlErrorAttribute, L"<a> attribute has error "},
      {L"<a><!-- open", kXmlErrorUnterminated, L"<!-- is not closed."},
      {L"<a><![CDATA[ open", kXmlErrorUnterminated, L"<![CDATA[ is not closed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
    Parsed p(c.text);
    EXPECT_FALSE(p.ok());
    EXPECT_TRUE(p.options.errorOccurred);
    EXPECT_EQ(p.options.errorCode, c.code);
    EXPECT_EQ(p.options.errorText, c.message);
  }
  // A later error does not replace the first.
  XmlParseOptions options = defaultParseOptions();
  XmlNode n;
  // Both parses share one options object. The second text alone would give kXmlErrorNotClosed, as
  // in the table above, but must leave the recorded code as it is.
  n.ParseXml(L"<a><b></c></a>", 0, options);
  n.ParseXml(L"<a/ x>", 0, options);
  EXPECT_EQ(options.errorCode, kXmlErrorMismatch);
}

TEST(XmlDocument, ForceParseGoesOnAndMissingCloseAtEndIsAccepted) {
  XmlParseOptions options = defaultParseOptions();
  options.forceParse = true;
  XmlNode n;
  // Forced parsing returns a position although the error is still recorded, so the position alone
  // does not tell that the text was faulty.
  EXPECT_NE(n.ParseXml(L"<a><b>x</c><d/></a>", 0, options), std::wstring_view::npos);
  // The stray closing tag is passed over: b takes d and runs to the end.
  ASSERT_EQ(n.childCount(), 1u);
  EXPECT_EQ(n.childAt(0)->childAt(0)->name, L"d");
  EXPECT_EQ(options.errorCode, kXmlErrorMismatch);

  // Text that ends before the root's closing tag is accepted without an error. A closing tag that
  // has begun but is cut off is not, as the table of errors shows.
  Parsed open(L"<a><b>x</b><c/>");
  EXPECT_TRUE(open.ok());
  EXPECT_EQ(open.root.childCount(), 2u);
  EXPECT_FALSE(open.options.errorOccurred);
}

// Each tag on a new line is indented by one tab per level. An element with text alone stays on one
// line, one without content closes itself, and the blank before the tag end appears just where
// there are attributes.
TEST(XmlDocument, WritesIndentedWithBlankBeforeTagEnds) {
  XmlNode root(L"Legend", L"");
  XmlNode* t = root.appendChild(L"Table");
  t->appendAttr(L"textstyle", L"S");
  t->appendChild(L"Block", L"B<1>")->appendAttr(L"layer", L"L&\"");
  root.appendChild(L"Empty")->appendAttr(L"a", L"1");
  EXPECT_EQ(root.WriteXml(),
            L"\r\n<Legend>"
            L"\r\n\t<Table textstyle=\"S\" >"
            L"\r\n\t\t<Block layer=\"L&amp;&quot;\" >B&lt;1&gt;</Block>"
            L"\r\n\t</Table>"
            L"\r\n\t<Empty a=\"1\" />"
            L"\r\n</Legend>");
  EXPECT_EQ(defaultWriteOptions().depth, 0);
}

TEST(XmlDocument, WhatIsWrittenReadsBackTheSame) {
  // Mixes the characters that the reader treats specially with some it should pass through, once
  // as a value and once as an attribute.
  const std::wstring awkward = L"back\\slash \\\" <tag> & 'q' \u00e4\u20ac|x";
  XmlNode root(L"r", L"");
  XmlNode* c = root.appendChild(L"c", awkward);
  c->appendAttr(L"v", awkward);
  // A lone backslash stands directly before the closing tag, where it must not swallow what
  // follows.
  root.appendChild(L"d")->appendChild(L"e", L"\\");
  // The written text is a temporary that is gone after this statement, so the checks below also
  // rely on the nodes owning their strings.
  Parsed p(root.WriteXml());
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.root.childCount(), 2u);
  EXPECT_EQ(p.root.childAt(0)->value, awkward);
  EXPECT_EQ(*p.root.childAt(0)->attrValue(L"v"), awkward);
  EXPECT_EQ(p.root.childAt(1)->childAt(0)->value, L"\\");
}

TEST(XmlDocument, DocumentKeepsInstructionsAndTrailingComments) {
  XmlNode doc(L"", L"", kXmlDocument);
  size_t end = doc.ParseXmlDocument(L"<?xml version=\"1.0\"?><r a=\"1\"><c/></r><!-- tail -->");
  ASSERT_NE(end, std::wstring_view::npos);
  ASSERT_EQ(doc.childCount(), 3u);
  XmlNode* root = doc.documentRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, L"r");
  // The instruction comes first in the text but is expected at index 1, so documentRoot() is the
  // way to the root element, not the order of the text.
  XmlNode* pi = doc.childAt(1);
  EXPECT_EQ(pi->type, kXmlInstruction);
  EXPECT_EQ(pi->name, L"xml");
  EXPECT_EQ(*pi->attrValue(L"version"), L"1.0");
  EXPECT_EQ(doc.childAt(2)->type, kXmlComment);
}

TEST(XmlDocument, TreeOperations) {
  XmlNode root(L"r", L"");
  XmlNode* a = root.appendChild(L"a", L"1");
  a->appendChild(L"deep", L"x")->appendAttr(L"k", L"v");
  root.appendChild(L"b", L"2");
  root.appendChild(L"a", L"3");
  EXPECT_EQ(root.childrenNamed(L"a").size(), 2u);
  EXPECT_EQ(root.findDescendant(L"deep")->value, L"x");
  EXPECT_EQ(root.childAttrValue(L"a", L"k"), nullptr) << "only the child's own attributes count";

  XmlNode copy;
  copy.copyFrom(root);
  XmlWriteOptions w = defaultWriteOptions();
  EXPECT_EQ(copy.WriteXml(w), root.WriteXml(w));
  // Detaching hands the node over with its subtree: the copy falls from three children to two, and
  // deleteChild must then refuse a node it no longer owns.
  std::unique_ptr<XmlNode> detached = copy.detachChild(copy.childAt(0));
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(detached->childAt(0)->name, L"deep");
  EXPECT_EQ(copy.childCount(), 2u);
  EXPECT_FALSE(copy.deleteChild(detached.get()));
}

}  // namespace
}  // namespace legend
