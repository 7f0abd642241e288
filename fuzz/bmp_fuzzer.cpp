// A .bmp file, loaded as LoadImage loads it; what decodes must survive its own round trip.
#include "fuzz_input.h"
#include "mfc/cstring.h"
#include "win/bmp_file.h"
#include "win/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = velm_fuzz::bytes(data, size);
  const std::string file = velm_fuzz::scratchFile(bytes, "picture.bmp");
  const std::wstring path = Utf8ToWide(file);
  if (HANDLE bitmap = LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) DeleteObject(bitmap);
  pwin::BmpPicture picture;
  if (pwin::decodeBmp(bytes, picture)) {
    pwin::BmpPicture again;
    if (!pwin::decodeBmp(pwin::encodeBmp(picture, 32, true), again) || again.pixels != picture.pixels)
      velm_fuzz::finding("a decoded picture does not survive its round trip");
  }
  return 0;
}
