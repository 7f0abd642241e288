// Visual styles: the system's library of them ("UxTheme.dll") is absent on this
// platform. A program binds it at run time (LoadLibrary, GetProcAddress) and takes its
// own fallback when it does not load; these are the types and numbers its functions
// take. Tests may put a stand-in library where LoadLibrary finds it
// (mfc/visual_styles_standin.cpp says what it draws).
#pragma once

#include "com/hresult.h"
#include "win/window_defs.h"

using HTHEME = void*;
// Regions are not drawn by this platform; their handle type is named for the calls.
struct HRGN__;
using HRGN = HRGN__*;

struct MARGINS {
  int cxLeftWidth = 0;
  int cxRightWidth = 0;
  int cyTopHeight = 0;
  int cyBottomHeight = 0;
};

constexpr int MAX_INTLIST_COUNT = 402;
struct INTLIST {
  int iValueCount = 0;
  int iValues[MAX_INTLIST_COUNT] = {};
};

enum THEMESIZE : int { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };
enum PROPERTYORIGIN : int { PO_STATE = 0, PO_PART = 1, PO_CLASS = 2, PO_GLOBAL = 3, PO_NOTFOUND = 4 };

// The push button of the "BUTTON" class and its states.
constexpr int BP_PUSHBUTTON = 1;
enum PUSHBUTTONSTATES : int { PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5 };

// What the application lets be themed (GetThemeAppProperties).
constexpr DWORD STAP_ALLOW_NONCLIENT = 0x1;
constexpr DWORD STAP_ALLOW_CONTROLS = 0x2;
constexpr DWORD STAP_ALLOW_WEBCONTENT = 0x4;

// Dialog textures (EnableThemeDialogTexture).
constexpr DWORD ETDT_DISABLE = 0x1;
constexpr DWORD ETDT_ENABLE = 0x2;
constexpr DWORD ETDT_USETABTEXTURE = 0x4;
constexpr DWORD ETDT_ENABLETAB = ETDT_ENABLE | ETDT_USETABTEXTURE;
