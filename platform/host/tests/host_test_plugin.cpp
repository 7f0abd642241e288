// An extension module for the host's tests. It registers its commands in the group
// "HOSTTEST" the way the system's plug-ins do, and reports every entry-point message.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "text/encoding.h"
#include "win/file_replace.h"
#include "win/message_box.h"

namespace {

// Registers a group of commands and two Lisp functions when the host sends the init message, and
// takes the commands out again by group name on unload. The commands exercise host services such
// as prompts, picking, selection sets, locks, dialogs, dragging and dictionary records, or fail on
// purpose. They print their results as short lines which the host tests match word for word, so
// changing a format string can break a test. Input comes from prompts in a fixed order, which a
// script must follow.
constexpr wchar_t kGroup[] = L"HOSTTEST";

// Looked up afresh on each call; init takes a null result to mean that there is no stack and loads
// without commands.
PwEdCommandStack* commandStack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(L"PWHOST_REGISTERED_COMMANDS")); }

const wchar_t* codeName(int rc) {
  switch (rc) {
    case RTNORM: return L"RTNORM";
    case RTNONE: return L"RTNONE";
    case RTCAN: return L"RTCAN";
    case RTERROR: return L"RTERROR";
    case RTKWORD: return L"RTKWORD";
    default: return L"?";
  }
}

// Each result is printed before the check for RTCAN, so a cancelled prompt still leaves its line
// while the later prompts are skipped. The command then returns normally, and the host does not
// count a cancel as a failure.
void cmdPrompts() {
  double p[3] = {0, 0, 0};
  int rc = pwedGetPoint(nullptr, L"Point: ", p);
  pwutPrintf(L"point %ls %g,%g,%g\n", codeName(rc), p[0], p[1], p[2]);
  if (rc == RTCAN) return;
  // Bars negative numbers for the real that follows; it has to be set right before that prompt.
  pwedInitGet(RSG_NONEG, nullptr);
  double r = 0;
  rc = pwedGetReal(L"Real: ", &r);
  pwutPrintf(L"real %ls %g\n", codeName(rc), r);
  if (rc == RTCAN) return;
  int i = 0;
  rc = pwedGetInt(L"Integer: ", &i);
  pwutPrintf(L"integer %ls %d\n", codeName(rc), i);
  if (rc == RTCAN) return;
  wchar_t text[32] = L"";
  // The 1 lets the answer contain spaces; prompts for a single word, such as the key of a record,
  // pass 0.
  rc = pwedGetString(1, L"Text: ", text);
  pwutPrintf(L"text %ls [%ls]\n", codeName(rc), text);
  if (rc == RTCAN) return;
  pwedInitGet(0, L"Höhenzahlen Tiefenzahlen");
  wchar_t keyword[32] = L"";
  // The choices in brackets repeat the list given to pwedInitGet and must stay in step with it.
  // The default in angle brackets is only prompt text: nothing here turns an empty answer into
  // Tiefenzahlen.
  rc = pwedGetKword(L"Beschriftungsausgabe als [Höhenzahlen/Tiefenzahlen] <Tiefenzahlen>: ", keyword);
  pwutPrintf(L"keyword %ls [%ls]\n", codeName(rc), keyword);
}

// Prints no line end, so callers can put several entities on one line.
void printEntity(const pw_name name) {
  PwDbObjectId id;
  pwdbGetObjectId(id, name);
  pwutPrintf(L"%ls %ls", id.handle().text().c_str(), id.className().c_str());
}

void cmdPick() {
  pw_name entity = {0, 0};
  pw_point at = {0, 0, 0};
  const int rc = pwedEntSel(L"\nSelect a line: ", entity, at);
  // The code is printed as a number with a space after it, because the tests search for "pick 5100
  // " and scan with "pick %d ".
  pwutPrintf(L"pick %d ", rc);
  if (rc == RTNORM) printEntity(entity);
  pwutPrintf(L" at %g,%g\n", at[0], at[1]);
}

// Takes over the set and frees it, so callers must not use it afterwards. With any code but RTNORM
// the count stays 0, the loop does not run and nothing is freed, giving for example "selected
// RTERROR 0:".
void printSet(int rc, const pw_name set) {
  long n = 0;
  if (rc == RTNORM) pwedSSLength(set, &n);
  pwutPrintf(L"selected %ls %ld:", codeName(rc), n);
  for (long k = 0; k < n; ++k) {
    pw_name entity;
    pwedSSName(set, k, entity);
    pwutPrintf(L" ");
    printEntity(entity);
  }
  pwutPrintf(L"\n");
  if (rc == RTNORM) pwedSSFree(set);
}

// (0 . "LINE,LWPOLYLINE"); built by hand, as 0 ends the list of pwutBuildList.
resbuf* lineFilter() {
  resbuf* type = pwutNewRb(0);
  // The buffer gets a string of its own, which pwutRelRb can release together with it.
  type->resval.rstring = pwutNewString(L"LINE,LWPOLYLINE");
  return type;
}

void cmdSelectLines() {
  resbuf* filter = lineFilter();
  const wchar_t* prompts[2] = {L"Lines and polylines: ", L"Remove: "};
  pw_name set = {0, 0};
  // The $ in the mode makes the call use the two prompts, the first for adding and the second for
  // removing. The filter is needed only during the call and is released right after it.
  const int rc = pwedSSGet(L":$", prompts, nullptr, filter, set);
  pwutRelRb(filter);
  printSet(rc, set);
}

void cmdPickFirst() {
  pw_name set = {0, 0};
  printSet(pwedSSGet(L"I", nullptr, nullptr, nullptr, set), set);
}

// Also the body of TESTREFUSED and of the second LINE, neither of which should ever run; if one
// did, it would fail with this text.
void cmdThrow() { throw std::runtime_error("deliberate failure"); }

// A command that fails the way plug-in commands report it, then returns.
void cmdFail() {
  pwedCommandFailed(L"deliberate refusal");
  // The host keeps the first reason, so this one must not show up in the run's error.
  pwedCommandFailed(L"only the first reason counts");
}

void cmdAbort() { pwrx_abort(L"Class mismatch"); }

// A message box of the kind typed (error, warning, information, question) with the text
// typed; its answer is printed.
void cmdBox() {
  wchar_t kind[32] = L"", text[128] = L"";
  // The second prompt is not asked when the first fails, and the command then ends without
  // printing.
  if (pwedGetString(0, L"Kind: ", kind) != RTNORM || pwedGetString(1, L"Text: ", text) != RTNORM) return;
  const std::wstring k = kind;
  // A kind that is none of the three named falls through to information. The command itself
  // reports no failure: with the error icon the box alone makes the host fail it.
  const UINT type = k == L"error" ? MB_OK | MB_ICONERROR
                    : k == L"warning" ? MB_OK | MB_ICONWARNING
                    : k == L"question" ? MB_YESNO | MB_ICONQUESTION
                    : MB_OK | MB_ICONINFORMATION;
  pwutPrintf(L"answer %d\n", MessageBox(nullptr, text, nullptr, type));
}

// Writes a small file safely to the path typed; says whether it was written.
void cmdWrite() {
  wchar_t path[260] = L"";
  if (pwedGetString(1, L"File: ", path) != RTNORM) return;
  std::wstring error;
  // The reason in error is not printed here and no failure is reported here, yet the tests expect
  // the command to fail with that reason when the write does.
  pwutPrintf(L"written %d\n", pwin::replaceFile(WideToUtf8(path), "text\n", error) ? 1 : 0);
}

void cmdKeepLock() {
  PwApDocManager* docs = pwDocManagerPtr();
  // Deliberately has no matching unlock: with the host's own lock the count printed is 2, and the
  // host has to release the one left over.
  docs->lockDocument(docs->curDocument(), PwAp::kWrite, nullptr, nullptr, true);
  pwutPrintf(L"locks held %d\n", docs->curDocument()->lockCount());
}

// The colour dialog on a colour index; the swatch gets the index's colour.
void cmdColor() {
  int color = 42;
  // The dialog works on color in place, and the index is printed whether or not it was confirmed.
  const bool ok = pwedSetColorDialog(color, false, 0);
  PwCmEntityColor swatch(PwCmEntityColor::kByColor);
  const unsigned int rgb = swatch.makeRGB(color);
  pwutPrintf(L"color %ls %d rgb %06x\n", ok ? L"OK" : L"cancelled", color, rgb);
}

// A rubber line from the cursor to the nearest point of a picked curve.
class CurveJig : public PwEdJig {
 public:
  // Keeps the curve without owning it, so the caller must hold it open for as long as the drag
  // runs.
  explicit CurveJig(const PwDbCurve* curve) : m_curve(curve) {
    m_line.setColorIndex(253);
    setDispPrompt(L"\nStation: ");
    setUserInputControls(kAccept3dCoordinates | kAcceptOtherInputString);
  }
  // An unmoved cursor answers kNoChange, so the line is worked out again only for a new point.
  DragStatus sampler() override {
    PwGePoint3d p;
    acquirePoint(p);
    if (p.isEqualTo(m_cursor)) return kNoChange;
    m_cursor = p;
    return kNormal;
  }
  // The distance is asked for at the closest point, not at the cursor, as it is defined only on
  // the curve. For a line from 0,0 to 10,0 and the cursor at 4,3 the closest point is 4,0 and the
  // distance 4.
  bool update() override {
    PwGePoint3d onCurve;
    m_curve->getClosestPointTo(m_cursor, onCurve);
    m_curve->getDistAtPoint(onCurve, m_dist);
    m_line.setStartPoint(m_cursor);
    m_line.setEndPoint(onCurve);
    return true;
  }
  // The line is a member of the jig, so whoever gets this pointer must not delete it.
  PwDbEntity* entity() const override { return const_cast<PwDbLine*>(&m_line); }
  double distance() const { return m_dist; }

 private:
  const PwDbCurve* m_curve;
  PwDbLine m_line;
  // Far from any real point, so the first sample counts as a move even at the origin; starting
  // from 0,0,0 it would answer kNoChange there.
  PwGePoint3d m_cursor{1e300, 0, 0};
  double m_dist = 0.0;
};

void cmdJig() {
  pw_name name = {0, 0};
  pw_point at = {0, 0, 0};
  if (pwedEntSel(L"\nSelect a curve: ", name, at) != RTNORM) return;
  PwDbObjectId id;
  pwdbGetObjectId(id, name);
  PwDbCurve* curve = nullptr;
  // An entity that is not a curve fails to open as one, and the command ends silently.
  if (pwdbOpenObject(curve, id, PwDb::kForRead) != Pwdb::eOk) return;
  CurveJig jig(curve);
  PwEdJig::DragStatus status;
  // Other results, such as typed text, start the drag again; only a point, a cancel or an empty
  // answer ends it.
  do {
    status = jig.drag();
  } while (status != PwEdJig::kNormal && status != PwEdJig::kCancel && status != PwEdJig::kNull);
  // Closed on either outcome. The jig's pointer must not be used from here on; distance() only
  // reads the stored number.
  curve->close();
  if (status == PwEdJig::kNormal)
    pwutPrintf(L"station %.3f\n", jig.distance());
  else
    pwutPrintf(L"jig cancelled\n");
}

// Records in the named objects dictionary, as the system's plug-ins keep theirs:
// TESTRECORDSET files a new record with a text under a key (replacing the key's
// record), TESTRECORDDROP takes the key's record out and erases it, TESTRECORDS lists
// the records and whether the dictionary owns them.
PwDbDictionary* namedObjects(PwDb::OpenMode mode) {
  // Returns null when there is no drawing or the dictionary cannot be opened; otherwise the caller
  // must close the result.
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, mode) != Pwdb::eOk) return nullptr;
  return named;
}

// The array is passed by reference, so its size of 64 is part of the type. An empty key counts as
// no answer.
bool askKey(wchar_t (&key)[64]) { return pwedGetString(0, L"Key: ", key) == RTNORM && key[0] != 0; }

void cmdRecordSet() {
  wchar_t key[64] = L"", text[64] = L"";
  if (!askKey(key) || pwedGetString(1, L"Text: ", text) != RTNORM) return;
  PwDbDictionary* named = namedObjects(PwDb::kForWrite);
  if (named == nullptr) return;
  auto* record = new PwDbXrecord();
  // A single string item of type 1; the final 0 ends the list.
  resbuf* chain = pwutBuildList(1, text, 0);
  PwDbObjectId id;
  // On success the dictionary holds the record, which is then filled and only closed. On failure
  // it still belongs to this command and is deleted.
  const Pwdb::Status es = named->setAt(key, record, id);
  if (es == Pwdb::eOk) {
    record->setFromRbChain(chain);
    record->close();
  } else {
    delete record;
  }
  pwutRelRb(chain);
  named->close();
  pwutPrintf(L"set %ls: %ls\n", key, Pwdb::statusName(es));
}

void cmdRecordDrop() {
  wchar_t key[64] = L"";
  if (!askKey(key)) return;
  PwDbDictionary* named = namedObjects(PwDb::kForWrite);
  if (named == nullptr) return;
  PwDbObjectId id;
  // This only takes the key out and hands back the record's id; the record itself has to be opened
  // and erased separately. An unknown key changes nothing, although the dictionary was opened for
  // writing.
  const Pwdb::Status es = named->remove(key, id);
  named->close();
  PwDbObject* record = nullptr;
  if (es == Pwdb::eOk && pwdbOpenObject(record, id, PwDb::kForWrite) == Pwdb::eOk) {
    record->erase();
    record->close();
  }
  pwutPrintf(L"dropped %ls: %ls\n", key, Pwdb::statusName(es));
}

void cmdRecords() {
  PwDbDictionary* named = namedObjects(PwDb::kForRead);
  if (named == nullptr) return;
  const PwDbObjectId owner = named->objectId();
  std::wstring list = L"records:";
  std::unique_ptr<PwDbDictionaryIterator> it(named->newIterator());
  for (; !it->done(); it->next()) {
    // Matches only at position 0, so other entries of the dictionary stay out of the list and test
    // keys must start with TEST_.
    if (std::wstring(it->name()).rfind(L"TEST_", 0) != 0) continue;
    PwDbObject* object = nullptr;
    if (it->getObject(object, PwDb::kForRead) != Pwdb::eOk) continue;
    std::wstring text = L"?";
    // Only the first item is shown; an object that is no record, or a record without items, is
    // listed as "?".
    if (auto* record = PwDbXrecord::cast(object); record && !record->items().empty()) text = record->items()[0].text;
    list += L" " + std::wstring(it->name()) + L"=" + text + (object->ownerId() == owner ? L"" : L" (no owner)");
    object->close();
  }
  named->close();
  pwutPrintf(L"%ls\n", list.c_str());
}

// Lisp functions: (TestCount ENAME [FLAG]) answers the entity's handle text, or the
// flag when given; (TestHalf NUMBER) answers half the number.
int lispTestCount() {
  const resbuf* args = pwedGetArgs();
  if (args == nullptr) return RTERROR;
  if (args->restype != RTENAME) {
    pwdbFail(L"First argument should be an entity name.");
    return RTERROR;
  }
  // A short integer as second argument is returned as it is: with 7 the answer is 7, and the
  // entity is not looked up.
  if (args->rbnext && args->rbnext->restype == RTSHORT) return pwedRetInt(args->rbnext->resval.rint);
  PwDbObjectId id;
  pwdbGetObjectId(id, args->resval.rlname);
  // The answer goes back through this call; the RTNORM below only says that the function
  // succeeded.
  pwedRetStr(id.handle().text().c_str());
  return RTNORM;
}

int lispTestHalf() {
  const resbuf* args = pwedGetArgs();
  if (args == nullptr) return RTERROR;
  double v = 0;
  // Integers are widened to double before the division, so 5 gives 2.5 and not 2.
  if (args->restype == RTREAL) v = args->resval.rreal;
  else if (args->restype == RTSHORT) v = args->resval.rint;
  else return RTERROR;
  pwedRetReal(v / 2);
  return RTNORM;
}

const PwsSymbolEntry kLispFunctions[] = {
    PWSSYMBOL(L"TestCount", lispTestCount, false, -1),
    PWSSYMBOL(L"TestHalf", lispTestHalf, true, -1),
};

PwRx::AppRetCode init(void* appId) {
  // Without a linker the module still loads, but is neither unlocked nor marked as MDI aware.
  if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(L"DynamicLinker"))) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  PwEdCommandStack* stack = commandStack();
  if (stack == nullptr) return PwRx::kRetOK;
  // USERS1 "refuse": register a command, then refuse the load.
  resbuf rb{};
  if (pwedGetVar(L"USERS1", &rb) == RTNORM) {
    // The comparison is finished before the string, which belongs to the caller, is freed.
    const bool refuse = std::wstring(rb.resval.rstring) == L"refuse";
    std::free(rb.resval.rstring);
    if (refuse) {
      // Left registered on purpose when the load is refused, so that the host has something to
      // remove.
      stack->addCommand(kGroup, L"TESTREFUSED", L"TESTREFUSED", PWRX_CMD_MODAL, cmdThrow);
      return PwRx::kRetError;
    }
  }
  // Without PWRX_CMD_USEPICKSET the selection made beforehand would not reach TESTPICKFIRST.
  const int flags = PWRX_CMD_TRANSPARENT | PWRX_CMD_USEPICKSET;
  stack->addCommand(kGroup, L"TESTPROMPTS", L"TESTPROMPTS", flags, cmdPrompts);
  stack->addCommand(kGroup, L"TESTPICK", L"PICKEN", flags, cmdPick);
  stack->addCommand(kGroup, L"TESTSELECT", L"TESTSELECT", flags, cmdSelectLines);
  stack->addCommand(kGroup, L"TESTPICKFIRST", L"TESTPICKFIRST", flags, cmdPickFirst);
  stack->addCommand(kGroup, L"TESTTHROW", L"TESTTHROW", PWRX_CMD_MODAL, cmdThrow);
  stack->addCommand(kGroup, L"TESTFAIL", L"TESTFAIL", PWRX_CMD_MODAL, cmdFail);
  stack->addCommand(kGroup, L"TESTKEEPLOCK", L"TESTKEEPLOCK", PWRX_CMD_MODAL, cmdKeepLock);
  stack->addCommand(kGroup, L"TESTCOLOR", L"TESTCOLOR", PWRX_CMD_MODAL, cmdColor);
  stack->addCommand(kGroup, L"TESTJIG", L"TESTJIG", PWRX_CMD_MODAL, cmdJig);
  stack->addCommand(kGroup, L"TESTBOX", L"TESTBOX", PWRX_CMD_MODAL, cmdBox);
  stack->addCommand(kGroup, L"TESTWRITE", L"TESTWRITE", PWRX_CMD_MODAL, cmdWrite);
  stack->addCommand(kGroup, L"TESTABORT", L"TESTABORT", PWRX_CMD_MODAL, cmdAbort);
  stack->addCommand(kGroup, L"TESTRECORDSET", L"TESTRECORDSET", PWRX_CMD_MODAL, cmdRecordSet);
  stack->addCommand(kGroup, L"TESTRECORDDROP", L"TESTRECORDDROP", PWRX_CMD_MODAL, cmdRecordDrop);
  stack->addCommand(kGroup, L"TESTRECORDS", L"TESTRECORDS", PWRX_CMD_MODAL, cmdRecords);
  pwedDefineSymbols(kLispFunctions);
  // The lower-case name still clashes with the host's LINE, and the tests expect eDuplicateKey.
  // The commands added above stay registered.
  const Pwdb::Status dup = stack->addCommand(kGroup, L"line", L"TESTLINE", PWRX_CMD_MODAL, cmdThrow);
  pwutPrintf(L"host_test_plugin: init, a second LINE: %ls\n", Pwdb::statusName(dup));
  return PwRx::kRetOK;
}

PwRx::AppRetCode unload() {
  // Removes everything under the group name at once, so a new command needs no line here as long
  // as init adds it under kGroup.
  const Pwdb::Status es = commandStack()->removeGroup(kGroup);
  pwutPrintf(L"host_test_plugin: unload, group removed: %ls\n", Pwdb::statusName(es));
  return PwRx::kRetOK;
}

}  // namespace

// The host calls this for each stage of the module's life. Only init can refuse, by returning
// kRetError; messages not handled here are answered with kRetOK.
PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  switch (message) {
    case PwRx::kInitAppMsg:
      return init(appId);
    case PwRx::kUnloadAppMsg:
      return unload();
    case PwRx::kLoadDwgMsg:
      pwutPrintf(L"host_test_plugin: drawing opened\n");
      return PwRx::kRetOK;
    case PwRx::kUnloadDwgMsg:
      pwutPrintf(L"host_test_plugin: drawing closed\n");
      return PwRx::kRetOK;
    default:
      return PwRx::kRetOK;
  }
}

PWRX_API_VERSION_EXPORT
