// Flat string functions over ZarnXrecord.
#include "libs/xlib/plugin/xrec_strings.h"

#include <cwchar>

#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/db/rb_chain.h"
#include "text/split.h"

namespace {

constexpr int kTextCode = 1;
// Splits lists on the way in and joins them on the way out, so an item that itself contains it is
// read back as part of a longer list.
constexpr wchar_t kListSeparator = L'*';

// Callers pass the address of a string pointer; null at either level reads as empty text.
const wchar_t* textOf(const wchar_t** text) { return text && *text ? *text : L""; }

// Holds the current document's write lock for its life, when there is a document.
class DocumentWriteLock {
 public:
  DocumentWriteLock() {
    PwApDocManager* manager = pwDocManagerPtr();
    m_document = manager ? manager->curDocument() : nullptr;
    // A failed lock clears the member, so the destructor does not unlock a document that was never
    // locked.
    if (m_document && manager->lockDocument(m_document, PwAp::kWrite, nullptr, nullptr, true) != Pwdb::eOk)
      m_document = nullptr;
  }
  ~DocumentWriteLock() {
    if (m_document) pwDocManagerPtr()->unlockDocument(m_document);
  }
  DocumentWriteLock(const DocumentWriteLock&) = delete;
  DocumentWriteLock& operator=(const DocumentWriteLock&) = delete;

 private:
  PwApDocument* m_document = nullptr;
};

// Copies text into the caller's buffer when it fits, else an empty text; the length
// of the whole text.
int copyOut(const CString& text, wchar_t** buffer, int bufferSize) {
  const int length = text.GetLength();
  if (buffer == nullptr || *buffer == nullptr || bufferSize <= 0) return length;
  // Strictly less, to leave room for the terminator: five characters need a bufferSize of 6. A
  // caller can pass a null buffer to learn the length, then call again with one more than that.
  if (length < bufferSize)
    std::wmemcpy(*buffer, text.GetString(), static_cast<size_t>(length) + 1);
  else
    (*buffer)[0] = L'\0';
  return length;
}

// Appends one code-1 item per text to the end of the xrecord's chain, in one write.
void appendTexts(ZarnXrecord& xrecord, const CStringArray& texts) {
  resbuf* chain = xrecord.Get();
  // Without a tail the first new item becomes the head of the chain; each later one is linked
  // behind the item before it.
  resbuf* tail = pwutRbTail(chain);
  for (const CString& text : texts) {
    resbuf* item = pwutNewRb(kTextCode);
    if (item == nullptr) break;
    item->resval.rstring = pwutNewString(text.GetString());
    (tail ? tail->rbnext : chain) = item;
    tail = item;
  }
  xrecord.Set(chain);
  pwutRelRb(chain);
}

}  // namespace

// Empty pieces are dropped, so "a**b*" with the separator '*' gives just a and b. Earlier contents
// of pieces are lost.
void SplitAtChar(const CString& text, CStringArray& pieces, wchar_t separator) {
  pieces.RemoveAll();
  for (const std::wstring& item : SplitText(text.view(), std::wstring_view(&separator, 1), EmptyItems::kDrop))
    pieces.Add(CString(item));
}

void XrecSetString(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** text) {
  // The store is opened before the lock is taken, and the inner block gives the lock back before
  // Close. The other writing functions here keep the same order.
  ZarnXrecord store(textOf(dictionary), textOf(xrecord), PwDb::kForWrite);
  {
    DocumentWriteLock lock;
    store.Set(kTextCode, CString(textOf(text)));
  }
  store.Close();
}

void XrecAddString(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** text) {
  ZarnXrecord store(textOf(dictionary), textOf(xrecord), PwDb::kForWrite);
  {
    DocumentWriteLock lock;
    store.Add(kTextCode, CString(textOf(text)));
  }
  store.Close();
}

void XrecSetList(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** list) {
  CStringArray items;
  SplitAtChar(CString(textOf(list)), items, kListSeparator);
  ZarnXrecord store(textOf(dictionary), textOf(xrecord), PwDb::kForWrite);
  {
    DocumentWriteLock lock;
    // An empty list, or one made only of separators, skips the write, so this call cannot be used
    // to clear the items.
    if (!items.IsEmpty()) store.Set(kTextCode, items);
  }
  store.Close();
}

void XrecAddList(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** list) {
  CStringArray items;
  SplitAtChar(CString(textOf(list)), items, kListSeparator);
  ZarnXrecord store(textOf(dictionary), textOf(xrecord), PwDb::kForWrite);
  {
    DocumentWriteLock lock;
    // All items go in together through one Set of the whole chain, not one write per item.
    if (!items.IsEmpty()) appendTexts(store, items);
  }
  store.Close();
}

int XrecGetString(const wchar_t** dictionary, const wchar_t** xrecord, wchar_t** buffer, int bufferSize) {
  ZarnXrecord store(textOf(dictionary), textOf(xrecord), PwDb::kForRead);
  CString text;
  store.Get(kTextCode, &text, 0);
  store.Close();
  return copyOut(text, buffer, bufferSize);
}

// Items a and b come back as "a*b" with the result 3, for which the buffer needs 4. Empty items
// show up as adjacent separators and are lost if the text is passed to XrecSetList again.
int XrecGetList(const wchar_t** dictionary, const wchar_t** xrecord, wchar_t** buffer, int bufferSize) {
  ZarnXrecord store(textOf(dictionary), textOf(xrecord), PwDb::kForRead);
  CStringArray items;
  store.Get(kTextCode, items);
  store.Close();
  CString joined;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (i > 0) joined += kListSeparator;
    joined += items[i];
  }
  return copyOut(joined, buffer, bufferSize);
}

void XrecRemoveKey(const wchar_t** dictionary, const wchar_t** key) {
  // Opened with the dictionary alone, since the key to remove is named in the call and no xrecord
  // is read or written.
  ZarnXrecord store(textOf(dictionary), PwDb::kForWrite);
  {
    DocumentWriteLock lock;
    store.RemoveKey(textOf(key));
  }
  store.Close();
}
