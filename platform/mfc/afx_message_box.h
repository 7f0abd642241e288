// The class library's message boxes (win/message_box.h says how they are answered).
#pragma once

#include "win/message_box.h"

// The text, or string number id from the resource modules. The box has no caption.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT id, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
