// Clipper NTX indexes: 1024-byte pages of a B-tree whose branch pages hold real keys, items
// read through each page's offset table. Works on bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

constexpr size_t kNtxPageSize = 1024;
constexpr uint16_t kNtxSignature = 0x0006;
constexpr size_t kNtxMaxKeySize = 256;

struct NtxHeader {
  uint16_t signature = kNtxSignature;
  uint16_t version = 1;
  uint32_t root = 0;      // byte offset of the root page
  uint32_t nextFree = 0;  // head of the free-page list
  uint16_t itemSize = 0;  // keySize + 8
  uint16_t keySize = 0;
  uint16_t keyDecimals = 0;
  uint16_t maxItems = 0;  // keys a page holds
  uint16_t halfPage = 0;
  std::string keyExpression;
  uint8_t unique = 0;
  uint8_t descend = 0;
};

// Every key of an index in key order: key i is keys[i * keySize ...], its record recnos[i].
struct NtxKeys {
  size_t keySize = 0;
  std::vector<char> keys;
  std::vector<uint32_t> recnos;
  size_t Count() const { return recnos.size(); }
};

enum NtxError {
  kNtxOk = 0,
  kNtxTooShort = -1,
  kNtxBadSignature = -2,
  kNtxBadSizes = -3,
  kNtxBadPage = -4,
  kNtxPageRevisited = -5,
  kNtxBadArgument = -6,
};

// Keys a page holds for a key size, as Clipper computes it.
uint16_t NtxMaxItems(size_t keySize);

[[nodiscard]] int ParseNtxHeader(const uint8_t* data, size_t size, NtxHeader* header);

// Walks the tree in key order (child 0, key 0, child 1, ..., child n). Every page pointer,
// key count and item offset is checked against the file; a page reached twice is damage.
[[nodiscard]] int ReadNtxKeys(const uint8_t* data, size_t size, const NtxHeader& header,
                              NtxKeys* keys);

// Builds a whole index file from keys already in key order: full pages, root last.
[[nodiscard]] int BuildNtx(const NtxHeader& shape, const NtxKeys& keys, std::vector<uint8_t>* file);

// A numeric key as Clipper stores it: Str(value, width, decimals) with the leading blanks
// turned into '0', and for negative values the digits mirrored so that bytes sort as numbers.
// `scaled` is the value times 10^decimals. False when it does not fit (the key is then '*').
bool EncodeNtxNumber(int64_t scaled, int width, int decimals, char* out);

}  // namespace formats
