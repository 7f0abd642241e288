// Status codes of automation calls. A status below zero is a failure; S_FALSE is a
// success that says "nothing done". Codes carry the values callers compare against.
#pragma once

#include <cstdint>
#include <exception>

#include "win/wintypes.h"

using HRESULT = std::int32_t;
using SCODE = HRESULT;

namespace pwcom_detail {
constexpr HRESULT hr(std::uint32_t code) { return static_cast<HRESULT>(code); }
}  // namespace pwcom_detail

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = pwcom_detail::hr(0x80004001u);
constexpr HRESULT E_NOINTERFACE = pwcom_detail::hr(0x80004002u);
constexpr HRESULT E_POINTER = pwcom_detail::hr(0x80004003u);
constexpr HRESULT E_ABORT = pwcom_detail::hr(0x80004004u);
constexpr HRESULT E_FAIL = pwcom_detail::hr(0x80004005u);
constexpr HRESULT E_UNEXPECTED = pwcom_detail::hr(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = pwcom_detail::hr(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = pwcom_detail::hr(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = pwcom_detail::hr(0x80070057u);
constexpr HRESULT DISP_E_TYPEMISMATCH = pwcom_detail::hr(0x80020005u);
constexpr HRESULT DISP_E_OVERFLOW = pwcom_detail::hr(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = pwcom_detail::hr(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = pwcom_detail::hr(0x8002000Du);
constexpr HRESULT MK_E_UNAVAILABLE = pwcom_detail::hr(0x800401E3u);
constexpr HRESULT CO_E_CLASSSTRING = pwcom_detail::hr(0x800401F3u);
constexpr HRESULT REGDB_E_CLASSNOTREG = pwcom_detail::hr(0x80040154u);

constexpr bool SUCCEEDED(HRESULT status) { return status >= 0; }
constexpr bool FAILED(HRESULT status) { return status < 0; }

// The class library's automation error: raised by helpers that cannot report a status
// (out of memory while building a host string, an invalid argument). Exported functions
// catch it; it never crosses a module boundary.
class COleException : public std::exception {
 public:
  explicit COleException(SCODE sc) : m_sc(sc) {}
  const char* what() const noexcept override { return "automation error"; }
  SCODE m_sc;
};

[[noreturn]] inline void AfxThrowOleException(SCODE sc) { throw COleException(sc); }
