/*
 * Turns a legend's rows into XML text and back, and moves that text to and from a file. Writing
 * goes from tree to text to bytes, and commits the file last. Reading cuts the bytes at a NUL,
 * picks their encoding, parses the text into a tree and refills the rows from it.
 */
#include "legend/core/legend_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/core/reb_file.h"
#include "legend/core/xml_document.h"
#include "mfc/cstring.h"
#include "text/encoding.h"
#include "text/trim.h"

namespace legend {
namespace {

bool declaresUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  bytes = TrimmedLeft(bytes);
  if (bytes.substr(0, 5) != "<?xml") return false;
  const size_t end = bytes.find("?>");
  // With an end mark only the declaration is searched, so "utf-8" in a row's text does not count;
  // without one the first 200 bytes are searched.
  const std::wstring decl = FoldedLower(AnsiToWide(bytes.substr(0, end == std::string_view::npos ? 200 : end)));
  return decl.find(L"utf-8") != std::wstring::npos || decl.find(L"utf8") != std::wstring::npos;
}

}  // namespace

std::wstring legendToXml(const LegendDefinition& legend) {
  XmlNode root(L"Legend", L"");
  XmlNode* table = root.appendChild(L"Table");
  table->appendAttr(L"textstyle", legend.textStyle);
  // rowCount is the length of the shortest column, so every index here is valid in all four.
  for (size_t i = 0; i < legend.rowCount(); ++i) {
    XmlNode* block = table->appendChild(L"Block", legend.blockNames[i]);
    block->appendAttr(L"layer", legend.layerNames[i]);
    block->appendAttr(L"desc", legend.descriptions[i]);
    block->appendAttr(L"spacing", legend.spacings[i]);
  }
  return root.WriteXml();
}

void legendFromXml(std::wstring_view text, LegendDefinition& legend) {
  XmlNode root;
  // A copy, so that an error recorded by this parse does not stay in the shared defaults.
  XmlParseOptions options = defaultParseOptions();
  root.ParseXml(text, 0, options);  // a fault keeps the rows read before it
  legend.clearRows();
  // Rows of several tables are joined in order, and the last table that names a text style decides
  // it.
  for (XmlNode* table : root.childrenNamed(L"Table")) {
    if (const std::wstring* style = table->attrValue(L"textstyle")) legend.textStyle = *style;
    for (XmlNode* block : table->childrenNamed(L"Block")) {
      const std::wstring* layer = block->attrValue(L"layer");
      const std::wstring* desc = block->attrValue(L"desc");
      const std::wstring* spacing = block->attrValue(L"spacing");
      // A missing layer attribute gives "0", while one that is present but empty stays empty.
      legend.appendRow(block->value, layer ? *layer : L"0", desc ? *desc : L"", spacing ? *spacing : L"");
    }
  }
}

std::string encodeLegendBytes(std::wstring_view text) { return WideToAnsi(text, BeyondLatin1::kCharacterReference); }

std::wstring decodeLegendBytes(std::string_view bytes) {
  // XML holds no NUL character: the text ends there, as a malformed one does.
  bytes = bytes.substr(0, bytes.find('\0'));
  if (declaresUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return Utf8ToWide(bytes);
  }
  return AnsiToWide(bytes);
}

bool readLegendFile(const std::wstring& path, LegendDefinition& legend) {
  std::ifstream in(WideToUtf8(path), std::ios::binary);
  if (!in) {
    legend.clearRows();
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  legendFromXml(decodeLegendBytes(bytes), legend);
  return true;
}

bool writeLegendFile(const std::wstring& path, const LegendDefinition& legend) {
  std::string bytes = encodeLegendBytes(legendToXml(legend));
  reb::RebFileWriter writer(CString(path.c_str()), false);
  if (!writer.isOpen()) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), writer.file()) != bytes.size()) return false;
  return writer.commit();
}

}  // namespace legend
