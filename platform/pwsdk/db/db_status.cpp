// Status names and the one-shot refusals that tests use to reach failure paths.
#include <map>
#include <string>

#include "pwsdk/db/db_object.h"
#include "pwsdk/db/db_status.h"

// Turns status codes into their names and holds a list of failures armed ahead of time. statusName
// returns string literals, so the caller frees nothing, and a value with no case, such as 4, comes
// out as "eUnknownStatus". The refusals share one map from operation name to status:
// pwdbRefuseOnce fills it, and pwdbRefusedNow takes an entry out when the operation of that name
// asks.
const wchar_t* Pwdb::statusName(Status status) {
  switch (status) {
    case eOk: return L"eOk";
    case eNotImplementedYet: return L"eNotImplementedYet";
    case eNotApplicable: return L"eNotApplicable";
    case eInvalidInput: return L"eInvalidInput";
    case eNullObjectId: return L"eNullObjectId";
    case eNullObjectPointer: return L"eNullObjectPointer";
    case eInvalidIndex: return L"eInvalidIndex";
    case eKeyNotFound: return L"eKeyNotFound";
    case eDuplicateKey: return L"eDuplicateKey";
    case eInvalidKey: return L"eInvalidKey";
    case eWasErased: return L"eWasErased";
    case eWasOpenForRead: return L"eWasOpenForRead";
    case eWasOpenForWrite: return L"eWasOpenForWrite";
    case eWasNotifying: return L"eWasNotifying";
    case eNotOpenForRead: return L"eNotOpenForRead";
    case eNotOpenForWrite: return L"eNotOpenForWrite";
    case eNotInDatabase: return L"eNotInDatabase";
    case eAlreadyInDb: return L"eAlreadyInDb";
    case eWrongDatabase: return L"eWrongDatabase";
    case eNotThatKindOfClass: return L"eNotThatKindOfClass";
    case eInvalidSymbolTableName: return L"eInvalidSymbolTableName";
    case eDuplicateRecordName: return L"eDuplicateRecordName";
    case eRegappIdNotFound: return L"eRegappIdNotFound";
    case eWasNotErased: return L"eWasNotErased";
    case eHandleInUse: return L"eHandleInUse";
    case eInvalidOwnerObject: return L"eInvalidOwnerObject";
    case eFileNotFound: return L"eFileNotFound";
    case eFileAccessErr: return L"eFileAccessErr";
    case eFileWriteError: return L"eFileWriteError";
    case eDxfReadError: return L"eDxfReadError";
    case eEndOfObject: return L"eEndOfObject";
    case eEndOfFile: return L"eEndOfFile";
    case eRefused: return L"eRefused";
    case eDegenerateGeometry: return L"eDegenerateGeometry";
    case eInvalidExtents: return L"eInvalidExtents";
    case eInvalidDxfCode: return L"eInvalidDxfCode";
  }
  return L"eUnknownStatus";
}

namespace {

// The map is a local static, built on the first call, so arming a refusal works even while other
// static objects are still being set up.
std::map<std::string, Pwdb::Status>& refusals() {
  static std::map<std::string, Pwdb::Status> map;
  return map;
}

}  // namespace

// Arming the same operation again before it has asked replaces the status, so refusals do not
// queue up. A null operation is ignored.
void pwdbRefuseOnce(const char* operation, Pwdb::Status status) {
  if (operation) refusals()[operation] = status;
}

void pwdbClearRefusals() { refusals().clear(); }

// When nothing is armed for the operation, status is left untouched, so callers may read it only
// after true.
bool pwdbRefusedNow(const char* operation, Pwdb::Status& status) {
  auto& map = refusals();
  if (map.empty()) return false;
  auto it = map.find(operation);
  if (it == map.end()) return false;
  status = it->second;
  // Erasing the entry makes the refusal one-shot: after arming "PwDbSymbolTable::add" once, the
  // first call here returns true and the second false.
  map.erase(it);
  return true;
}
