// Image library opening, lookups with and without wildcards, find-next and entry reads, with
// the fonts and pictures found read as well.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/gem_font.h"
#include "formats/image_library.h"
#include "formats/pcx.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static formats::ImageLibrary library;
  if (formats::OpenLibrary(&library, FuzzFile(data, size)) != 0) return 0;
  const char* names[] = {"zorb.pcx", "ttl14_46.gft", "*.*", "DIAL?.PCX", "bit5x7.gft"};
  for (const char* name : names) {
    formats::LibraryEntry entry;
    std::vector<uint8_t> bytes;
    int found = formats::FindEntry(&library, name, &entry);
    for (int i = 0; found == 0 && i < 8; ++i) {
      if (formats::ReadEntryData(&library, entry, &bytes) == 0) {
        if (bytes.size() != entry.length) __builtin_trap();
      }
      found = formats::FindNextEntry(&library, &entry);
    }
  }
  formats::Font font;
  (void)formats::LoadFont(&library, "ttl14_46.gft", &font);
  formats::Palette palette;
  (void)formats::ReadPcxPalette(&library, "zorb.pcx", &palette);
  formats::CloseLibrary(&library);
  return 0;
}
