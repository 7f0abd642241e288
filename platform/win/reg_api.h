// The Windows registry calls over the host's read-only registry (win/registry.h).
//
// Keys open for reading only: asking for any write right gives ERROR_ACCESS_DENIED.
// This host is 64-bit: KEY_WOW64_64KEY changes nothing, and KEY_WOW64_32KEY reads the
// 32-bit view, in which the machine's HKLM\SOFTWARE\X is HKLM\SOFTWARE\Wow6432Node\X
// where the key file has that key (else the key counts as shared by both views). Value data is laid out as
// the calls lay it out: a string is its wide characters with a terminator (size in
// bytes), a DWORD 4 bytes, binary data its bytes. A buffer that is too small gives
// ERROR_MORE_DATA with the size needed; no buffer gives ERROR_SUCCESS and the size.
#pragma once

#include "win/module.h"
#include "win/wintypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000003u)))
#define HKEY_CURRENT_CONFIG (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000005u)))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// ERROR_FILE_NOT_FOUND when the key does not exist.
LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
// ERROR_FILE_NOT_FOUND when the value does not exist; name null or "" is the default value.
LSTATUS RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Values in the order of the key file; ERROR_NO_MORE_ITEMS past the last. nameChars is
// the name buffer's size in characters on the way in, the name's length on the way out.
LSTATUS RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved, LPDWORD type,
                     LPBYTE data, LPDWORD size);
// Sub-keys in alphabetical order.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved, LPWSTR className,
                     LPDWORD classChars, void* lastWriteTime);
LSTATUS RegQueryInfoKey(HKEY key, LPWSTR className, LPDWORD classChars, LPDWORD reserved, LPDWORD subKeys,
                        LPDWORD maxSubKeyChars, LPDWORD maxClassChars, LPDWORD values, LPDWORD maxValueNameChars,
                        LPDWORD maxValueBytes, LPDWORD securityBytes, void* lastWriteTime);
