// Reading and writing whole drawing files (ASCII DXF). Used by PwDbDatabase::saveAs
// and readDxfFile; not for extensions.
#pragma once

#include <string>

#include "pwsdk/db/db_status.h"

class PwDbDatabase;

// Writes the database to the file through a temporary file; on failure error names the
// file and the reason, and the file is as it was.
Pwdb::Status pwdbWriteDxf(PwDbDatabase& database, const wchar_t* path, std::wstring& error);
// Reads the file into an empty database (made with buildDefaultDrawing false). On
// failure error names the file and the line.
Pwdb::Status pwdbReadDxf(PwDbDatabase& database, const wchar_t* path, std::wstring& error);
