/*
 * Reads XML text into a tree of nodes, searches and edits the tree, and writes it back as text.
 * ParseXml calls itself for each child, passing a position through the text and returning npos
 * when it cannot go on; each element's loop matches its own closing tag and keeps the children
 * that got a name. A node owns its children and attributes, while parent and document are plain
 * back pointers. The options passed along carry state: the first error while parsing, the current
 * depth while writing.
 */
#include "legend/core/xml_document.h"

#include "text/case_folding.h"
#include "text/markup_escape.h"
#include "text/trim.h"

namespace legend {
namespace {

constexpr size_t npos = std::wstring_view::npos;

bool startsNoCase(std::wstring_view text, size_t at, std::wstring_view what) {
  return at <= text.size() && EqualNoCase(text.substr(at, what.size()), what);
}

std::wstring formatError(int code, const std::wstring& a, const std::wstring& b) {
  switch (code) {
    case kXmlErrorNotClosed: return L"Element must be closed.";
    case kXmlErrorCloseWith: return L"it must be closed with </" + a + L">";
    case kXmlErrorMismatch: return L"'<" + a + L"> ... </" + b + L">' is not wel-formed.";
    case kXmlErrorAttribute: return L"<" + a + L"> attribute has error ";
    case kXmlErrorUnterminated: return a + L" is not closed.";
    default: return {};
  }
}

void escapeInto(std::wstring& out, std::wstring_view text, wchar_t escapeChar) {
  for (wchar_t c : text) {
    if (escapeChar && (c == escapeChar || c == L'<')) out += escapeChar;
    out += c;
  }
}

std::wstring encodeValue(std::wstring_view value, const XmlWriteOptions& options) {
  // Entities go first and the escape character second, because reading unescapes first and decodes
  // entities second. With the standard table '<' has already become "&lt;", so only escape
  // characters are left to prefix.
  std::wstring encoded = options.encodeEntities && options.entities ? options.entities->encode(value)
                                                                     : std::wstring(value);
  if (!options.escapeChar) return encoded;
  std::wstring out;
  escapeInto(out, encoded, options.escapeChar);
  return out;
}

void newLine(std::wstring& out, int depth) {
  out += L"\r\n";
  out.append(depth > 0 ? size_t(depth) : 0, L'\t');
}

}  // namespace

// ---------------------------------------------------------------- entities

const XmlEntityTable& XmlEntityTable::standard() {
  static const XmlEntityTable table({{L'&', L"&amp;"},
                                     {L'"', L"&quot;"},
                                     {L'\'', L"&apos;"},
                                     {L'<', L"&lt;"},
                                     {L'>', L"&gt;"}});
  return table;
}

const XmlEntity* XmlEntityTable::entityByChar(wchar_t c) const {
  for (const XmlEntity& e : m_entries)
    if (e.character == c) return &e;
  return nullptr;
}

const XmlEntity* XmlEntityTable::entityByReference(std::wstring_view text) const {
  for (const XmlEntity& e : m_entries)
    if (text.substr(0, e.reference.size()) == e.reference) return &e;
  return nullptr;
}

size_t XmlEntityTable::encodableCount(std::wstring_view text) const {
  size_t n = 0;
  for (wchar_t c : text)
    if (entityByChar(c)) ++n;
  return n;
}

std::wstring XmlEntityTable::encode(std::wstring_view text) const {
  // The process-wide table is XML's five named references: the one markup escape writes
  // them, by name for readers that know no numeric reference.
  if (this == &standard()) return EscapeMarkup(text, MarkupPlace::kText, MarkupCharacters::kUnicode, MarkupApostrophe::kNamed);
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (const XmlEntity* e = entityByChar(c))
      out += e->reference;
    else
      out += c;
  }
  return out;
}

std::wstring XmlEntityTable::decode(std::wstring_view text) const {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == L'&') {
      // Named references are tried first. The scan moves past the reference and does not read its
      // result again, so "&amp;lt;" gives "&lt;".
      if (const XmlEntity* e = entityByReference(text.substr(i))) {
        out += e->character;
        i += e->reference.size();
        continue;
      }
      // &#N; or &#xH;
      if (i + 2 < text.size() && text[i + 1] == L'#') {
        bool hex = text[i + 2] == L'x' || text[i + 2] == L'X';
        size_t j = i + (hex ? 3 : 2);
        unsigned long code = 0;
        size_t digits = 0;
        // At most eight digits are read, which keeps code within 32 bits even in hexadecimal. For
        // "&#65;" the code goes 6, 65, then j stops at ';' and 'A' is added.
        for (; j < text.size() && digits < 8; ++j, ++digits) {
          wchar_t c = text[j];
          int d = (c >= L'0' && c <= L'9') ? c - L'0'
                  : hex && c >= L'a' && c <= L'f' ? c - L'a' + 10
                  : hex && c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                   : -1;
          if (d < 0) break;
          code = code * (hex ? 16 : 10) + unsigned(d);
        }
        // A reference without digits or ';', or with a value of 0 or above 0x10FFFF, is not
        // decoded: its '&' is copied as plain text and the scan goes on after it.
        if (digits > 0 && j < text.size() && text[j] == L';' && code > 0 && code <= 0x10FFFF) {
          out += wchar_t(code);
          i = j + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

// ---------------------------------------------------------------- options

void XmlParseOptions::recordError(int code, size_t position, std::wstring text) {
  // The first error is kept, so a later one met on the way out cannot replace it. Options used for
  // a second parse still carry it unless they are reset.
  if (errorOccurred) return;
  errorOccurred = true;
  errorCode = code;
  errorPosition = position;
  errorText = std::move(text);
}

XmlParseOptions& defaultParseOptions() {
  static XmlParseOptions options;
  return options;
}

XmlWriteOptions& defaultWriteOptions() {
  static XmlWriteOptions options;
  return options;
}

// ---------------------------------------------------------------- text helpers

bool isBlankText(std::wstring_view text) { return Trimmed(text).empty(); }

bool setString(std::wstring& target, std::wstring_view range, bool trim, wchar_t escapeChar) {
  if (trim) {
    range = Trimmed(range);
    // A blank range leaves target as it was and reports false, so that the caller does not decode
    // an old value again.
    if (range.empty()) return false;
  }
  if (!escapeChar) {
    target.assign(range);
    return true;
  }
  std::wstring out;
  out.reserve(range.size());
  for (size_t i = 0; i < range.size(); ++i) {
    // The character after the escape is taken as it is, so a doubled escape gives one. An escape
    // at the very end has nothing to protect and is kept.
    if (range[i] == escapeChar && i + 1 < range.size()) ++i;
    out += range[i];
  }
  target = std::move(out);
  return true;
}

size_t findUnescaped(std::wstring_view text, size_t from, std::wstring_view anyOf, wchar_t escapeChar) {
  for (size_t i = from; i < text.size(); ++i) {
    // Escape and escaped character are skipped as a pair: with a backslash as escape, the search
    // for a quote in a\"b" returns 4, not 2.
    if (escapeChar && text[i] == escapeChar) {
      ++i;
      continue;
    }
    if (anyOf.find(text[i]) != npos) return i;
  }
  return npos;
}

size_t findNoCase(std::wstring_view text, size_t from, std::wstring_view what, wchar_t escapeChar) {
  for (size_t i = from; i < text.size(); ++i) {
    if (escapeChar && text[i] == escapeChar) {
      ++i;
      continue;
    }
    if (startsNoCase(text, i, what)) return i;
  }
  return npos;
}

size_t skipWhite(std::wstring_view text, size_t from) {
  while (from < text.size() && IsAsciiSpace(text[from])) ++from;
  return from;
}

// ---------------------------------------------------------------- parsing

// Attributes from `at` up to '>' or '/' (or, for an instruction, '?'). Returns the
// position of that character, or npos.
size_t XmlNode::parseAttributes(std::wstring_view text, size_t at, XmlParseOptions& options, wchar_t stop) {
  for (;;) {
    at = skipWhite(text, at);
    if (at >= text.size()) return npos;
    wchar_t c = text[at];
    if (c == L'>' || c == L'/' || c == stop) return at;
    // A name ends at white space or '='; a tag end stops it too, so that a bare
    // attribute before "/>" or ">" does not swallow the tag.
    size_t end = at;
    while (end < text.size() && !IsAsciiSpace(text[end]) && text[end] != L'=' && text[end] != L'>' &&
           text[end] != L'/' && text[end] != stop)
      ++end;
    if (end >= text.size()) {
      options.recordError(kXmlErrorAttribute, at, formatError(kXmlErrorAttribute, name, {}));
      return npos;
    }
    // The attribute is added before its value is read, so a bare one stays with an empty value,
    // and one whose value is not closed stays on the node although npos is returned.
    XmlAttr* attr = appendAttr(std::wstring(text.substr(at, end - at)), {});
    at = skipWhite(text, end);
    if (at >= text.size()) return npos;
    if (text[at] != L'=') continue;
    at = skipWhite(text, at + 1);
    if (at >= text.size()) return npos;
    size_t valueBegin, valueEnd;
    wchar_t quote = text[at];
    if (quote == L'"' || quote == L'\'') {
      valueBegin = at + 1;
      valueEnd = findUnescaped(text, valueBegin, std::wstring_view(&quote, 1), L'\\');
      if (valueEnd == npos) return npos;
    } else {
      valueBegin = at;
      valueEnd = findUnescaped(text, valueBegin, L" >", L'\\');
      if (valueEnd == npos) return npos;
    }
    setString(attr->value, text.substr(valueBegin, valueEnd - valueBegin), options.trimValues,
              options.escapeChar);
    if (options.decodeEntities && options.entities) attr->value = options.entities->decode(attr->value);
    // The closing quote is passed, but the character that ends an unquoted value is left, since a
    // '>' there must still end the tag in the next round.
    at = (quote == L'"' || quote == L'\'') ? valueEnd + 1 : valueEnd;
  }
}

// An instruction, comment or CDATA section at `at`. Returns the position after it,
// `at` when none starts there, or npos when one is not closed. `kind` gives the type.
size_t XmlNode::parseSpecial(std::wstring_view text, size_t at, XmlParseOptions& options, int& kind) {
  struct Form {
    const wchar_t* open;
    const wchar_t* close;
    int type;
    const wchar_t* nodeName;
  };
  static const Form kForms[] = {{L"<!--", L"-->", kXmlComment, L"#COMMENT"},
                                {L"<![CDATA[", L"]]>", kXmlCData, L"#CDATA"},
                                {L"<?", L"?>", kXmlInstruction, nullptr}};
  for (const Form& form : kForms) {
    std::wstring_view open(form.open), close(form.close);
    if (!startsNoCase(text, at, open)) continue;
    kind = form.type;
    size_t bodyBegin = at + open.size();
    size_t end = findNoCase(text, bodyBegin, close, L'\\');
    if (end == npos) {
      options.recordError(kXmlErrorUnterminated, at, formatError(kXmlErrorUnterminated, std::wstring(open), {}));
      return npos;
    }
    if (form.type != kXmlInstruction) {
      // The section becomes a sibling of the node being read: it goes to the parent, or to the
      // document when there is no parent. With neither, it is read past and dropped.
      XmlNode* owner = parent ? parent : document;
      if (owner) {
        auto node = std::make_unique<XmlNode>(form.nodeName, std::wstring(text.substr(bodyBegin, end - bodyBegin)),
                                              form.type);
        node->document = document;
        owner->appendExistingChild(std::move(node));
      }
      return end + close.size();
    }
    // Instructions are filed under the document wherever they occur; a tree without one skips
    // them.
    if (document) {
      size_t nameEnd = bodyBegin;
      while (nameEnd < end && text[nameEnd] != L' ' && text[nameEnd] != L'?' && text[nameEnd] != L'>') ++nameEnd;
      auto node = std::make_unique<XmlNode>(std::wstring(text.substr(bodyBegin, nameEnd - bodyBegin)), L"",
                                            kXmlInstruction);
      node->document = document;
      XmlNode* pi = document->appendExistingChild(std::move(node));
      // The text is cut at the closing mark, so a faulty attribute cannot run past the
      // instruction. The result is not needed, since end is known.
      pi->parseAttributes(text.substr(0, end), nameEnd, options, L'?');
    }
    return end + close.size();
  }
  return at;
}

size_t XmlNode::ParseXml(std::wstring_view text, size_t position, XmlParseOptions& options) {
  clear();
  size_t at = text.find(L'<', position);
  if (at == npos) return npos;
  // A closing tag belongs to the parent: it is returned unread while a fresh child's name is still
  // empty, so the parent drops the child and matches the tag itself.
  if (at + 1 < text.size() && text[at + 1] == L'/') return at;

  // Instructions, comments and CDATA sections in front of the element.
  for (;;) {
    at = skipWhite(text, at);
    int kind = 0;
    size_t after = parseSpecial(text, at, options, kind);
    if (after == npos) return npos;
    if (after == at) break;
    at = after;
    // Inside an element the section was added to the parent, so this nameless child ends here and
    // the parent's loop carries on. At the top level the loop goes on to the element itself.
    if ((kind == kXmlComment || kind == kXmlCData) && parent && parent->type == kXmlElement) return at;
  }
  if (at >= text.size() || text[at] != L'<') {
    at = text.find(L'<', at);
    if (at == npos) return npos;
  }
  if (at + 1 < text.size() && text[at + 1] == L'/') return at;

  size_t nameEnd = at + 1;
  while (nameEnd < text.size() && std::wstring_view(L" />\t\r\n").find(text[nameEnd]) == npos) ++nameEnd;
  name.assign(text.substr(at + 1, nameEnd - at - 1));

  at = parseAttributes(text, nameEnd, options, 0);
  if (at == npos) return npos;
  if (text[at] == L'/') {
    if (at + 1 < text.size() && text[at + 1] == L'>') return at + 2;
    options.recordError(kXmlErrorNotClosed, at, formatError(kXmlErrorNotClosed, name, {}));
    return npos;
  }
  ++at;  // past '>'

  // Reads text up to the next unescaped '<', or to the end when there is none, and returns where
  // it stopped. Entities are decoded only when setString stored something.
  auto takeValue = [&](size_t from) {
    size_t end = findUnescaped(text, from, L"<", options.escapeChar);
    if (end == npos) end = text.size();
    if (setString(value, text.substr(from, end - from), options.trimValues, options.escapeChar) &&
        options.decodeEntities && options.entities)
      value = options.entities->decode(value);
    return end;
  };
  // Text is taken only into a blank value, so a value the node held before the parse stays.
  if (isBlankText(value)) at = takeValue(at);

  while (at < text.size()) {
    auto child = std::make_unique<XmlNode>();
    child->parent = this;
    child->document = document;
    child->type = type;
    XmlNode* kept = child.get();
    // For an element that holds only text, the child starts at "</", returns at once without a
    // name and is dropped; the closing tag is then matched below.
    size_t next = kept->ParseXml(text, at, options);
    // The child is kept before the result is checked, so a fault deeper down leaves the part read
    // so far in the tree; legendFromXml relies on that.
    if (!kept->name.empty())
      m_children.push_back(std::move(child));
    if (next == npos) return npos;
    at = next;
    if (text.substr(at, 2) == L"</") {
      size_t closeBegin = skipWhite(text, at + 2);
      size_t closeEnd = closeBegin;
      while (closeEnd < text.size() && text[closeEnd] != L' ' && text[closeEnd] != L'>') ++closeEnd;
      if (closeEnd >= text.size()) {
        options.recordError(kXmlErrorCloseWith, at, formatError(kXmlErrorCloseWith, name, {}));
        return npos;
      }
      std::wstring closing(text.substr(closeBegin, closeEnd - closeBegin));
      at = closeEnd + 1;
      // Names are compared with case, and a mismatch ends the parse unless forceParse is set; then
      // the stray closing tag is skipped and this element stays open.
      if (closing != name) {
        options.recordError(kXmlErrorMismatch, closeBegin, formatError(kXmlErrorMismatch, name, closing));
        if (!options.forceParse) return npos;
        continue;
      }
      return at;
    }
    // Text after a child counts only while the value is blank; otherwise the next child's search
    // for '<' passes over it.
    if (isBlankText(value) && at < text.size() && text[at] != L'<') at = takeValue(at);
  }
  return text.size();
}

size_t XmlNode::ParseXmlDocument(std::wstring_view text, XmlParseOptions* options) {
  XmlParseOptions& opts = options ? *options : documentOptions;
  auto root = std::make_unique<XmlNode>();
  root->document = this;
  XmlNode* element = root.get();
  m_children.push_back(std::move(root));
  element->parent = this;
  size_t at = element->ParseXml(text, 0, opts);
  if (at == npos) {
    // On a fault the whole element goes, unlike a direct call of ParseXml, which leaves the
    // partial tree.
    deleteChild(element);
    return npos;
  }
  // Whatever follows the element: instructions, comments, CDATA sections.
  XmlNode probe;
  // The probe has no parent, so parseSpecial files what it finds directly under this document.
  probe.document = this;
  for (;;) {
    at = skipWhite(text, at);
    int kind = 0;
    size_t after = probe.parseSpecial(text, at, opts, kind);
    if (after == npos || after == at) break;
    at = after;
  }
  return at;
}

// ---------------------------------------------------------------- writing

std::wstring XmlNode::WriteXml(XmlWriteOptions& options) const {
  std::wstring out;
  writeTo(out, options);
  return out;
}

// Appends this node and its branch to out. options.depth is the indentation of the node being
// written; it is raised for the children and lowered again, so it leaves as it came.
void XmlNode::writeTo(std::wstring& out, XmlWriteOptions& options) const {
  auto writeAttrs = [&] {
    for (const auto& a : m_attributes) {
      out += a->name;
      out += L"=\"";
      out += encodeValue(a->value, options);
      out += L"\" ";
    }
  };
  if (type == kXmlDocument) {
    for (const auto& c : m_children) c->writeTo(out, options);
    return;
  }
  if (options.newLines) newLine(out, options.depth);
  switch (type) {
    case kXmlInstruction:
      out += L"<?" + name;
      if (!m_attributes.empty()) out += L' ';
      writeAttrs();
      out += L"?>";
      return;
    case kXmlComment:
      out += L"<!--" + value + L"-->";
      return;
    case kXmlCData:
      out += L"<![CDATA[" + value + L"]]>";
      return;
    default:
      break;
  }
  out += L'<';
  out += name;
  if (!m_attributes.empty()) out += L' ';
  writeAttrs();
  if (m_children.empty() && value.empty()) {
    out += L"/>";
    return;
  }
  out += L'>';
  // Breaks go inside the element only when it has children. A leaf stays on one line, so its value
  // gains no white space on the way back.
  bool raised = options.newLines && !m_children.empty();
  if (raised) ++options.depth;
  for (const auto& c : m_children) c->writeTo(out, options);
  if (!value.empty()) {
    if (raised) newLine(out, options.depth);
    out += encodeValue(value, options);
  }
  if (raised) newLine(out, options.depth - 1);
  out += L"</" + name + L">";
  if (raised) --options.depth;
}

std::wstring XmlNode::nodeText(const XmlWriteOptions& options) const {
  switch (type) {
    case kXmlCData: return value;
    case kXmlComment:
    case kXmlInstruction: return {};
    case kXmlDocument: {
      std::wstring out;
      // WriteXml changes the depth in the options it gets, so the caller's const ones are copied
      // first.
      XmlWriteOptions copy = options;
      for (const auto& c : m_children) out += c->WriteXml(copy);
      return out;
    }
    default: {
      std::wstring out;
      for (const auto& c : m_children) {
        // Each child starts from the defaults at depth 0; the options passed in apply only to this
        // node's own value, which follows the children's markup.
        XmlWriteOptions defaults = defaultWriteOptions();
        defaults.depth = 0;
        out += c->WriteXml(defaults);
      }
      out += options.encodeEntities && options.entities ? options.entities->encode(value) : value;
      return out;
    }
  }
}

// ---------------------------------------------------------------- tree

XmlNode* XmlNode::appendChild(std::wstring childName, std::wstring childValue) {
  auto child = std::make_unique<XmlNode>(std::move(childName), std::move(childValue), kXmlElement);
  child->document = document;
  return appendExistingChild(std::move(child));
}

XmlAttr* XmlNode::appendAttr(std::wstring attrName, std::wstring attrValue) {
  return appendExistingAttr(createAttr(std::move(attrName), std::move(attrValue)));
}

XmlNode* XmlNode::appendExistingChild(std::unique_ptr<XmlNode> child) {
  child->parent = this;
  // A document set beforehand is kept; otherwise the child takes its parent's, or the parent
  // itself when that is the document.
  if (!child->document) child->document = type == kXmlDocument ? this : document;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

XmlAttr* XmlNode::appendExistingAttr(std::unique_ptr<XmlAttr> attr) {
  attr->parent = this;
  // Names are not checked for repeats; findAttr returns the first, so a later attribute of the
  // same name is not seen by attrValue.
  m_attributes.push_back(std::move(attr));
  return m_attributes.back().get();
}

XmlNode* XmlNode::appendChildCopy(const XmlNode& source) {
  auto child = std::make_unique<XmlNode>();
  child->copyBranch(source);
  // copyBranch has taken over the source's document and parent; the document is replaced here and
  // the parent by the append.
  child->document = document;
  return appendExistingChild(std::move(child));
}

XmlNode* XmlNode::childAt(size_t index) const {
  return index < m_children.size() ? m_children[index].get() : nullptr;
}

XmlAttr* XmlNode::attrAt(size_t index) const {
  return index < m_attributes.size() ? m_attributes[index].get() : nullptr;
}

XmlAttr* XmlNode::findAttr(std::wstring_view attrName) const {
  for (const auto& a : m_attributes)
    if (a->name == attrName) return a.get();
  return nullptr;
}

const std::wstring* XmlNode::attrValue(std::wstring_view attrName) const {
  XmlAttr* a = findAttr(attrName);
  // A null result means no such attribute, which callers can tell from an empty value. The pointer
  // leads into the tree, so it ends with the attribute.
  return a ? &a->value : nullptr;
}

XmlNode* XmlNode::childNamed(std::wstring_view childName) const {
  for (const auto& c : m_children)
    if (c->name == childName) return c.get();
  return nullptr;
}

const std::wstring* XmlNode::childValue(std::wstring_view childName) const {
  XmlNode* c = childNamed(childName);
  return c ? &c->value : nullptr;
}

XmlAttr* XmlNode::childAttr(std::wstring_view childName, std::wstring_view attrName) const {
  XmlNode* c = childNamed(childName);
  return c ? c->findAttr(attrName) : nullptr;
}

const std::wstring* XmlNode::childAttrValue(std::wstring_view childName, std::wstring_view attrName) const {
  XmlAttr* a = childAttr(childName, attrName);
  return a ? &a->value : nullptr;
}

std::vector<XmlNode*> XmlNode::childrenNamed(std::wstring_view childName) const {
  std::vector<XmlNode*> out;
  for (const auto& c : m_children)
    if (c->name == childName) out.push_back(c.get());
  return out;
}

std::vector<XmlNode*> XmlNode::childList() const {
  std::vector<XmlNode*> out;
  for (const auto& c : m_children) out.push_back(c.get());
  return out;
}

std::wstring XmlNode::childText(std::wstring_view childName) const {
  XmlNode* c = childNamed(childName);
  return c ? c->nodeText(defaultWriteOptions()) : std::wstring();
}

XmlNode* XmlNode::findDescendant(std::wstring_view descendantName) const {
  for (const auto& c : m_children) {
    if (c->name == descendantName) return c.get();
    // Depth first: a match deep inside the first child is found before a direct second child of
    // that name.
    if (XmlNode* found = c->findDescendant(descendantName)) return found;
  }
  return nullptr;
}

XmlNode* XmlNode::documentRoot() const {
  for (const auto& c : m_children)
    if (c->type == kXmlElement) return c.get();
  return nullptr;
}

// Finds the child by address among the direct children and hands its ownership to the caller; null
// when it is not there. Its parent field is left as it was.
std::unique_ptr<XmlNode> XmlNode::detachChild(XmlNode* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (it->get() != child) continue;
    std::unique_ptr<XmlNode> out = std::move(*it);
    m_children.erase(it);
    return out;
  }
  return nullptr;
}

std::unique_ptr<XmlAttr> XmlNode::detachAttr(XmlAttr* attr) {
  for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it) {
    if (it->get() != attr) continue;
    std::unique_ptr<XmlAttr> out = std::move(*it);
    m_attributes.erase(it);
    return out;
  }
  return nullptr;
}

// The detached node is destroyed with the temporary, and its branch with it, so pointers into that
// branch end here.
bool XmlNode::deleteChild(XmlNode* child) { return detachChild(child) != nullptr; }
bool XmlNode::deleteAttr(XmlAttr* attr) { return detachAttr(attr) != nullptr; }

void XmlNode::copyNode(const XmlNode& source) {
  document = source.document;
  parent = source.parent;
  name = source.name;
  value = source.value;
  type = source.type;
  // Attributes are added to those already there, which is why copyFrom clears the node first.
  for (const auto& a : source.m_attributes) appendAttr(a->name, a->value);
}

void XmlNode::copyBranch(const XmlNode& source) {
  copyNode(source);
  for (const auto& c : source.m_children) {
    auto child = std::make_unique<XmlNode>();
    child->copyBranch(*c);
    child->document = document;
    appendExistingChild(std::move(child));
  }
}

void XmlNode::copyFrom(const XmlNode& source) {
  // Clearing frees the old branch, so source must neither lie in it nor be this node itself.
  clear();
  copyBranch(source);
}

void XmlNode::clear() {
  // Only children and attributes go; name, value, type, parent and document stay.
  m_children.clear();
  m_attributes.clear();
}

std::unique_ptr<XmlNode> XmlNode::createNode(std::wstring nodeName, std::wstring nodeValue) {
  return std::make_unique<XmlNode>(std::move(nodeName), std::move(nodeValue), kXmlElement);
}

std::unique_ptr<XmlAttr> XmlNode::createAttr(std::wstring attrName, std::wstring attrValue) {
  auto a = std::make_unique<XmlAttr>();
  a->name = std::move(attrName);
  a->value = std::move(attrValue);
  return a;
}

}  // namespace legend
