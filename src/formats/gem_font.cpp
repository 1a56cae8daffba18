#include "formats/gem_font.h"

#include "formats/errors.h"

namespace formats {
namespace {

constexpr size_t kMinimumFileSize = 134;
constexpr size_t kGemHeaderSize = 88;
constexpr uint16_t kStrokeMarker = 0xCA11;
constexpr uint16_t kFontMarker = 0xCA10;
constexpr uint16_t kFlagWordImage = 0x0004;

// GEM fonts made on the PC are little-endian; those made on the Atari are big-endian.
struct Reader {
  const uint8_t* data;
  bool bigEndian;
  uint16_t U16(size_t offset) const {
    const uint8_t* p = data + offset;
    return bigEndian ? static_cast<uint16_t>((p[0] << 8) | p[1])
                     : static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  int S16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  // A table pointer: 16 bits in a little-endian file, the low word of the 32-bit field in a
  // big-endian one.
  uint32_t Pointer(size_t offset) const { return bigEndian ? U16(offset + 2) : U16(offset); }
};

int RoundUp8(int value) { return (value + 7) & ~7; }

// Eight pixels of a bitmap row from `column` on, the leftmost in the high bit; pixels past the
// row's end are blank. Rows of word-swapped bitmaps have an even length.
uint8_t EightPixels(const uint8_t* row, int bytesPerRow, int column, bool swapWords) {
  auto byteAt = [&](int i) -> unsigned {
    return i < bytesPerRow ? row[i ^ (swapWords ? 1 : 0)] : 0;
  };
  const int first = column >> 3;
  const unsigned pair = (byteAt(first) << 8) | byteAt(first + 1);
  return static_cast<uint8_t>(pair >> (8 - (column & 7)));
}

}  // namespace

int ParseFont(const uint8_t* data, size_t size, Font* font) {
  if (data == nullptr || size < kMinimumFileSize) return errors::kErrFormat;
  if (static_cast<uint16_t>(data[0] | (data[1] << 8)) == kStrokeMarker) return errors::kErrFormat;

  // Read as little-endian unless only the big-endian reading gives a last code below 256.
  Reader in{data, false};
  if (in.U16(38) >= 256 && Reader{data, true}.U16(38) < 256) in.bigEndian = true;

  const int first = in.S16(36);
  const int last = in.S16(38);
  const int ascent = in.S16(42);
  const int descent = in.S16(46);
  const int widest = in.S16(52);
  const int flags = in.U16(66);
  uint32_t offsetTable = in.Pointer(72);
  uint32_t bitmap = in.Pointer(76);
  const int bytesPerRow = in.U16(80);
  const int height = in.U16(82);
  if (height == 0 || ascent < 0 || ascent > height || descent < 0 || descent > height ||
      ascent + descent > height || widest == 0 || first < 0 || first > last || last >= 256) {
    return errors::kErrFormat;
  }

  const size_t entries = static_cast<size_t>(last - first + 2);
  // Autodesk Animator saved its fonts with memory addresses (or zeros) in the table fields and
  // the tables right after the header, and with flag 4 its bitmap as Intel words.
  bool swapWords = false;
  if (offsetTable < kGemHeaderSize) {
    offsetTable = kGemHeaderSize;
    bitmap = static_cast<uint32_t>(kGemHeaderSize + 2 * entries);
    swapWords = !in.bigEndian && (flags & kFlagWordImage) != 0;
    if (swapWords && bytesPerRow % 2 != 0) return errors::kErrFormat;
  }
  if (offsetTable + 2 * entries > size) return errors::kErrFormat;
  if (bitmap + static_cast<uint64_t>(bytesPerRow) * height > size) return errors::kErrFormat;

  const int bitmapWidth = bytesPerRow * 8;
  uint16_t columns[257];
  int imageWidth = 0;
  for (size_t i = 0; i < entries; ++i) {
    columns[i] = in.U16(offsetTable + 2 * i);
    if (columns[i] > bitmapWidth) return errors::kErrFormat;
    if (i > 0) {
      const int width = columns[i] - columns[i - 1];
      if (width < 0 || width > 255) return errors::kErrFormat;
      imageWidth += RoundUp8(width);
    }
  }
  if (imageWidth > 0xFFFF) return errors::kErrFormat;

  *font = Font{};
  font->marker = kFontMarker;
  font->kind = 0;
  font->first = first;
  font->last = last;
  font->height = height;
  font->imageWidth = imageWidth;
  font->ascent = ascent;
  font->descent = descent;
  font->foreground = 1;
  font->background = 0;
  font->rotation = 0;
  font->flags = 0;
  font->underlineOffset = 2;
  font->fixedWidth = widest;
  font->extraSpacing = 0;
  font->widest = widest;

  const size_t imageBytesPerRow = static_cast<size_t>(imageWidth) / 8;
  font->glyphs.assign(imageBytesPerRow * height, 0);
  int start = 0;
  for (int code = 0; code < 256; ++code) {
    font->start[code] = static_cast<uint16_t>(start);
    if (code < first || code > last) continue;
    const int index = code - first;
    const int source = columns[index];
    const int width = columns[index + 1] - source;
    font->width[code] = static_cast<uint8_t>(width);
    for (int row = 0; row < height; ++row) {
      const uint8_t* from = data + bitmap + static_cast<size_t>(row) * bytesPerRow;
      uint8_t* to = font->glyphs.data() + static_cast<size_t>(row) * imageBytesPerRow;
      // Each glyph starts on a byte of the image: a byte at a time, its unused bits clear.
      for (int k = 0; k < width; k += 8) {
        uint8_t bits = EightPixels(from, bytesPerRow, source + k, swapWords);
        if (width - k < 8) bits = static_cast<uint8_t>(bits & (0xFF << (8 - (width - k))));
        to[(start + k) >> 3] = bits;
      }
    }
    start += RoundUp8(width);
  }
  font->start[256] = static_cast<uint16_t>(start);
  return 0;
}

int LoadFont(ImageLibrary* library, std::string_view name, Font* font) {
  std::vector<uint8_t> data;
  const int result = ReadNamedEntry(library, name, &data);
  if (result < 0) return result;
  return ParseFont(data.data(), data.size(), font);
}

}  // namespace formats
