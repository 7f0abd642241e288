// A small XML tree with a lenient parser and an indenting writer, on wide text in
// memory. The legend file is its user; the tree operations beyond what the legend
// file calls belong to the same interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace legend {

// One entity reference: the character and the reference text that stands for it.
struct XmlEntity {
  wchar_t character;
  std::wstring reference;  // at most 10 characters, "&amp;" and the like
};

// Entities in the order they are tried when decoding.
class XmlEntityTable {
 public:
  XmlEntityTable() = default;
  explicit XmlEntityTable(std::vector<XmlEntity> entries) : m_entries(std::move(entries)) {}

  // The process-wide table: & " ' < >.
  static const XmlEntityTable& standard();

  const XmlEntity* entityByChar(wchar_t c) const;
  // The first entry whose reference text starts `text`.
  const XmlEntity* entityByReference(std::wstring_view text) const;
  // How many characters of `text` have an entry.
  size_t encodableCount(std::wstring_view text) const;

  // Every character with an entry becomes its reference. The process-wide table also
  // writes a character XML cannot hold (a control character, a NUL) as '?'.
  std::wstring encode(std::wstring_view text) const;
  // Each reference becomes its character; numeric references (&#N; and &#xH;) too,
  // so files of other writers that spell characters outside one byte that way read.
  std::wstring decode(std::wstring_view text) const;

  const std::vector<XmlEntity>& entries() const { return m_entries; }

 private:
  std::vector<XmlEntity> m_entries;
};

// Parse errors; only the first error of a parse is kept.
enum XmlParseError : int {
  kXmlErrorNone = 0,
  kXmlErrorNotClosed = 1,     // "Element must be closed."
  kXmlErrorCloseWith = 2,     // "it must be closed with </%s>"
  kXmlErrorMismatch = 3,      // "'<%s> ... </%s>' is not wel-formed."
  kXmlErrorAttribute = 4,     // "<%s> attribute has error "
  kXmlErrorUnterminated = 5,  // a comment, CDATA section or instruction runs to the end
};

struct XmlParseOptions {
  bool trimValues = false;
  bool decodeEntities = true;
  const XmlEntityTable* entities = &XmlEntityTable::standard();
  wchar_t escapeChar = L'\\';
  bool forceParse = false;

  bool errorOccurred = false;
  size_t errorPosition = 0;  // offset into the parsed text
  int errorCode = kXmlErrorNone;
  std::wstring errorText;

  // Keeps the first error only.
  void recordError(int code, size_t position, std::wstring text);
};

struct XmlWriteOptions {
  bool newLines = true;
  bool encodeEntities = true;
  const XmlEntityTable* entities = &XmlEntityTable::standard();
  // Written before every escape character and '<' in values, so that what the
  // parser reads with the same escape character comes back unchanged. 0 writes
  // values as they are.
  wchar_t escapeChar = L'\\';
  int depth = 0;
};

// The process-wide defaults.
XmlParseOptions& defaultParseOptions();
XmlWriteOptions& defaultWriteOptions();

class XmlNode;

struct XmlAttr {
  std::wstring name;
  std::wstring value;
  XmlNode* parent = nullptr;  // not owning
};

enum XmlNodeType : int {
  kXmlElement = 0,
  kXmlInstruction = 1,
  kXmlComment = 2,
  kXmlCData = 3,
  kXmlDocument = 4,
};

// One element, processing instruction, comment, CDATA section or document. A node
// owns its children and attributes.
class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(std::wstring name, std::wstring value, int type = kXmlElement)
      : name(std::move(name)), value(std::move(value)), type(type) {}
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;
  ~XmlNode() = default;

  std::wstring name;
  std::wstring value;
  XmlNode* parent = nullptr;
  int type = kXmlElement;
  XmlNode* document = nullptr;
  // A document node parses with its own options.
  XmlParseOptions documentOptions;

  // Parses one element with its subtree from `text` at `position`. Returns the
  // position after it, or npos on an error (recorded in `options`); what was
  // appended before the error stays in the tree.
  size_t ParseXml(std::wstring_view text, size_t position, XmlParseOptions& options);
  size_t ParseXml(std::wstring_view text) { return ParseXml(text, 0, defaultParseOptions()); }
  // Parses the first element into a new element child of this document, then the
  // instructions, comments and CDATA sections that follow it.
  size_t ParseXmlDocument(std::wstring_view text, XmlParseOptions* options = nullptr);

  std::wstring WriteXml(XmlWriteOptions& options) const;
  std::wstring WriteXml() const { return WriteXml(defaultWriteOptions()); }

  XmlNode* appendChild(std::wstring childName, std::wstring childValue = {});
  XmlAttr* appendAttr(std::wstring attrName, std::wstring attrValue);
  XmlNode* appendExistingChild(std::unique_ptr<XmlNode> child);
  XmlAttr* appendExistingAttr(std::unique_ptr<XmlAttr> attr);
  XmlNode* appendChildCopy(const XmlNode& source);

  size_t childCount() const { return m_children.size(); }
  XmlNode* childAt(size_t index) const;
  size_t attrCount() const { return m_attributes.size(); }
  XmlAttr* attrAt(size_t index) const;

  XmlAttr* findAttr(std::wstring_view attrName) const;
  // The first attribute of that name (exact case), or nullptr.
  const std::wstring* attrValue(std::wstring_view attrName) const;

  XmlNode* childNamed(std::wstring_view childName) const;
  const std::wstring* childValue(std::wstring_view childName) const;
  XmlAttr* childAttr(std::wstring_view childName, std::wstring_view attrName) const;
  const std::wstring* childAttrValue(std::wstring_view childName, std::wstring_view attrName) const;
  std::vector<XmlNode*> childrenNamed(std::wstring_view childName) const;
  std::vector<XmlNode*> childList() const;
  std::wstring childText(std::wstring_view childName) const;
  // Depth first: each child is compared before its own subtree is searched.
  XmlNode* findDescendant(std::wstring_view descendantName) const;
  // The first child of type element.
  XmlNode* documentRoot() const;
  std::wstring nodeText(const XmlWriteOptions& options) const;

  std::unique_ptr<XmlNode> detachChild(XmlNode* child);
  std::unique_ptr<XmlAttr> detachAttr(XmlAttr* attr);
  bool deleteChild(XmlNode* child);
  bool deleteAttr(XmlAttr* attr);

  // Document, parent, name, value, type and copies of the attributes; no children.
  void copyNode(const XmlNode& source);
  // copyNode, then every child copied as a new child.
  void copyBranch(const XmlNode& source);
  // clear, then a deep copy of `source`.
  void copyFrom(const XmlNode& source);

  // Deletes all children and attributes; name and value stay.
  void clear();

  static std::unique_ptr<XmlNode> createNode(std::wstring nodeName, std::wstring nodeValue);
  static std::unique_ptr<XmlAttr> createAttr(std::wstring attrName, std::wstring attrValue);

 private:
  size_t parseSpecial(std::wstring_view text, size_t at, XmlParseOptions& options, int& kind);
  size_t parseAttributes(std::wstring_view text, size_t at, XmlParseOptions& options, wchar_t stop);
  void writeTo(std::wstring& out, XmlWriteOptions& options) const;

  std::vector<std::unique_ptr<XmlNode>> m_children;
  std::vector<std::unique_ptr<XmlAttr>> m_attributes;
};

// Text helpers of the parser, each honouring an escape character (a character right
// after it never matches; 0 means none).
bool isBlankText(std::wstring_view text);
// The range with its escape characters dropped (two escape characters give one),
// trimmed first when asked. Returns false when the trimmed range is empty, in which
// case `target` is left as it was.
bool setString(std::wstring& target, std::wstring_view range, bool trim, wchar_t escapeChar);
size_t findUnescaped(std::wstring_view text, size_t from, std::wstring_view anyOf, wchar_t escapeChar);
size_t findNoCase(std::wstring_view text, size_t from, std::wstring_view what, wchar_t escapeChar);
size_t skipWhite(std::wstring_view text, size_t from);

}  // namespace legend
