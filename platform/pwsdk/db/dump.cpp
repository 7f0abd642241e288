// The database dump.
#include "pwsdk/db/dump.h"

#include <charconv>

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_entity.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/db_proxy.h"

// Turns database objects into indented text, one line for each value, collected in the dumper's
// m_text. The two entry points at the end find the objects and pass each to dumpOne, which writes
// a head line, lets the object write its own fields through the dumper, and then adds reactors,
// extension dictionary and xdata. The field and item calls format their value and end in line(),
// which applies the current indent. Reals use the shortest digits that read back to the same
// double, so 0.1 prints as 0.1.
std::wstring PwDbDumper::formatReal(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return L"?";
  return std::wstring(buffer, end);
}

std::wstring PwDbDumper::quote(const std::wstring& text) {
  std::wstring out = L"\"";
  for (wchar_t c : text) {
    if (c == L'"' || c == L'\\') out += L'\\';
    // A newline is written as a backslash and an n, so a text value stays on one line of the dump.
    if (c == L'\n') {
      out += L"\\n";
      continue;
    }
    out += c;
  }
  return out + L"\"";
}

std::wstring PwDbDumper::formatItem(const PwRbItem& item) {
  const std::wstring code = std::to_wstring(item.code);
  switch (item.type) {
    case PwRbType::kText: return L"(" + code + L" . " + quote(item.text) + L")";
    case PwRbType::kPoint:
      return L"(" + code + L" " + formatReal(item.v[0]) + L" " + formatReal(item.v[1]) +
             (item.is2d ? L"" : L" " + formatReal(item.v[2])) + L")";
    case PwRbType::kReal: return L"(" + code + L" . " + formatReal(item.v[0]) + L")";
    case PwRbType::kInt16: case PwRbType::kInt32: case PwRbType::kInt64: case PwRbType::kBool:
      return L"(" + code + L" . " + std::to_wstring(item.integer) + L")";
    case PwRbType::kHandle: return L"(" + code + L" . handle " + item.handle.text() + L")";
    case PwRbType::kObjectId: {
      // With a null id the handle kept in the item is shown instead, so the reference still prints
      // a value.
      const PwDbHandle h = item.id.isNull() ? item.handle : item.id.handle();
      return L"(" + code + L" . <" + h.text() + L">)";
    }
    case PwRbType::kBinary: {
      static const wchar_t kHex[] = L"0123456789ABCDEF";
      std::wstring hex;
      for (unsigned char b : item.bytes) {
        // High half first: the byte 0x1F gives 1F.
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
      }
      return L"(" + code + L" . bytes " + hex + L")";
    }
    case PwRbType::kNone: break;
  }
  return L"(" + code + L")";
}

void PwDbDumper::line(const std::wstring& text) {
  m_text.append(static_cast<size_t>(m_indent), L' ');
  m_text += text;
  m_text += L'\n';
}

void PwDbDumper::field(const wchar_t* name, const std::wstring& value) { line(std::wstring(name) + L" " + value); }
void PwDbDumper::field(const wchar_t* name, double value) { field(name, formatReal(value)); }
void PwDbDumper::field(const wchar_t* name, long long value) { field(name, std::to_wstring(value)); }
void PwDbDumper::field(const wchar_t* name, PwDbObjectId id) { field(name, id.handle().text()); }
void PwDbDumper::item(const PwRbItem& item) { line(formatItem(item)); }

namespace {

std::wstring typeName(const PwDbObject& object) {
  // The order matters: damage is reported ahead of the proxy names, and a proxy without an
  // original name falls through to its class.
  if (const std::wstring damaged = pwdbDamagedTypeName(&object); !damaged.empty())
    return damaged + L" (damaged, kept as found)";
  if (const auto* pe = PwDbProxyEntity::cast(&object); pe && !pe->originalDxfName().empty())
    return pe->originalDxfName() + L" (proxy)";
  if (const auto* po = PwDbProxyObject::cast(&object); po && !po->originalDxfName().empty())
    return po->originalDxfName() + L" (proxy)";
  const PwRxClass* cls = object.isA();
  // A class with an empty DXF name is shown by its class name.
  return *cls->dxfName() ? std::wstring(cls->dxfName()) : std::wstring(cls->name());
}

void dumpOne(PwDbDumper& dumper, const PwDbObject& object) {
  // A new dumper starts at indent 2, so this puts the head line at column 0, and the indent()
  // below returns to 2 for the fields. An object's dumpFields must leave the indent as it found
  // it, or the lines after it shift.
  dumper.outdent();
  std::wstring head = object.handle().text() + L" " + typeName(object) + L" owner " + object.ownerId().handle().text();
  dumper.line(head);
  dumper.indent();
  object.dumpFields(dumper);
  if (!object.getPersistentReactors().isEmpty()) {
    std::wstring list;
    for (const PwDbObjectId& id : object.getPersistentReactors()) list += (list.empty() ? L"" : L" ") + id.handle().text();
    dumper.field(L"reactors", list);
  }
  if (!object.extensionDictionary().isNull()) dumper.field(L"extension dictionary", object.extensionDictionary());
  const std::vector<PwRbItem> xdata = PwDbObjectAccess::xdataItems(object);
  for (const PwRbItem& item : xdata) {
    // A 1001 item holds an application name and heads the items after it, which are set two
    // columns deeper.
    if (item.code == 1001) {
      dumper.field(L"xdata", PwDbDumper::quote(item.text));
    } else {
      dumper.indent();
      dumper.item(item);
      dumper.outdent();
    }
  }
}

}  // namespace

std::wstring pwdbDumpDatabase(PwDbDatabase* database) {
  if (database == nullptr) return L"";
  PwDbDumper dumper;
  for (const PwDbObjectId& id : database->objectIds()) {
    if (const PwDbObject* object = database->objectAt(id)) dumpOne(dumper, *object);
  }
  return dumper.text();
}

std::wstring pwdbDumpObject(PwDbDatabase* database, PwDbHandle handle) {
  if (database == nullptr) return L"";
  PwDbObjectId id;
  const PwDbObject* object = nullptr;
  if (database->getPwDbObjectId(id, false, handle) == Pwdb::eOk) object = database->objectAt(id);
  // An unknown handle, an id without an object and an erased object all get the same answer.
  if (object == nullptr || object->isErased()) return L"No object with handle " + handle.text() + L".\n";
  PwDbDumper dumper;
  dumpOne(dumper, *object);
  return dumper.text();
}
