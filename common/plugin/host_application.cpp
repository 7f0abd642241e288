/*
 * Takes the host's dispatch pointer, queries it for IPwApplication and releases the reference
 * GetIDispatch(true) added.
 */
#include "common/plugin/host_application.h"

#include "pwsdk/editor.h"

CComPtr<IPwApplication> hostApplication() {
  IDispatch* dispatch = pwedGetPwhostWinApp()->GetIDispatch(true);
  if (dispatch == nullptr) return {};
  CComQIPtr<IPwApplication> app(dispatch);
  dispatch->Release();
  return app;
}
