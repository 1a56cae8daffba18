// dBASE III tables: the header with its field descriptors, and the text forms of numbers that
// numeric fields hold. Works on bytes in memory; the database kit does the file work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats {

constexpr size_t kDbfPrefixSize = 32;      // fixed part of the header
constexpr size_t kDbfDescriptorSize = 32;  // one field descriptor
constexpr uint8_t kDbfTerminator = 0x0D;   // ends the descriptors
constexpr uint8_t kDbfEndMark = 0x1A;      // after the last record
constexpr uint8_t kDbfDeleted = '*';       // first byte of a deleted record
constexpr int kDbfMaxFields = 255;

struct DbfField {
  char name[11] = {};  // NUL-terminated, as stored (no case change)
  char type = 'C';     // C, N, D, L, M, F ...
  uint16_t width = 0;
  uint8_t decimals = 0;
  uint16_t offset = 0;  // within the record, after the deletion flag
};

struct DbfLayout {
  uint8_t version = 0x03;
  uint8_t year = 0;  // years since 1900
  uint8_t month = 1;
  uint8_t day = 1;
  uint32_t recordCount = 0;  // as the header says
  uint16_t headerLength = 0;
  uint16_t recordLength = 0;  // deletion flag plus the fields
  std::vector<DbfField> fields;
};

enum DbfError {
  kDbfOk = 0,
  kDbfTooShort = -1,
  kDbfNotDbase = -2,
  kDbfBadHeaderLength = -3,
  kDbfBadField = -4,
  kDbfBadRecordLength = -5,
};

// Reads the header from the first `size` bytes of a file. The descriptors end at the 0x0D
// terminator or at the header length; the records start at the header length, whatever pad
// bytes a writer put before it. Every field must lie inside the record.
[[nodiscard]] int ParseDbfHeader(const uint8_t* data, size_t size, DbfLayout* layout);

// Records a file of `fileSize` bytes really holds: the header's count, cut to what fits.
uint32_t DbfRecordsPresent(const DbfLayout& layout, uint64_t fileSize);

// Fills in offsets, record length and header length (32 * (fields + 1) + 1) for `fields`
// (name, type, width, decimals set). Names of 1..10 characters, widths 1..255 (character
// fields up to 65535 in the Clipper way), N widths up to 20.
[[nodiscard]] int LayOutDbfFields(const std::vector<DbfField>& fields, DbfLayout* layout);

// The header bytes for a layout (prefix, descriptors, terminator).
std::vector<uint8_t> BuildDbfHeader(const DbfLayout& layout);

// The field's index, names compared without regard to case; -1 when absent.
[[nodiscard]] int FindDbfField(const DbfLayout& layout, const char* name);

// Value of numeric field text scaled by 10^decimals: blanks around it ignored, blank gives 0,
// digits after the point beyond `decimals` dropped; stops at the first other character.
int64_t ParseDbfNumber(const char* text, size_t width, int decimals);

// The scaled value right-aligned in `width` characters with `decimals` decimals, as dBASE
// writes it. A value that does not fit fills the field with '*' and gives false.
bool FormatDbfNumber(int64_t scaled, int width, int decimals, char* out);

}  // namespace formats
