// dBASE III header reading and numeric field values of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "formats/dbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::DbfLayout layout;
  if (formats::ParseDbfHeader(data, size, &layout) != formats::kDbfOk) return 0;
  if (layout.headerLength > size || layout.fields.empty()) __builtin_trap();
  const uint32_t records = formats::DbfRecordsPresent(layout, size);
  if (records > 0 &&
      layout.headerLength + static_cast<uint64_t>(records) * layout.recordLength > size) {
    __builtin_trap();
  }
  for (const formats::DbfField& field : layout.fields) {
    if (field.offset + field.width > layout.recordLength) __builtin_trap();
    if (records == 0) continue;
    const char* text = reinterpret_cast<const char*>(data) + layout.headerLength + field.offset;
    const int64_t value = formats::ParseDbfNumber(text, field.width, field.decimals);
    char out[64];
    if (field.width <= sizeof out)
      formats::FormatDbfNumber(value, field.width, field.decimals, out);
  }
  return 0;
}
