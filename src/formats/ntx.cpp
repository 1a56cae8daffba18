/*
 * Turns an index file, a B-tree of fixed-size pages behind a header page, into a flat list of keys
 * with record numbers, and builds such a file from a list. ParseNtxHeader comes first, as
 * ReadNtxKeys relies on its checked sizes and takes the root from it. BuildNtx uses a header only
 * as a pattern and works out page capacity and root itself. These three assemble their results
 * locally and hand them over on success, so a failure leaves the caller's output as it was.
 */
#include "formats/ntx.h"

#include <cstring>

#include "formats/bytes.h"
#include "formats/dbf.h"

namespace formats {
namespace {

constexpr uint16_t kLargeFile = 0x0200;  // page pointers count pages, not bytes
constexpr size_t kExpressionAt = 22;
constexpr size_t kExpressionSize = 256;
constexpr size_t kUniqueAt = 278;
constexpr size_t kDescendAt = 280;

// Byte offset of a page pointer, or 0 when it cannot name a page of this file.
size_t PageAt(const NtxHeader& header, uint32_t pointer, size_t size) {
  uint64_t offset = pointer;
  if ((header.signature & kLargeFile) != 0) offset *= kNtxPageSize;
  // Page 0 is the header, which leaves offset 0 free to mean failure; the page has to lie whole
  // within the file.
  if (offset < kNtxPageSize || offset % kNtxPageSize != 0 || offset + kNtxPageSize > size) return 0;
  return static_cast<size_t>(offset);
}

// Offset of logical item i within a page, or 0 when it runs out of the page.
size_t ItemAt(const uint8_t* page, const NtxHeader& header, uint16_t i, bool keyNeeded) {
  // Items are reached through the page's offset table, so their logical order need not be their
  // order in the page. The one after the last key is just a child pointer, hence the 4 bytes when
  // no key is needed.
  const size_t at = Le16(page + 2 + 2 * static_cast<size_t>(i));
  const size_t need = keyNeeded ? header.itemSize : 4;
  const size_t tableEnd = 2 + 2 * (static_cast<size_t>(header.maxItems) + 1);
  if (at < tableEnd || at + need > kNtxPageSize) return 0;
  return at;
}

}  // namespace

uint16_t NtxMaxItems(size_t keySize) {
  if (keySize == 0 || keySize > kNtxMaxKeySize) return 0;
  // An item costs 8 bytes, its key and a 2-byte table entry, and one slot goes to the pointer
  // after the last key. Room for 10 slots leaves 9 items, made even as 8.
  int items = static_cast<int>((kNtxPageSize - 2) / (keySize + 10)) - 1;
  if (items % 2 == 1 && items > 2) --items;
  return items > 0 ? static_cast<uint16_t>(items) : 0;
}

int ParseNtxHeader(const uint8_t* data, size_t size, NtxHeader* header) {
  if (data == nullptr || header == nullptr || size < kNtxPageSize) return kNtxTooShort;
  NtxHeader out;
  out.signature = Le16(data);
  if ((out.signature & 6) != 6 && out.signature != 3) return kNtxBadSignature;
  out.version = Le16(data + 2);
  out.root = Le32(data + 4);
  out.nextFree = Le32(data + 8);
  out.itemSize = Le16(data + 12);
  out.keySize = Le16(data + 14);
  out.keyDecimals = Le16(data + 16);
  out.maxItems = Le16(data + 18);
  out.halfPage = Le16(data + 20);
  if (out.keySize == 0 || out.keySize > kNtxMaxKeySize || out.itemSize != out.keySize + 8) {
    return kNtxBadSizes;
  }
  // The offset table and the items of a full page must fit in the page.
  if (out.maxItems == 0 || 2 + 2 * (static_cast<size_t>(out.maxItems) + 1) +
                                   (static_cast<size_t>(out.maxItems) + 1) * out.itemSize >
                               kNtxPageSize) {
    return kNtxBadSizes;
  }
  const char* expression = reinterpret_cast<const char*>(data + kExpressionAt);
  out.keyExpression.assign(expression, strnlen(expression, kExpressionSize));
  out.unique = data[kUniqueAt];
  out.descend = data[kDescendAt];
  if (PageAt(out, out.root, size) == 0) return kNtxBadPage;
  *header = std::move(out);
  return kNtxOk;
}

int ReadNtxKeys(const uint8_t* data, size_t size, const NtxHeader& header, NtxKeys* keys) {
  if (data == nullptr || keys == nullptr || header.keySize == 0 ||
      header.itemSize != header.keySize + 8) {
    return kNtxBadArgument;
  }
  NtxKeys out;
  out.keySize = header.keySize;
  // One flag a page: a damaged file whose pointers form a loop ends with an error instead of
  // running for ever.
  std::vector<bool> visited(size / kNtxPageSize, false);
  struct Frame {
    size_t page;
    uint16_t next;  // logical item whose left subtree comes next
  };
  std::vector<Frame> stack;
  auto enter = [&](uint32_t pointer) -> int {
    const size_t page = PageAt(header, pointer, size);
    if (page == 0) return kNtxBadPage;
    if (visited[page / kNtxPageSize]) return kNtxPageRevisited;
    visited[page / kNtxPageSize] = true;
    if (Le16(data + page) > header.maxItems) return kNtxBadPage;
    stack.push_back({page, 0});
    return kNtxOk;
  };
  if (int error = enter(header.root); error != kNtxOk) return error;
  // Each frame first descends into the left subtree of its next item, then takes the key.
  std::vector<bool> descended;
  // Runs parallel to `stack`: enter pushes just the frame, so the matching flag is pushed after it
  // succeeds.
  descended.push_back(false);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const uint8_t* page = data + frame.page;
    const uint16_t count = Le16(page);
    // `next` runs from 0 to count inclusive. With 2 keys the order is child 0, key 0, child 1, key
    // 1, child 2, and at 3 the page is done.
    if (frame.next > count) {
      stack.pop_back();
      descended.pop_back();
      continue;
    }
    const bool isKey = frame.next < count;
    const size_t at = ItemAt(page, header, frame.next, isKey);
    if (at == 0) return kNtxBadPage;
    if (!descended.back()) {
      // Set before going down, so that on the way back this frame takes its key instead of
      // entering the child again.
      descended.back() = true;
      const uint32_t child = Le32(page + at);
      if (child != 0) {
        // enter may move the stack's storage and leave `frame` dangling; the `continue` fetches it
        // anew.
        if (int error = enter(child); error != kNtxOk) return error;
        descended.push_back(false);
        continue;
      }
    }
    if (isKey) {
      out.recnos.push_back(Le32(page + at + 4));
      const char* key = reinterpret_cast<const char*>(page + at + 8);
      out.keys.insert(out.keys.end(), key, key + header.keySize);
    }
    ++frame.next;
    descended.back() = false;
  }
  *keys = std::move(out);
  return kNtxOk;
}

// The keys are not sorted here, so they must come in index order. Levels are written from the
// leaves up, and an empty list still gets a root page with no items.
int BuildNtx(const NtxHeader& shape, const NtxKeys& keys, std::vector<uint8_t>* file) {
  const size_t keySize = shape.keySize;
  const uint16_t maxItems = NtxMaxItems(keySize);
  if (file == nullptr || maxItems == 0 || keys.keySize != keySize ||
      keys.keys.size() != keys.recnos.size() * keySize) {
    return kNtxBadArgument;
  }
  const size_t itemSize = keySize + 8;
  const size_t firstItem = 2 * (static_cast<size_t>(maxItems) + 2);
  std::vector<uint8_t> out(kNtxPageSize, 0);

  // One level at a time: items (indexes into `keys`) with their children (page offsets, one
  // more than the items; none on the leaf level).
  std::vector<uint32_t> items(keys.Count());
  for (size_t i = 0; i < items.size(); ++i) items[i] = static_cast<uint32_t>(i);
  std::vector<uint32_t> children;
  // Takes `count` items but count + 1 children. The extra one is the left child of the item that
  // moves up, so the next page starts one further on in both lists.
  auto writePage = [&](size_t from, size_t count) -> uint32_t {
    const size_t page = out.size();
    out.resize(page + kNtxPageSize, 0);
    uint8_t* p = out.data() + page;
    Put16(p, static_cast<uint32_t>(count));
    for (size_t i = 0; i <= maxItems; ++i) {
      Put16(p + 2 + 2 * i, static_cast<uint32_t>(firstItem + i * itemSize));
    }
    for (size_t i = 0; i <= count; ++i) {
      uint8_t* item = p + firstItem + i * itemSize;
      if (!children.empty()) Put32(item, children[from + i]);
      if (i == count) break;
      const uint32_t k = items[from + i];
      Put32(item + 4, keys.recnos[k]);
      std::memcpy(item + 8, &keys.keys[k * keySize], keySize);
    }
    return static_cast<uint32_t>(page);
  };
  uint32_t root = 0;
  for (;;) {
    const size_t n = items.size();
    if (n <= maxItems) {
      root = writePage(0, n);
      break;
    }
    // k pages and k - 1 items between them that move up a level, the pages filled evenly.
    const size_t pages = (n + 1 + maxItems) / (maxItems + 1);
    // With maxItems 4 and 12 items, 17 / 5 gives 3 pages; 2 items move up and the other 10 are
    // spread as 4, 3 and 3.
    const size_t inPages = n - (pages - 1);
    std::vector<uint32_t> upItems;
    std::vector<uint32_t> upChildren;
    size_t at = 0;
    for (size_t p = 0; p < pages; ++p) {
      const size_t count = inPages / pages + (p < inPages % pages ? 1 : 0);
      upChildren.push_back(writePage(at, count));
      at += count;
      if (p + 1 < pages) upItems.push_back(items[at++]);
    }
    items = std::move(upItems);
    children = std::move(upChildren);
  }

  uint8_t* h = out.data();
  Put16(h, shape.signature);
  Put16(h + 2, shape.version);
  Put32(h + 4, root);
  Put32(h + 8, 0);
  Put16(h + 12, static_cast<uint32_t>(itemSize));
  Put16(h + 14, static_cast<uint32_t>(keySize));
  Put16(h + 16, shape.keyDecimals);
  Put16(h + 18, maxItems);
  Put16(h + 20, maxItems / 2u);
  // At most 255 characters are copied, so the zero-filled page supplies the ending NUL.
  std::memcpy(h + kExpressionAt, shape.keyExpression.data(),
              shape.keyExpression.size() < kExpressionSize - 1 ? shape.keyExpression.size()
                                                               : kExpressionSize - 1);
  h[kUniqueAt] = shape.unique;
  h[kDescendAt] = shape.descend;
  *file = std::move(out);
  return kNtxOk;
}

// Makes byte order follow numeric order for one width and number of decimals. A negative number's
// digits become ',' for 0 down to '#' for 9, all below '0': in width 3, -12 gives ",+*" and -3
// gives ",,)", so -12 sorts first.
bool EncodeNtxNumber(int64_t scaled, int width, int decimals, char* out) {
  if (!FormatDbfNumber(scaled, width, decimals, out)) return false;
  const bool negative = scaled < 0;
  for (int i = 0; i < width; ++i) {
    char& c = out[i];
    // Blanks and the sign turn into '0' first, so for a negative number the last step converts
    // them too.
    if (c == ' ') {
      c = '0';
    } else if (c == '-') {
      c = '0';
    }
    if (negative && c >= '0' && c <= '9') c = static_cast<char>('0' - (c - '0') - 4);
  }
  return true;
}

}  // namespace formats
