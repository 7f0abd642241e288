// The shell's open verb and the help viewer.
//
// ShellExecute writes what it was asked to the transcript ("Shell open: notepad.exe
// /data/x.021"). When a person works at the terminal it also starts the program,
// without a shell and without waiting for it: "notepad.exe" (any folder, any case)
// stands for the text editor, which is $VISUAL, else $EDITOR (split at blanks into the
// program and its arguments), else xdg-open, given the parameters as one argument;
// any other file is handed to xdg-open. Paths go through the path rules
// (win/paths.h); the working folder is used when it exists.
//
// HtmlHelp only writes the request to the transcript ("Help: Plotwyn Gradewell
// Extension.chm::/project-resources/GWX_003_004.html"): there is no help viewer.
#pragma once

#include "win/window_defs.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;

// Greater than 32 on success, as the shell reports it; SE_ERR_FNF when the program
// could not be started, SE_ERR_NOASSOC without a file.
HINSTANCE ShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, int show);

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_DISPLAY_INDEX = 0x0002;
constexpr UINT HH_DISPLAY_SEARCH = 0x0003;
constexpr UINT HH_HELP_CONTEXT = 0x000F;
constexpr UINT HH_CLOSE_ALL = 0x0012;

// For HH_DISPLAY_TOPIC the data is 0 or a topic text appended to the file; for
// HH_HELP_CONTEXT a context number. Returns a window handle for the display commands,
// null for HH_CLOSE_ALL and unknown commands.
HWND HtmlHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);
