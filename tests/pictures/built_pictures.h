// Pictures of the built image library, decoded once per test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/image_library.h"
#include "formats/pcx.h"

namespace pictures {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

inline std::string LibraryPath() { return std::string(BROVIK_DATA_DIR) + "/zorb.gxl"; }

// The library stays open for the whole test program; a name that is not in it (or does not
// decode) gives nullptr.
class BuiltLibrary {
 public:
  static BuiltLibrary& Get() {
    static BuiltLibrary library;
    return library;
  }
  bool IsOpen() const { return open_; }
  bool Has(const std::string& name) {
    if (!open_) return false;
    formats::LibraryEntry entry;
    return formats::FindEntry(&library_, name, &entry) >= 0;
  }
  const Picture* Load(const std::string& name) {
    auto found = cache_.find(name);
    if (found != cache_.end()) return found->second.width > 0 ? &found->second : nullptr;
    Picture& picture = cache_[name];
    if (!open_) return nullptr;
    formats::LibraryEntry entry;
    std::vector<uint8_t> data;
    formats::PcxPicture pcx;
    if (formats::FindEntry(&library_, name, &entry) < 0 ||
        formats::ReadEntryData(&library_, entry, &data) < 0 ||
        formats::DecodePcx(data.data(), data.size(), &pcx) < 0) {
      return nullptr;
    }
    picture.width = pcx.width;
    picture.height = pcx.height;
    picture.pixels = std::move(pcx.pixels);
    return &picture;
  }
  // The palette as the program reads it for the screen.
  bool ReadPalette(formats::Palette* palette) {
    if (!open_) return false;
    return formats::ReadPcxPalette(&library_, "zorb.pcx", palette) >= 0;
  }

 private:
  BuiltLibrary() { open_ = formats::OpenLibrary(&library_, LibraryPath().c_str()) >= 0; }
  ~BuiltLibrary() {
    if (open_) formats::CloseLibrary(&library_);
  }
  formats::ImageLibrary library_{};
  bool open_ = false;
  std::map<std::string, Picture> cache_;
};

// Loads a picture or fails the current test (callers ASSERT on the result).
inline const Picture* Need(const std::string& name) {
  BuiltLibrary& library = BuiltLibrary::Get();
  if (!library.IsOpen()) {
    ADD_FAILURE() << "cannot open " << LibraryPath() << " (build the data target first)";
    return nullptr;
  }
  const Picture* picture = library.Load(name);
  if (picture == nullptr) ADD_FAILURE() << name << " is missing from the library or broken";
  return picture;
}

}  // namespace pictures
