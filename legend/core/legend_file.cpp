#include "legend/core/legend_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/core/reb_file.h"
#include "legend/core/xml_document.h"
#include "mfc/cstring.h"

namespace legend {
namespace {

bool declaresUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || bytes.substr(start, 5) != "<?xml") return false;
  size_t end = bytes.find("?>", start);
  std::string decl(bytes.substr(start, end == std::string_view::npos ? 200 : end - start));
  for (char& c : decl) c = char(std::tolower(static_cast<unsigned char>(c)));
  return decl.find("utf-8") != std::string::npos || decl.find("utf8") != std::string::npos;
}

}  // namespace

std::wstring legendToXml(const LegendDefinition& legend) {
  XmlNode root(L"Legend", L"");
  XmlNode* table = root.appendChild(L"Table");
  table->appendAttr(L"textstyle", legend.textStyle);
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
  XmlParseOptions options = defaultParseOptions();
  root.ParseXml(text, 0, options);  // a fault keeps the rows read before it
  legend.clearRows();
  for (XmlNode* table : root.childrenNamed(L"Table")) {
    if (const std::wstring* style = table->attrValue(L"textstyle")) legend.textStyle = *style;
    for (XmlNode* block : table->childrenNamed(L"Block")) {
      const std::wstring* layer = block->attrValue(L"layer");
      const std::wstring* desc = block->attrValue(L"desc");
      const std::wstring* spacing = block->attrValue(L"spacing");
      legend.appendRow(block->value, layer ? *layer : L"0", desc ? *desc : L"", spacing ? *spacing : L"");
    }
  }
}

std::string encodeLegendBytes(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (unsigned(c) <= 0xFF) {
      out += char(static_cast<unsigned char>(c));
    } else {
      char ref[16];
      std::snprintf(ref, sizeof ref, "&#%u;", unsigned(c));
      out += ref;
    }
  }
  return out;
}

std::wstring decodeLegendBytes(std::string_view bytes) {
  // XML holds no NUL character: the text ends there, as a malformed one does.
  bytes = bytes.substr(0, bytes.find('\0'));
  if (declaresUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return Utf8ToWide(bytes);
  }
  std::wstring out;
  out.reserve(bytes.size());
  for (char c : bytes) out += wchar_t(static_cast<unsigned char>(c));
  return out;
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
