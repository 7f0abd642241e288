// Visibility of the storage library's symbols: the storage classes and the entry point
// are the library's interface; its internal helpers stay inside it.
#pragma once

#define GWX_VELMXLIB_API __attribute__((visibility("default")))
#define GWX_VELMXLIB_INTERNAL __attribute__((visibility("hidden")))
