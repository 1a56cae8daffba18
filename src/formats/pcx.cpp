#include "formats/pcx.h"

#include "formats/bytes.h"
#include "formats/errors.h"

namespace formats {
namespace {

constexpr int kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr int kHeaderPaletteOffset = 16;
constexpr uint8_t kVgaPaletteMarker = 0x0C;
constexpr size_t kVgaPaletteSize = 769;  // marker and 256 RGB triples

struct Header {
  int version;
  int encoding;
  int bitsPerPixel;
  int planes;
  int bytesPerLine;
  int width;
  int height;
};

int ReadHeader(const uint8_t* data, size_t size, Header* header) {
  if (data == nullptr || size < kHeaderSize || data[0] != kManufacturer) return errors::kErrFormat;
  header->version = data[1];
  header->encoding = data[2];
  header->bitsPerPixel = data[3];
  const int xmin = Le16(data + 4);
  const int ymin = Le16(data + 6);
  const int xmax = Le16(data + 8);
  const int ymax = Le16(data + 10);
  header->planes = data[65];
  header->bytesPerLine = Le16(data + 66);
  header->width = xmax - xmin + 1;
  header->height = ymax - ymin + 1;
  if (header->width <= 0 || header->height <= 0 || header->planes == 0) return errors::kErrFormat;
  const int bpp = header->bitsPerPixel;
  if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8) return errors::kErrFormat;
  // More than 16 colours cannot be shown.
  if (bpp * header->planes > 4) return errors::kErrFormat;
  if (static_cast<long long>(header->bytesPerLine) * 8 <
      static_cast<long long>(header->width) * bpp) {
    return errors::kErrFormat;
  }
  if (header->encoding != 0 && header->encoding != 1) return errors::kErrFormat;
  return 0;
}

void HeaderPalette(const uint8_t* data, Palette* palette) {
  for (int i = 0; i < 16; ++i) {
    const uint8_t* rgb = data + kHeaderPaletteOffset + 3 * i;
    palette->colour[i] = {rgb[0], rgb[1], rgb[2]};
  }
}

// Unpacks the run-length data of every plane of every line into one buffer. Runs may cross
// plane and line boundaries; a run reaching past the last line is cut there.
int Unpack(const uint8_t* data, size_t size, const Header& header, std::vector<uint8_t>* lines) {
  const size_t total = static_cast<size_t>(header.bytesPerLine) * header.planes * header.height;
  const size_t available = size - kHeaderSize;
  if (header.encoding == 0) {
    if (total > available) return errors::kErrFormat;
    lines->assign(data + kHeaderSize, data + kHeaderSize + total);
    return 0;
  }
  // Each pair of input bytes gives at most 63 output bytes: refuse before allocating what the
  // data could never fill.
  if (total > (available / 2) * 63 + available % 2) return errors::kErrFormat;
  lines->assign(total, 0);
  uint8_t* out = lines->data();
  size_t done = 0;
  size_t in = kHeaderSize;
  while (done < total) {
    if (in >= size) return errors::kErrFormat;
    const uint8_t byte = data[in++];
    if ((byte & 0xC0) == 0xC0) {
      if (in >= size) return errors::kErrFormat;
      const uint8_t value = data[in++];
      size_t run = byte & 0x3F;
      if (run > total - done) run = total - done;
      for (size_t i = 0; i < run; ++i) out[done++] = value;
    } else {
      out[done++] = byte;
    }
  }
  return 0;
}

}  // namespace

int DecodePcx(const uint8_t* data, size_t size, PcxPicture* picture) {
  Header header;
  int result = ReadHeader(data, size, &header);
  if (result < 0) return result;
  std::vector<uint8_t> lines;
  result = Unpack(data, size, header, &lines);
  if (result < 0) return result;

  const int bpp = header.bitsPerPixel;
  const int mask = (1 << bpp) - 1;
  const size_t w = static_cast<size_t>(header.width);
  picture->version = header.version;
  picture->width = header.width;
  picture->height = header.height;
  picture->pixels.assign(w * header.height, 0);
  HeaderPalette(data, &picture->palette);
  for (int y = 0; y < header.height; ++y) {
    uint8_t* row = picture->pixels.data() + w * y;
    for (int plane = 0; plane < header.planes; ++plane) {
      const uint8_t* line =
          lines.data() + (static_cast<size_t>(y) * header.planes + plane) * header.bytesPerLine;
      for (size_t x = 0; x < w; ++x) {
        const size_t bit = x * bpp;
        const int value = (line[bit >> 3] >> (8 - bpp - (bit & 7))) & mask;
        row[x] = static_cast<uint8_t>(row[x] | (value << (plane * bpp)));
      }
    }
  }
  return 0;
}

int ReadPcxPaletteBytes(const uint8_t* data, size_t size, Palette* palette) {
  if (data == nullptr || size < kHeaderSize) return errors::kErrFormat;
  const int version = data[1];
  if (version != 2 && version != 5) return errors::kErrFormat;
  const int colourBits = data[3] * data[65];
  if (version == 5 && colourBits == 8 && size >= kHeaderSize + kVgaPaletteSize &&
      data[size - kVgaPaletteSize] == kVgaPaletteMarker) {
    // A 256-colour picture: the screen can take its first 16 colours.
    const uint8_t* rgb = data + size - kVgaPaletteSize + 1;
    for (int i = 0; i < 16; ++i) palette->colour[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    return 0;
  }
  HeaderPalette(data, palette);
  return 0;
}

int ReadPcxPalette(ImageLibrary* library, std::string_view name, Palette* palette) {
  std::vector<uint8_t> data;
  const int result = ReadNamedEntry(library, name, &data);
  if (result < 0) return result;
  return ReadPcxPaletteBytes(data.data(), data.size(), palette);
}

}  // namespace formats
