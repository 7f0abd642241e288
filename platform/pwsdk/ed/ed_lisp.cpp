/*
 * Evaluates one line of Lisp-like calls and holds the functions that extensions define for it. A
 * Reader parses and evaluates in one pass, building each argument as a result buffer before it
 * makes the call. A name leads to a code, and the code to a handler, in two separate maps. While a
 * handler runs, its record on top of the running stack supplies pwedGetArgs and collects what the
 * pwedRet functions set, so these work only inside a call. The value then goes back to the reader,
 * and at the outermost level to the console.
 */
#include "pwsdk/ed/ed_lisp.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "mfc/cstring.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_parse.h"
#include "win/console.h"

namespace {

// The module is the owner: it decides who may define the name again and what goes when the module
// is removed.
struct Function {
  std::wstring name;  // as defined
  int code = -1;
  const void* module = nullptr;
};

// Stored apart from the names, since pwedRegFunc may register a code before, after or without a
// pwedDefun for it.
struct Handler {
  PwsFunctionPtr function = nullptr;
  const void* module = nullptr;
};

// One call in progress. The arguments are only borrowed: Reader::call frees them when the handler
// is done, so a handler must not keep them.
struct Invocation {
  int code = -1;
  resbuf* args = nullptr;
  resbuf* result = nullptr;  // owned
  std::wstring failure;
};

struct Table {
  std::map<std::wstring, Function> byName;  // folded name
  std::map<int, Handler> handlers;
  std::vector<Invocation> running;
  // Kept above each code that pwedDefun accepts, so a code picked automatically does not meet one
  // already defined.
  int nextCode = 1;
};

Table& table() {
  static Table t;
  return t;
}

// Takes over the value in both cases: it is freed when no call is running, otherwise it replaces
// and frees an earlier result, so the last pwedRet call in a handler counts.
int setResult(resbuf* value) {
  Table& t = table();
  if (t.running.empty()) {
    pwutRelRb(value);
    return RTERROR;
  }
  pwutRelRb(t.running.back().result);
  t.running.back().result = value;
  return RTNORM;
}

std::wstring number(double v) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.6g", v);
  std::wstring text = buffer;
  // Marks a real as a real: 5 prints as 5.0, while 2.5 and 1e+20 stay as they are. The letter n
  // keeps inf and nan from getting a ".0".
  if (text.find_first_of(L".en") == std::wstring::npos) text += L".0";
  return text;
}

// Reads one expression after another from the line.
class Reader {
 public:
  // The reader keeps a view, not a copy, so the text must outlive it.
  explicit Reader(std::wstring_view text) : m_text(text) {}

  // The value of the next expression (a new chain of one item), or null with the
  // reason in problem; failed is set instead when a called function failed (its error
  // line is echoed already).
  resbuf* expression(std::wstring& problem, bool& failed);
  bool atEnd() {
    skipBlanks();
    return m_pos >= m_text.size();
  }

 private:
  void skipBlanks() {
    while (m_pos < m_text.size() && (m_text[m_pos] == L' ' || m_text[m_pos] == L'\t')) ++m_pos;
  }
  // May return an empty word without moving, for instance at a parenthesis; callers must allow for
  // that. In "()" it leaves the function name empty.
  std::wstring atom() {
    const size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != L' ' && m_text[m_pos] != L'\t' && m_text[m_pos] != L'(' &&
           m_text[m_pos] != L')' && m_text[m_pos] != L'"')
      ++m_pos;
    return std::wstring(m_text.substr(start, m_pos - start));
  }
  resbuf* call(std::wstring& problem, bool& failed);
  resbuf* quotedList(std::wstring& problem);

  std::wstring_view m_text;
  size_t m_pos = 0;
};

resbuf* atomValue(const std::wstring& word) {
  if (CString(word.c_str()).CompareNoCase(L"nil") == 0) return pwutNewRb(RTNIL);
  if (CString(word.c_str()).CompareNoCase(L"T") == 0) return pwutNewRb(RTT);
  if (const auto whole = pwed::parseInteger(word)) {
    // The type follows the size: 32767 becomes RTSHORT, 32768 becomes RTLONG, and a whole number
    // beyond 32 bits goes on to be tried as a real.
    if (*whole >= -32768 && *whole <= 32767) {
      resbuf* rb = pwutNewRb(RTSHORT);
      rb->resval.rint = static_cast<short>(*whole);
      return rb;
    }
    if (*whole >= INT32_MIN && *whole <= INT32_MAX) {
      resbuf* rb = pwutNewRb(RTLONG);
      rb->resval.rlong = static_cast<int>(*whole);
      return rb;
    }
  }
  if (const auto real = pwed::parseReal(word)) {
    resbuf* rb = pwutNewRb(RTREAL);
    rb->resval.rreal = *real;
    return rb;
  }
  return nullptr;
}

// Expects the position on the opening parenthesis. '(1 2) gives an RTPOINT and '(1 2 3) an
// RT3DPOINT; other counts are refused, so the three places of rpoint are never overrun.
resbuf* Reader::quotedList(std::wstring& problem) {
  // '( numbers ) as a point.
  ++m_pos;  // the opening parenthesis
  std::vector<double> values;
  for (;;) {
    skipBlanks();
    if (m_pos >= m_text.size()) {
      problem = L"a quoted list is not closed";
      return nullptr;
    }
    if (m_text[m_pos] == L')') {
      ++m_pos;
      break;
    }
    const auto v = pwed::parseReal(atom());
    if (!v) {
      problem = L"a quoted list holds numbers only (a point)";
      return nullptr;
    }
    values.push_back(*v);
  }
  if (values.size() != 2 && values.size() != 3) {
    problem = L"a point has two or three coordinates";
    return nullptr;
  }
  resbuf* rb = pwutNewRb(values.size() == 2 ? RTPOINT : RT3DPOINT);
  for (size_t i = 0; i < values.size(); ++i) rb->resval.rpoint[i] = values[i];
  return rb;
}

resbuf* Reader::expression(std::wstring& problem, bool& failed) {
  skipBlanks();
  if (m_pos >= m_text.size()) {
    problem = L"an expression is missing";
    return nullptr;
  }
  const wchar_t c = m_text[m_pos];
  if (c == L'(') return call(problem, failed);
  if (c == L'\'') {
    ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == L'(') return quotedList(problem);
    problem = L"only lists of numbers may be quoted";
    return nullptr;
  }
  if (c == L'"') {
    std::wstring text;
    for (++m_pos; m_pos < m_text.size() && m_text[m_pos] != L'"'; ++m_pos) {
      // A backslash takes the next character as it is, so \" puts a quote into the text and \n
      // gives a plain n, not a line break.
      if (m_text[m_pos] == L'\\' && m_pos + 1 < m_text.size()) ++m_pos;
      text += m_text[m_pos];
    }
    if (m_pos >= m_text.size()) {
      problem = L"a text is not closed";
      return nullptr;
    }
    ++m_pos;
    resbuf* rb = pwutNewRb(RTSTR);
    rb->resval.rstring = pwutNewString(text.c_str());
    return rb;
  }
  if (c == L')') {
    problem = L"one closing parenthesis too many";
    return nullptr;
  }
  // Not empty here: blanks were skipped, and the characters that stop a word at once were handled
  // above.
  const std::wstring word = atom();
  if (resbuf* rb = atomValue(word)) return rb;
  problem = L"unknown value " + word;
  return nullptr;
}

resbuf* entityName(PwDbObjectId id) {
  if (id.isNull()) return pwutNewRb(RTNIL);
  resbuf* rb = pwutNewRb(RTENAME);
  pwdbGetPwName(rb->resval.rlname, id);
  return rb;
}

resbuf* invoke(const Function& function, resbuf* args, std::wstring& problem, bool& failed);

resbuf* Reader::call(std::wstring& problem, bool& failed) {
  ++m_pos;  // the opening parenthesis
  skipBlanks();
  const std::wstring name = atom();
  if (name.empty()) {
    problem = L"a call needs a function name";
    return nullptr;
  }
  resbuf* args = nullptr;
  resbuf* tail = nullptr;
  // Arguments are evaluated from left to right before the name is looked up, so in (foo (bar)) bar
  // has run even when foo turns out to be undefined.
  for (;;) {
    skipBlanks();
    if (m_pos >= m_text.size()) {
      pwutRelRb(args);
      problem = L"a parenthesis is not closed";
      return nullptr;
    }
    if (m_text[m_pos] == L')') {
      ++m_pos;
      break;
    }
    resbuf* value = expression(problem, failed);
    // The inner call has already set problem or failed; only the arguments gathered so far are
    // left to free.
    if (value == nullptr) {
      pwutRelRb(args);
      return nullptr;
    }
    (tail ? tail->rbnext : args) = value;
    // Each value is a chain of one item, so the new value is also the new end.
    tail = value;
  }
  // Frees the arguments on each way out below, after the handler has returned.
  std::unique_ptr<resbuf, int (*)(resbuf*)> owned(args, pwutRelRb);
  const std::wstring key = FoldedUpper(name);
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  // The built-in names are tested before the table, so a function an extension defines as handent
  // or entlast is not reached from a line.
  if (key == L"HANDENT") {
    if (args == nullptr || args->restype != RTSTR || args->rbnext != nullptr) {
      problem = L"handent takes one text, a handle";
      return nullptr;
    }
    PwDbObjectId id;
    if (db) db->getPwDbObjectId(id, false, PwDbHandle(args->resval.rstring));
    // An unknown or erased handle, or a session without a database, gives nil and no error.
    return entityName(id.isValid() && !id.isErased() ? id : PwDbObjectId());
  }
  if (key == L"ENTLAST") {
    PwDbObjectId last;
    // Without a database or with an empty model space the id stays null, which entityName turns
    // into nil.
    if (const auto* space = db ? PwDbBlockTableRecord::cast(db->objectAt(db->modelSpaceId())) : nullptr) {
      const PwDbObjectIdArray ids = space->entityIds();
      if (ids.length() > 0) last = ids.last();
    }
    return entityName(last);
  }
  const auto it = table().byName.find(key);
  if (it == table().byName.end()) {
    problem = L"no function definition: " + name;
    return nullptr;
  }
  return invoke(it->second, args, problem, failed);
}

resbuf* invoke(const Function& function, resbuf* args, std::wstring& problem, bool& failed) {
  Table& t = table();
  const auto handler = t.handlers.find(function.code);
  if (handler == t.handlers.end() || handler->second.function == nullptr) {
    problem = L"the function " + function.name + L" has no handler";
    return nullptr;
  }
  // A handler may evaluate another line and so grow this vector. The record is therefore fetched
  // again with back() after the call; a reference kept from here could dangle.
  t.running.push_back({function.code, args, nullptr, {}});
  int status = RTERROR;
  {
    pwhost::ModuleScope scope(const_cast<void*>(handler->second.module));
    try {
      status = handler->second.function();
    } catch (...) {
      // Caught here so that the record is still popped and the arguments freed. The text replaces
      // one set earlier by pwdbFail.
      table().running.back().failure = L"unexpected exception in " + function.name;
      status = RTERROR;
    }
  }
  Invocation done = std::move(table().running.back());
  table().running.pop_back();
  // The status decides alone: a result set before the failure is thrown away. The error line is
  // written here, and failed tells the callers not to report it again.
  if (status != RTNORM) {
    pwutRelRb(done.result);
    failed = true;
    pwin::Console::instance().writeLine(L"; error: " +
                                        (done.failure.empty() ? function.name + L" failed" : done.failure));
    return nullptr;
  }
  // A handler that succeeds without setting a result yields nil.
  return done.result ? done.result : pwutNewRb(RTNIL);
}

}  // namespace

int pwedDefun(const wchar_t* name, int funcNumber) {
  if (name == nullptr || *name == 0 || funcNumber < 0) return RTERROR;
  const std::wstring key = FoldedUpper(name);
  Table& t = table();
  const void* module = pwhost::currentModule();
  // A name belongs to the module that defined it first. That module may define it again, which
  // replaces the entry; another one is refused.
  if (auto it = t.byName.find(key); it != t.byName.end() && it->second.module != module) return RTERROR;
  t.byName[key] = {name, funcNumber, module};
  if (funcNumber >= t.nextCode) t.nextCode = funcNumber + 1;
  return RTNORM;
}

int pwedUndef(const wchar_t* name, int funcNumber) {
  if (name == nullptr) return RTERROR;
  Table& t = table();
  const auto it = t.byName.find(FoldedUpper(name));
  // The code must match as well, so an outdated number cannot remove a newer definition. Only the
  // name goes; the handler stays under its code.
  if (it == t.byName.end() || it->second.code != funcNumber) return RTERROR;
  t.byName.erase(it);
  return RTNORM;
}

int pwedRegFunc(PwsFunctionPtr handler, int funcNumber) {
  if (funcNumber < 0) return RTERROR;
  // A null handler is accepted, and calling the function then reports that it has no handler.
  table().handlers[funcNumber] = {handler, pwhost::currentModule()};
  return RTNORM;
}

int pwedDefineSymbols(const PwsSymbolEntry* entries, size_t count) {
  int defined = 0;
  for (size_t i = 0; entries && i < count; ++i) {
    const PwsSymbolEntry& e = entries[i];
    // Defined again for another drawing: the function keeps its code.
    if (e.name == nullptr) continue;
    if (const auto it = table().byName.find(FoldedUpper(e.name));
        it != table().byName.end() && it->second.module == pwhost::currentModule()) {
      // The code stored at first definition is used, and the number in the entry is ignored.
      pwedRegFunc(e.handler, it->second.code);
      ++defined;
      continue;
    }
    // A negative number asks for the next free code: in a fresh table, entries numbered 5 and -1
    // get the codes 5 and 6.
    const int code = e.funcNumber >= 0 ? e.funcNumber : table().nextCode;
    // A name held by another module is passed over and not counted, so the caller can compare the
    // result with count.
    if (pwedDefun(e.name, code) != RTNORM) continue;
    // The framework dispatches every entry by its code; regFunc only makes the
    // handler callable without the framework, which is the same road here.
    pwedRegFunc(e.handler, code);
    ++defined;
  }
  return defined;
}

// Reads the innermost call; outside a handler there is no code and -1 is returned.
int pwedGetFunCode() { return table().running.empty() ? -1 : table().running.back().code; }
resbuf* pwedGetArgs() { return table().running.empty() ? nullptr : table().running.back().args; }

int pwedRetNil() { return setResult(pwutNewRb(RTNIL)); }
int pwedRetT() { return setResult(pwutNewRb(RTT)); }
int pwedRetVoid() { return setResult(pwutNewRb(RTVOID)); }

int pwedRetInt(int value) {
  // The same split as for typed numbers: 32767 is returned as RTSHORT and 40000 as RTLONG.
  resbuf* rb = pwutNewRb(value >= -32768 && value <= 32767 ? RTSHORT : RTLONG);
  if (rb->restype == RTSHORT) rb->resval.rint = static_cast<short>(value);
  else rb->resval.rlong = value;
  return setResult(rb);
}

int pwedRetReal(double value) {
  resbuf* rb = pwutNewRb(RTREAL);
  rb->resval.rreal = value;
  return setResult(rb);
}

int pwedRetStr(const wchar_t* value) {
  resbuf* rb = pwutNewRb(RTSTR);
  rb->resval.rstring = pwutNewString(value ? value : L"");
  return setResult(rb);
}

int pwedRetPoint(const double* point) {
  if (point == nullptr) return RTERROR;
  resbuf* rb = pwutNewRb(RT3DPOINT);
  for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = point[i];
  return setResult(rb);
}

int pwedRetName(const pw_name name, int type) {
  if (name == nullptr) return RTERROR;
  // Any type other than RTPICKS is taken as an entity name.
  resbuf* rb = pwutNewRb(type == RTPICKS ? RTPICKS : RTENAME);
  rb->resval.rlname[0] = name[0];
  rb->resval.rlname[1] = name[1];
  return setResult(rb);
}

int pwedRetVal(const resbuf* value) {
  if (value == nullptr) return pwedRetNil();
  resbuf* copy = pwutCopyRb(value);
  if (copy == nullptr) return RTERROR;
  // The copy covers the whole chain, but a result is one item, so the rest is freed. The link must
  // be cleared too, or the freed items would be released again with the result.
  pwutRelRb(copy->rbnext);
  copy->rbnext = nullptr;
  return setResult(copy);
}

void pwdbFail(const wchar_t* message) {
  // Only stores the text. It is shown if the handler then returns something other than RTNORM; an
  // empty one gives way to the standard message.
  if (!table().running.empty()) table().running.back().failure = message ? message : L"";
}

namespace pwhost {

std::wstring lispText(const resbuf* value) {
  if (value == nullptr) return L"nil";
  switch (value->restype) {
    case RTNIL: return L"nil";
    case RTT: return L"T";
    case RTVOID: return L"";
    case RTSHORT: return std::to_wstring(value->resval.rint);
    case RTLONG: return std::to_wstring(value->resval.rlong);
    case RTREAL: return number(value->resval.rreal);
    case RTSTR: {
      std::wstring out = L"\"";
      for (const wchar_t* p = value->resval.rstring; p && *p; ++p) {
        // Undoes what the reader does with a backslash, so the printed text can be typed in again
        // with the same value.
        if (*p == L'"' || *p == L'\\') out += L'\\';
        out += *p;
      }
      return out + L"\"";
    }
    case RTPOINT:
      return L"(" + number(value->resval.rpoint[0]) + L" " + number(value->resval.rpoint[1]) + L")";
    case RT3DPOINT:
      return L"(" + number(value->resval.rpoint[0]) + L" " + number(value->resval.rpoint[1]) + L" " +
             number(value->resval.rpoint[2]) + L")";
    case RTENAME:
    case RTPICKS: {
      PwDbObjectId id;
      pwdbGetObjectId(id, value->resval.rlname);
      return std::wstring(value->restype == RTENAME ? L"<Entity name: " : L"<Selection set: ") +
             id.handle().text() + L">";
    }
    default: return L"nil";
  }
}

bool evaluateLispLine(std::wstring_view line, std::wstring& problem) {
  Reader reader(Trimmed(line));
  bool failed = false;
  resbuf* value = reader.expression(problem, failed);
  // When a function failed, its error line is already out, so the answer is true and problem stays
  // empty. False means that the caller has a problem to report.
  if (value == nullptr) return failed;
  // Found only after evaluation: in "(foo) 5" foo has run and its effects remain, but its value is
  // dropped unprinted.
  if (!reader.atEnd()) {
    pwutRelRb(value);
    problem = L"one expression per line";
    return false;
  }
  if (value->restype != RTVOID) pwin::Console::instance().writeLine(lispText(value));
  pwutRelRb(value);
  return true;
}

int removeLispFunctionsOf(const void* module) {
  Table& t = table();
  int removed = 0;
  for (auto it = t.byName.begin(); it != t.byName.end();) {
    if (it->second.module == module) {
      // Erasing makes the iterator invalid, so the loop goes on from the one that erase returns.
      it = t.byName.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  // Handlers are cleared by their own module, which also catches those registered without a name.
  // They are not part of the returned count.
  std::erase_if(t.handlers, [&](const auto& entry) { return entry.second.module == module; });
  return removed;
}

}  // namespace pwhost
