// Sound resource opening, lookups, reads, line reads and whole loads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "formats/sound_resource.h"
#include "formats/voc.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (formats::OpenResource(FuzzFile(data, size)) == -1 && !formats::ResourceOpen()) return 0;
  char line[82];
  if (formats::OpenElement("zorb_sw") >= 0) {
    for (int i = 0; i < 24; ++i) {
      if (formats::ReadElementLine(line, 80) > 80) __builtin_trap();
    }
  }
  const char* names[] = {"hundred.VOC", "1.VOC", "", "TWELVECHR.AB"};
  for (const char* name : names) {
    std::vector<uint8_t> element;
    if (formats::LoadElement(name, &element)) {
      formats::VoiceClip clip;
      (void)formats::ParseVocForSpeaker(element.data(), element.size(), &clip);
    }
    const int32_t length = formats::OpenElement(name);
    uint8_t chunk[64];
    int32_t total = 0;
    for (int32_t got; (got = formats::ReadElement(chunk, sizeof chunk)) > 0;) total += got;
    if (length >= 0 && total > length) __builtin_trap();
  }
  formats::CloseResource();
  return 0;
}
