// The shared library as its users see it (the classes through the library, protected
// members and virtual destructor included) and as the host sees it (a module that
// loads, lets itself be unloaded and registers nothing).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libs/xlib/zarn_dictionary.h"
#include "libs/xlib/zarn_xdata.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/rx_entry.h"
#include "testing/scratch_folder.h"

namespace {

// Exercises the built shared library from three sides: linked classes, exported symbols and the
// host's module loader. The fixture opens an empty drawing, since the storage classes work on the
// current one. Class tests subclass, store and read back across the library boundary, while dlsym
// shows which names are visible. The loader is tried once inside the test process and once through
// a pwhost run whose transcript is searched.
constexpr char kLibrary[] = "libGWX_VELMXLib.so";

class XlibModule : public testing::Test {
 protected:
  void SetUp() override { pwDocManagerPtr()->openDocument(std::make_unique<PwDbDatabase>(), L""); }
  void TearDown() override { pwDocManagerPtr()->closeDocument(); }
};

// A user's class on top of the exported one, reaching its protected steps.
class SettingsStore : public ZarnXrecord {
 public:
  // Fixes dictionary and key in the constructor, so the test can call Set and Get with just a
  // group code and a value.
  SettingsStore() : ZarnXrecord(L"ZARN_WQ", L"AUTOMATION_REACTOR", PwDb::kForWrite) {}
  // OpenDict and CloseDict are protected, so this links only if the library exports them too.
  // CloseDict runs whether or not the dictionary could be opened.
  bool dictionaryExists() {
    const bool open = OpenDict(L"ZARN_WQ", PwDb::kForRead);
    CloseDict();
    return open;
  }
};

TEST_F(XlibModule, UsersWorkWithTheClassesThroughTheSharedLibrary) {
  // Held through the base type on purpose: the reset below then has to find the derived destructor
  // through the library's virtual table.
  std::unique_ptr<ZarnXrecord> store = std::make_unique<SettingsStore>();
  // Constructing a store for write creates nothing yet; the dictionary appears with the first Set.
  EXPECT_FALSE(static_cast<SettingsStore&>(*store).dictionaryExists());
  EXPECT_TRUE(store->Set(1, CString(L"0")));
  EXPECT_TRUE(static_cast<SettingsStore&>(*store).dictionaryExists());
  store.reset();  // through the virtual destructor

  CString text;
  EXPECT_TRUE(ZarnXrecord(L"ZARN_WQ", L"AUTOMATION_REACTOR").Get(1, &text, 0));
  EXPECT_EQ(text, CString(L"0"));
  // Written through the static form, read through an instance: both have to reach the same
  // dictionary.
  ZarnDictionary::SetString(L"ZARN_WQ", L"KEY", 2.5);
  EXPECT_EQ(ZarnDictionary(L"ZARN_WQ").GetString(L"KEY"), CString(L"2.5"));

  PwDbObjectId dictId;
  {
    PwDbDictionary* named = nullptr;
    ASSERT_EQ(pwdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(named, PwDb::kForRead),
              Pwdb::eOk);
    named->getAt(L"ZARN_WQ", dictId);
    // Closed before ZarnXdata opens the sub-dictionary; getAt has handed out an id, which stays
    // usable without the open parent.
    named->close();
  }
  // The target is a dictionary and not a drawn entity: extended data can hang on other database
  // objects as well.
  auto xdata = std::make_unique<ZarnXdata>(dictId, PwDb::kForWrite);
  EXPECT_TRUE(xdata->SetValue(L"GWX_LANE", 1));
  int value = 0;
  EXPECT_TRUE(xdata->GetValue(L"GWX_LANE", &value, 0));
  EXPECT_EQ(value, 1);
}

TEST(XlibLibrary, KeepsItsFlatHelpersToItself) {
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so a null means the
  // test was not linked against it. The call still adds a reference, which the dlclose at the end
  // gives back.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << "the test links the library";
  // Looked up by their plain names, so both entry points must keep C linkage.
  EXPECT_NE(dlsym(library, "pwrxEntryPoint"), nullptr);
  EXPECT_NE(dlsym(library, "pwrxGetApiVersion"), nullptr);
  // XrecSetString(const wchar_t**, const wchar_t**, const wchar_t**) and SplitAtChar.
  EXPECT_EQ(dlsym(library, "_Z13XrecSetStringPPKwS1_S1_"), nullptr);
  // The mangled string encodes the parameter types. When a signature changes, this text has to
  // change with it, or the lookup returns null for a name that no longer exists and proves
  // nothing.
  EXPECT_EQ(dlsym(library, "_Z11SplitAtCharRK7CStringR12CStringArrayw"), nullptr);
  dlclose(library);
}

TEST_F(XlibModule, LoadsAsAModuleThatRegistersNothingAndUnloadsAgain) {
  // Compared with the count after loading, so commands registered earlier by others do not matter.
  const int commandsBefore = static_cast<int>(pwedCommandStack()->commands().size());
  ASSERT_TRUE(pwrxLoadApp(L"GWX_VELMXLib")) << WideToUtf8(pwhost::moduleError());
  bool listed = false;
  for (const pwhost::ModuleInfo& module : pwhost::loadedModules()) {
    // Searches for the bare name inside the listed one, so a prefix, path or file ending around it
    // does no harm.
    if (module.name.find(L"GWX_VELMXLib") == std::wstring::npos) continue;
    listed = true;
    EXPECT_TRUE(module.unlocked) << "it unlocks itself so that it can be unloaded";
    EXPECT_TRUE(module.mdiAware);
  }
  EXPECT_TRUE(listed);
  EXPECT_EQ(static_cast<int>(pwedCommandStack()->commands().size()), commandsBefore);
  EXPECT_TRUE(pwrxUnloadApp(L"GWX_VELMXLib")) << WideToUtf8(pwhost::moduleError());
  EXPECT_FALSE(pwrxAppIsLoaded(L"GWX_VELMXLib"));
}

TEST(XlibHost, PwhostLoadsTheLibraryByNameAndEndsCleanly) {
  const velm::testing::ScratchFolder folder;
  // QUIT is the whole script, so the run consists of loading the module and ending the host.
  const velm::testing::HostRun run = velm::testing::runPwhost(folder, "QUIT\n", "--load GWX_VELMXLib");
  const std::string& transcript = run.transcript;
  EXPECT_EQ(run.status, 0) << transcript;
  // Matches just the tail of the message, which keeps the test independent of the folder the
  // library was loaded from.
  EXPECT_NE(transcript.find("GWX_VELMXLib.so\" loaded."), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("***"), std::string::npos) << transcript;
}

}  // namespace
