// Clipper NTX header reading and the key-order walk of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/ntx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::NtxHeader header;
  if (formats::ParseNtxHeader(data, size, &header) != formats::kNtxOk) return 0;
  formats::NtxKeys keys;
  if (formats::ReadNtxKeys(data, size, header, &keys) != formats::kNtxOk) return 0;
  // Every page is read at most once, so no walk yields more keys than the pages hold.
  const size_t pages = size / formats::kNtxPageSize;
  if (keys.Count() > pages * header.maxItems) __builtin_trap();
  if (keys.keys.size() != keys.Count() * header.keySize) __builtin_trap();
  // What was read builds again and reads back the same.
  std::vector<uint8_t> rebuilt;
  if (formats::BuildNtx(header, keys, &rebuilt) == formats::kNtxOk &&
      formats::NtxMaxItems(header.keySize) != 0) {
    formats::NtxHeader again;
    formats::NtxKeys back;
    if (formats::ParseNtxHeader(rebuilt.data(), rebuilt.size(), &again) != formats::kNtxOk ||
        formats::ReadNtxKeys(rebuilt.data(), rebuilt.size(), again, &back) != formats::kNtxOk ||
        back.recnos != keys.recnos || back.keys != keys.keys) {
      __builtin_trap();
    }
  }
  return 0;
}
