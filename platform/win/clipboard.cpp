/*
 * Provides global memory and the clipboard inside the process. A memory handle is the address of a
 * heap Block, valid as long as it is listed in one shared set; the clipboard is a map from format
 * to such handles. To copy, a caller opens, empties, allocates and fills a block, sets it and
 * closes; setting and getting data are refused while the clipboard is closed. Once set, a block
 * belongs to the clipboard, which frees it when it is emptied or the format is replaced.
 */
#include "win/clipboard.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "text/encoding.h"

namespace {

struct Block {
  std::vector<unsigned char> bytes;
};

std::set<Block*>& blocks() {
  static std::set<Block*> b;
  return b;
}

// Looks the address up before anyone follows it, so null, a freed block or a foreign pointer
// yields null.
Block* blockOf(HGLOBAL h) {
  auto* b = static_cast<Block*>(h);
  return b && blocks().count(b) ? b : nullptr;
}

struct Clipboard {
  bool open = false;
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> data;
  bool failOpen = false;
  bool failAlloc = false;
};

Clipboard& clipboard() {
  static Clipboard c;
  return c;
}

void clear(Clipboard& c) {
  for (auto& [format, memory] : c.data) GlobalFree(memory);
  c.data.clear();
}

// The size is in bytes and has to include the terminator. The block belongs to nobody until the
// caller stores it in the clipboard's map.
HGLOBAL textBlock(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (h) std::memcpy(GlobalLock(h), bytes, size);
  return h;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  Clipboard& c = clipboard();
  // Cleared before returning, so one allocation fails; that may also be the one GetClipboardData
  // makes for a conversion.
  if (c.failAlloc) {
    c.failAlloc = false;
    return nullptr;
  }
  auto* b = new Block;
  // Zeroed whatever the flags say.
  b->bytes.assign(bytes, 0);
  (void)flags;
  blocks().insert(b);
  return b;
}

LPVOID GlobalLock(HGLOBAL memory) {
  Block* b = blockOf(memory);
  if (!b) return nullptr;
  // A block of no bytes still gives a valid address.
  if (b->bytes.empty()) b->bytes.reserve(1);
  return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL) { return FALSE; }  // nothing stays locked

HGLOBAL GlobalFree(HGLOBAL memory) {
  Block* b = blockOf(memory);
  // Getting the handle back is the sign of failure.
  if (!b) return memory;
  blocks().erase(b);
  delete b;
  return nullptr;
}

size_t GlobalSize(HGLOBAL memory) {
  const Block* b = blockOf(memory);
  return b ? b->bytes.size() : 0;
}

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = clipboard();
  if (c.failOpen) {
    c.failOpen = false;
    return FALSE;
  }
  // Also refused to the window that already has it open.
  if (c.open) return FALSE;
  c.open = true;
  c.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = clipboard();
  if (!c.open) return FALSE;
  c.open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = clipboard();
  if (!c.open) return FALSE;
  clear(c);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  Clipboard& c = clipboard();
  // A refused block stays with the caller, who still has to free it.
  if (!c.open || !blockOf(memory)) return nullptr;
  // Setting the same handle again must not free it, or the map would keep a dead address.
  if (auto it = c.data.find(format); it != c.data.end() && it->second != memory) GlobalFree(it->second);
  c.data[format] = memory;
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = clipboard();
  if (!c.open) return nullptr;
  if (auto it = c.data.find(format); it != c.data.end()) return it->second;
  // The other text format, converted; the converted block stays with the clipboard.
  if (format == CF_UNICODETEXT) {
    auto it = c.data.find(CF_TEXT);
    if (it == c.data.end()) return nullptr;
    const Block* b = blockOf(it->second);
    // Bounded by the terminator and by the block's size, whichever comes first: a block may be
    // larger than its text or lack the terminator.
    const std::string narrow(reinterpret_cast<const char*>(b->bytes.data()),
                             strnlen(reinterpret_cast<const char*>(b->bytes.data()), b->bytes.size()));
    const std::wstring wide = AnsiToWide(narrow);
    HGLOBAL h = textBlock(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    // Stored, the converted block is found directly by the next request and freed with the rest.
    if (h) c.data[CF_UNICODETEXT] = h;
    return h;
  }
  if (format == CF_TEXT) {
    auto it = c.data.find(CF_UNICODETEXT);
    if (it == c.data.end()) return nullptr;
    const Block* b = blockOf(it->second);
    const auto* w = reinterpret_cast<const wchar_t*>(b->bytes.data());
    // The block's size is in bytes, the limit of wcsnlen in wide characters.
    const std::string narrow = WideToAnsi(std::wstring(w, wcsnlen(w, b->bytes.size() / sizeof(wchar_t))));
    HGLOBAL h = textBlock(narrow.c_str(), narrow.size() + 1);
    if (h) c.data[CF_TEXT] = h;
    return h;
  }
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  const Clipboard& c = clipboard();
  if (c.data.count(format)) return TRUE;
  // Either text format counts for both, because GetClipboardData converts between them.
  const bool text = c.data.count(CF_TEXT) || c.data.count(CF_UNICODETEXT);
  return (format == CF_TEXT || format == CF_UNICODETEXT) && text ? TRUE : FALSE;
}

namespace pwin {

std::wstring clipboardText() {
  Clipboard& c = clipboard();
  const bool wasOpen = c.open;
  // GetClipboardData answers only while open, so the flag is forced and then put back; this works
  // with or without a window holding the clipboard and leaves its owner alone.
  c.open = true;
  std::wstring text;
  if (const Block* b = blockOf(GetClipboardData(CF_UNICODETEXT))) {
    const auto* w = reinterpret_cast<const wchar_t*>(b->bytes.data());
    text.assign(w, wcsnlen(w, b->bytes.size() / sizeof(wchar_t)));
  }
  c.open = wasOpen;
  return text;
}

void failNextClipboardOpen() { clipboard().failOpen = true; }
void failNextGlobalAlloc() { clipboard().failAlloc = true; }

void resetClipboard() {
  Clipboard& c = clipboard();
  clear(c);
  c.open = false;
  c.failOpen = false;
  c.failAlloc = false;
}

}  // namespace pwin
