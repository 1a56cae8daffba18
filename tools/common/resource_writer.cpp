/*
 * Packs named byte blocks into one resource file and wraps sound samples as VOC data.
 * WriteResource builds the file in memory, with a count, a directory of fixed-size entries and
 * then the data, and puts it in place through a temporary file and a rename. MakeVoc touches no
 * files; it returns bytes.
 */
#include "common/resource_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace tools {

namespace {

void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(v & 0xFF);
  out->push_back((v >> 8) & 0xFF);
}

void Put24(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  out->push_back((v >> 16) & 0xFF);
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Three 32-bit fields and the 13-byte name: 12 + 13 = 25.
constexpr size_t kEntrySize = 25;
constexpr size_t kNameSize = 13;

}  // namespace

bool WriteResource(const std::string& path, const std::vector<ResourceElement>& elements,
                   std::string* error) {
  if (elements.size() >= 0xFFFF) {
    *error = "too many elements";
    return false;
  }
  std::vector<uint8_t> file;
  Put16(&file, static_cast<uint32_t>(elements.size()));
  // Data starts right after the directory: with two elements, at 2 + 2 * 25 = 52.
  uint64_t offset = 2 + kEntrySize * elements.size();
  for (const ResourceElement& e : elements) {
    if (e.name.empty() || e.name.size() > kNameSize - 1) {
      *error = "element name '" + e.name + "' must have 1 to 12 characters";
      return false;
    }
    if (offset + e.data.size() > 0xFFFFFFFFull) {
      *error = "resource file larger than 4 GiB";
      return false;
    }
    Put32(&file, static_cast<uint32_t>(e.data.size()));
    Put32(&file, 0);
    Put32(&file, static_cast<uint32_t>(offset));
    char name[kNameSize] = {};
    for (size_t i = 0; i < e.name.size(); ++i)
      name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(e.name[i])));
    file.insert(file.end(), name, name + kNameSize);
    offset += e.data.size();
  }
  // The order must match the directory loop, since the offsets were summed in that order.
  for (const ResourceElement& e : elements) file.insert(file.end(), e.data.begin(), e.data.end());

  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    *error = "cannot write " + temp;
    return false;
  }
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose is called first so that the file is closed even after a short write.
  if (std::fclose(f) != 0 || !written) {
    std::remove(temp.c_str());
    *error = "cannot write " + temp;
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    *error = "cannot rename " + temp + " to " + path + ": " + ec.message();
    return false;
  }
  return true;
}

std::vector<uint8_t> MakeVoc(const std::vector<uint8_t>& samples, int timeConstant) {
  static const char kMagic[] = "Creative Voice File\x1a";
  // Takes the 19 letters and blanks plus the 0x1A byte, leaving out the string's terminating zero.
  std::vector<uint8_t> voc(kMagic, kMagic + 20);
  const uint32_t version = 0x010A;
  // Offset of the first block: 20 bytes of signature and three 16-bit fields.
  Put16(&voc, 26);
  Put16(&voc, version);
  // Check value over the version: for 0x010A it is 0xFEF5 + 0x1234, cut to 16 bits, 0x1129.
  Put16(&voc, (~version + 0x1234) & 0xFFFF);
  // Sound data longer than one block can hold goes on in continuation blocks.
  constexpr size_t kMaxBlock = 0xFFFFFF - 2;
  size_t done = 0;
  bool first = true;
  // The body runs at least once, so empty `samples` still give a first block, of length 2.
  do {
    const size_t n = std::min(kMaxBlock, samples.size() - done);
    if (first) {
      voc.push_back(1);
      // The length includes the two bytes that follow it, which is why kMaxBlock stays two below
      // the 24-bit limit.
      Put24(&voc, static_cast<uint32_t>(n + 2));
      voc.push_back(static_cast<uint8_t>(timeConstant));
      voc.push_back(0);  // 8-bit unsigned, no packing
    } else {
      voc.push_back(2);
      Put24(&voc, static_cast<uint32_t>(n));
    }
    voc.insert(voc.end(), samples.begin() + done, samples.begin() + done + n);
    done += n;
    first = false;
  } while (done < samples.size());
  // A block type of 0 ends the file and has no length field.
  voc.push_back(0);
  return voc;
}

}  // namespace tools
