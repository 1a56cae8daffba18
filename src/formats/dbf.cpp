#include "formats/dbf.h"

#include <cstring>

#include "formats/bytes.h"

namespace formats {
namespace {

constexpr int kMaxNumericWidth = 20;

bool ValidName(const char* name) {
  const size_t length = strnlen(name, 11);
  if (length == 0 || length > 10) return false;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c <= ' ' || c >= 0x7F) return false;
  }
  return true;
}

}  // namespace

int ParseDbfHeader(const uint8_t* data, size_t size, DbfLayout* layout) {
  if (data == nullptr || layout == nullptr || size < kDbfPrefixSize + 1) return kDbfTooShort;
  DbfLayout out;
  out.version = data[0];
  // dBASE III and its descendants with or without memo files keep 3 in the low bits.
  if ((out.version & 0x07) != 0x03) return kDbfNotDbase;
  out.year = data[1];
  out.month = data[2];
  out.day = data[3];
  out.recordCount = Le32(data + 4);
  out.headerLength = Le16(data + 8);
  out.recordLength = Le16(data + 10);
  if (out.headerLength < kDbfPrefixSize + kDbfDescriptorSize + 1 || out.headerLength > size) {
    return kDbfBadHeaderLength;
  }
  if (out.recordLength < 2) return kDbfBadRecordLength;
  uint32_t offset = 1;
  for (size_t at = kDbfPrefixSize; at + kDbfDescriptorSize <= out.headerLength;
       at += kDbfDescriptorSize) {
    const uint8_t* d = data + at;
    if (d[0] == kDbfTerminator) break;
    if (out.fields.size() >= kDbfMaxFields) return kDbfBadField;
    DbfField field;
    std::memcpy(field.name, d, 10);
    field.name[10] = '\0';
    if (!ValidName(field.name)) return kDbfBadField;
    field.type = static_cast<char>(d[11]);
    field.width = d[16];
    field.decimals = d[17];
    // Clipper keeps the high byte of a long character field's width in the decimals byte.
    if (field.type == 'C') {
      field.width = static_cast<uint16_t>(d[16] | (d[17] << 8));
      field.decimals = 0;
    }
    if (field.width == 0) return kDbfBadField;
    if (field.type == 'N' && field.decimals >= field.width) return kDbfBadField;
    field.offset = static_cast<uint16_t>(offset);
    offset += field.width;
    if (offset > out.recordLength) return kDbfBadRecordLength;
    out.fields.push_back(field);
  }
  if (out.fields.empty()) return kDbfBadField;
  *layout = std::move(out);
  return kDbfOk;
}

uint32_t DbfRecordsPresent(const DbfLayout& layout, uint64_t fileSize) {
  if (layout.recordLength == 0 || fileSize <= layout.headerLength) return 0;
  const uint64_t fit = (fileSize - layout.headerLength) / layout.recordLength;
  return fit < layout.recordCount ? static_cast<uint32_t>(fit) : layout.recordCount;
}

int LayOutDbfFields(const std::vector<DbfField>& fields, DbfLayout* layout) {
  if (layout == nullptr || fields.empty() || fields.size() > kDbfMaxFields) return kDbfBadField;
  DbfLayout out = *layout;
  out.fields.clear();
  uint32_t offset = 1;
  for (const DbfField& source : fields) {
    DbfField field = source;
    field.name[10] = '\0';
    for (char* p = field.name; *p != '\0'; ++p) *p = Upper(*p);
    if (!ValidName(field.name) || FindDbfField(out, field.name) >= 0) return kDbfBadField;
    const uint16_t limit =
        field.type == 'C' ? 0xFFFF : (field.type == 'N' ? kMaxNumericWidth : 255);
    if (field.width == 0 || field.width > limit) return kDbfBadField;
    if (field.type == 'C') field.decimals = 0;
    if (field.type == 'N' && field.decimals > 0 && field.decimals + 2 > field.width) {
      return kDbfBadField;
    }
    field.offset = static_cast<uint16_t>(offset);
    offset += field.width;
    if (offset > 0xFFFF) return kDbfBadRecordLength;
    out.fields.push_back(field);
  }
  out.recordLength = static_cast<uint16_t>(offset);
  out.headerLength = static_cast<uint16_t>(kDbfPrefixSize * (out.fields.size() + 1) + 1);
  *layout = std::move(out);
  return kDbfOk;
}

std::vector<uint8_t> BuildDbfHeader(const DbfLayout& layout) {
  const size_t used = kDbfPrefixSize * (layout.fields.size() + 1) + 1;
  std::vector<uint8_t> out(layout.headerLength > used ? layout.headerLength : used, 0);
  out[0] = layout.version;
  out[1] = layout.year;
  out[2] = layout.month;
  out[3] = layout.day;
  Put32(&out[4], layout.recordCount);
  Put16(&out[8], static_cast<uint32_t>(out.size()));
  Put16(&out[10], layout.recordLength);
  size_t at = kDbfPrefixSize;
  for (const DbfField& field : layout.fields) {
    std::memcpy(&out[at], field.name, strnlen(field.name, 10));
    out[at + 11] = static_cast<uint8_t>(field.type);
    out[at + 16] = static_cast<uint8_t>(field.width & 0xFF);
    out[at + 17] = field.type == 'C' ? static_cast<uint8_t>(field.width >> 8) : field.decimals;
    at += kDbfDescriptorSize;
  }
  out[at] = kDbfTerminator;
  return out;
}

int FindDbfField(const DbfLayout& layout, const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    const char* a = layout.fields[i].name;
    size_t k = 0;
    while (k < 11 && a[k] != '\0' && name[k] != '\0' && Upper(a[k]) == Upper(name[k])) ++k;
    if (k < 11 && a[k] == '\0' && name[k] == '\0') return static_cast<int>(i);
  }
  return -1;
}

int64_t ParseDbfNumber(const char* text, size_t width, int decimals) {
  size_t i = 0;
  while (i < width && text[i] == ' ') ++i;
  bool negative = false;
  if (i < width && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t value = 0;
  constexpr int64_t kLimit = INT64_MAX / 100;
  while (i < width && text[i] >= '0' && text[i] <= '9') {
    if (value < kLimit) value = value * 10 + (text[i] - '0');
    ++i;
  }
  int taken = 0;
  if (i < width && text[i] == '.') {
    ++i;
    while (i < width && text[i] >= '0' && text[i] <= '9' && taken < decimals) {
      if (value < kLimit) value = value * 10 + (text[i] - '0');
      ++i;
      ++taken;
    }
  }
  for (; taken < decimals; ++taken) {
    if (value < kLimit) value *= 10;
  }
  return negative ? -value : value;
}

bool FormatDbfNumber(int64_t scaled, int width, int decimals, char* out) {
  if (width <= 0) return false;
  char digits[32];
  // A damaged header may ask for up to 255 decimals: more than the digit buffer holds is
  // refused like any number too wide.
  if (decimals < 0 || decimals + 1 >= static_cast<int>(sizeof digits)) {
    std::memset(out, '*', static_cast<size_t>(width));
    return false;
  }
  int n = 0;
  const bool negative = scaled < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 && n < 30);
  while (n < decimals + 1) digits[n++] = '0';  // at least one digit before the point
  const int needed = n + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
  if (needed > width) {
    std::memset(out, '*', static_cast<size_t>(width));
    return false;
  }
  int at = width;
  for (int k = 0; k < n; ++k) {
    if (decimals > 0 && k == decimals) out[--at] = '.';
    out[--at] = digits[k];
  }
  if (negative) out[--at] = '-';
  while (at > 0) out[--at] = ' ';
  return true;
}

}  // namespace formats
