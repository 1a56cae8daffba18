#include "platform/database_kit.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "formats/dbf.h"
#include "formats/ntx.h"
#include "platform/file_replace.h"

namespace db {
namespace {

struct Index {
  int16_t handle = 0;
  std::string path;
  formats::NtxHeader header;
  int field = -1;         // the key field of the table
  formats::NtxKeys keys;  // in key order
};

struct Table {
  int16_t handle = 0;
  std::string path;
  int fd = -1;
  formats::DbfLayout layout;
  uint32_t count = 0;  // records present
  std::vector<char> record;
  uint32_t recno = 0;  // 0: no record in the buffer
  bool atEnd = false;
  bool dirty = false;    // the buffer was assigned since it was read or written
  bool written = false;  // the file changed since it was opened
  // Every record as in the file, read at the first use. Records written in place go here
  // first and reach the file, in one write of the changed span, before anything else is
  // written (an appended record, an index) and when the table is closed.
  std::vector<char> records;
  bool loaded = false;
  size_t dirtyBegin = 0;  // changed bytes of `records`: [dirtyBegin, dirtyEnd)
  size_t dirtyEnd = 0;
  std::unique_ptr<Index> index;
  size_t position = 0;  // within index->keys
};

struct Kit {
  std::vector<std::unique_ptr<Table>> tables;
  int16_t current = -1;
  int16_t lastTableHandle = 0;
  int16_t lastIndexHandle = 0;
  std::vector<char> text;  // the buffer FieldText returns
};
Kit kit;

int16_t NextHandle(int16_t* last) {
  *last = static_cast<int16_t>(*last >= 0x7FFF ? 1 : *last + 1);
  return *last;
}

Table* FindTable(int16_t handle) {
  for (auto& table : kit.tables) {
    if (table->handle == handle) return table.get();
  }
  return nullptr;
}
Table* Current() { return FindTable(kit.current); }

bool ReadAt(int fd, void* buffer, size_t size, uint64_t offset) {
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = pread(fd, p, size, static_cast<off_t>(offset));
    if (got <= 0) return false;
    p += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

bool WriteAt(int fd, const void* buffer, size_t size, uint64_t offset) {
  const auto* p = static_cast<const char*>(buffer);
  while (size > 0) {
    const ssize_t put = pwrite(fd, p, size, static_cast<off_t>(offset));
    if (put <= 0) return false;
    p += put;
    size -= static_cast<size_t>(put);
    offset += static_cast<uint64_t>(put);
  }
  return true;
}

void Today(uint8_t* ymd) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ymd[0] = static_cast<uint8_t>(local.tm_year);  // years since 1900, as dBASE III keeps them
  ymd[1] = static_cast<uint8_t>(local.tm_mon + 1);
  ymd[2] = static_cast<uint8_t>(local.tm_mday);
}

// The date and the record count of the header.
bool WriteHeaderCount(Table* table) {
  uint8_t bytes[7];
  Today(bytes);
  const uint32_t count = table->count;
  bytes[3] = static_cast<uint8_t>(count);
  bytes[4] = static_cast<uint8_t>(count >> 8);
  bytes[5] = static_cast<uint8_t>(count >> 16);
  bytes[6] = static_cast<uint8_t>(count >> 24);
  return WriteAt(table->fd, bytes, sizeof bytes, 1);
}

uint64_t RecordOffset(const Table& table, uint32_t recno) {
  return table.layout.headerLength + static_cast<uint64_t>(recno - 1) * table.layout.recordLength;
}

void BlankBuffer(Table* table) {
  std::fill(table->record.begin(), table->record.end(), ' ');
  table->dirty = false;
}

bool LoadRecords(Table* table) {
  if (table->loaded) return true;
  table->records.resize(static_cast<size_t>(table->count) * table->layout.recordLength);
  if (!table->records.empty() &&
      !ReadAt(table->fd, table->records.data(), table->records.size(), RecordOffset(*table, 1))) {
    table->records.clear();
    return false;
  }
  table->loaded = true;
  return true;
}

bool FlushRecords(Table* table) {
  if (table->dirtyBegin >= table->dirtyEnd) return true;
  const bool ok = WriteAt(table->fd, table->records.data() + table->dirtyBegin,
                          table->dirtyEnd - table->dirtyBegin,
                          table->layout.headerLength + static_cast<uint64_t>(table->dirtyBegin));
  if (ok) table->dirtyBegin = table->dirtyEnd = 0;
  return ok;
}

bool ReadRecord(Table* table, uint32_t recno, char* into) {
  if (recno < 1 || recno > table->count || !LoadRecords(table)) return false;
  const size_t length = table->layout.recordLength;
  std::memcpy(into, table->records.data() + (recno - 1) * length, length);
  return true;
}

// Every record's bytes, one after another.
const char* AllRecords(Table* table) {
  if (!LoadRecords(table)) return nullptr;
  static const char kNone = 0;
  return table->records.empty() ? &kNone : table->records.data();
}

// --- Keys.

bool KeyableField(const formats::DbfField& field) {
  return (field.type == 'N' || field.type == 'C' || field.type == 'D' || field.type == 'L') &&
         field.width <= formats::kNtxMaxKeySize;
}

// The field a key expression names: "NAME" or "FIELD->NAME", any case, blanks around.
int KeyField(const formats::DbfLayout& layout, const std::string& expression) {
  size_t begin = expression.find_first_not_of(' ');
  size_t end = expression.find_last_not_of(' ');
  if (begin == std::string::npos) return -1;
  std::string name = expression.substr(begin, end - begin + 1);
  if (name.size() > 7 && strncasecmp(name.c_str(), "FIELD->", 7) == 0) name = name.substr(7);
  const int field = formats::FindDbfField(layout, name.c_str());
  if (field < 0 || !KeyableField(layout.fields[static_cast<size_t>(field)])) return -1;
  return field;
}

// The key of a record's bytes; numbers as Clipper encodes them, other fields as they are.
void RecordKey(const formats::DbfField& field, const char* record, char* key) {
  const char* text = record + field.offset;
  if (field.type == 'N') {
    const int64_t value = formats::ParseDbfNumber(text, field.width, field.decimals);
    formats::EncodeNtxNumber(value, field.width, field.decimals, key);
  } else {
    std::memcpy(key, text, field.width);
  }
}

int CompareEntries(const formats::NtxKeys& keys, size_t a, size_t b) {
  const int c =
      std::memcmp(&keys.keys[a * keys.keySize], &keys.keys[b * keys.keySize], keys.keySize);
  if (c != 0) return c;
  return keys.recnos[a] < keys.recnos[b] ? -1 : (keys.recnos[a] > keys.recnos[b] ? 1 : 0);
}

bool WriteIndexFile(const Index& index) {
  std::vector<uint8_t> bytes;
  if (formats::BuildNtx(index.header, index.keys, &bytes) != formats::kNtxOk) return false;
  return files::ReplaceFile(index.path, bytes.data(), bytes.size());
}

size_t FindEntry(const Index& index, uint32_t recno) {
  const auto& recnos = index.keys.recnos;
  return static_cast<size_t>(std::find(recnos.begin(), recnos.end(), recno) - recnos.begin());
}

// After record `recno` changed: its key moves to its place in key order, and the file is
// written again.
bool UpdateKey(Table* table, uint32_t recno) {
  Index& index = *table->index;
  const formats::DbfField& field = table->layout.fields[static_cast<size_t>(index.field)];
  formats::NtxKeys& keys = index.keys;
  const size_t size = keys.keySize;
  std::vector<char> key(size);
  RecordKey(field, table->record.data(), key.data());
  size_t at = FindEntry(index, recno);
  if (at < keys.Count()) {
    if (std::memcmp(&keys.keys[at * size], key.data(), size) == 0) return true;
    keys.recnos.erase(keys.recnos.begin() + static_cast<ptrdiff_t>(at));
    keys.keys.erase(keys.keys.begin() + static_cast<ptrdiff_t>(at * size),
                    keys.keys.begin() + static_cast<ptrdiff_t>((at + 1) * size));
  }
  // After every key that sorts before (key, recno).
  size_t place = 0;
  while (place < keys.Count()) {
    const int c = std::memcmp(&keys.keys[place * size], key.data(), size);
    if (c > 0 || (c == 0 && keys.recnos[place] > recno)) break;
    ++place;
  }
  keys.recnos.insert(keys.recnos.begin() + static_cast<ptrdiff_t>(place), recno);
  keys.keys.insert(keys.keys.begin() + static_cast<ptrdiff_t>(place * size), key.begin(),
                   key.end());
  index.header.version = static_cast<uint16_t>(index.header.version + 1);
  return WriteIndexFile(index);
}

std::string IndexPath(const char* name) {
  std::string path = name;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) path += ".NTX";
  return path;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    data->resize(static_cast<size_t>(info.st_size));
    ok = data->empty() || ReadAt(fd, data->data(), data->size(), 0);
  }
  close(fd);
  return ok;
}

void PositionIndex(Table* table) {
  if (table->index) table->position = FindEntry(*table->index, table->recno);
}

int WriteRecordOf(Table* table, int32_t recno);

int CloseTableNow(Table* table) {
  int status = kOk;
  if (table->dirty && table->recno >= 1 && table->recno <= table->count) {
    if (WriteRecordOf(table, static_cast<int32_t>(table->recno)) != kOk) status = kErrFile;
  }
  if (!FlushRecords(table)) status = kErrFile;
  if (table->written) {
    if (!WriteHeaderCount(table) || fsync(table->fd) != 0) status = kErrFile;
  }
  close(table->fd);
  const int16_t handle = table->handle;
  kit.tables.erase(std::remove_if(kit.tables.begin(), kit.tables.end(),
                                  [&](const auto& t) { return t->handle == handle; }),
                   kit.tables.end());
  if (kit.current == handle) kit.current = kit.tables.empty() ? -1 : kit.tables.back()->handle;
  return status;
}

// A field reference: the table's handle above, the field's number (from 1) below.
int32_t MakeReference(int16_t table, int field) {
  return (static_cast<int32_t>(table) << 16) | (field + 1);
}

bool ResolveReference(int32_t ref, Table** table, const formats::DbfField** field) {
  Table* t = FindTable(static_cast<int16_t>(ref >> 16));
  const int number = ref & 0xFFFF;
  if (t == nullptr || number < 1 || static_cast<size_t>(number) > t->layout.fields.size()) {
    return false;
  }
  *table = t;
  *field = &t->layout.fields[static_cast<size_t>(number - 1)];
  return true;
}

int AssignNumber(int32_t ref, int64_t value) {
  Table* table;
  const formats::DbfField* field;
  if (!ResolveReference(ref, &table, &field) || field->type != 'N') return kErrBadArgument;
  int64_t scaled = value;
  for (int d = 0; d < field->decimals; ++d) scaled *= 10;
  formats::FormatDbfNumber(scaled, field->width, field->decimals,
                           table->record.data() + field->offset);
  table->dirty = true;
  return kOk;
}

}  // namespace

bool FileExists(const char* name) {
  struct stat info {};
  return name != nullptr && stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

int16_t OpenTable(const char* fileName) {
  if (fileName == nullptr) return kErrBadArgument;
  auto table = std::make_unique<Table>();
  table->path = fileName;
  table->fd = open(fileName, O_RDWR | O_CLOEXEC);
  if (table->fd < 0) return kErrFile;
  struct stat info {};
  std::vector<uint8_t> head(64 * 1024);
  const ssize_t got = fstat(table->fd, &info) == 0 && S_ISREG(info.st_mode)
                          ? pread(table->fd, head.data(), head.size(), 0)
                          : -1;
  if (got < 0 || formats::ParseDbfHeader(head.data(), static_cast<size_t>(got), &table->layout) !=
                     formats::kDbfOk) {
    close(table->fd);
    return kErrDamaged;
  }
  table->count = formats::DbfRecordsPresent(table->layout, static_cast<uint64_t>(info.st_size));
  table->record.assign(table->layout.recordLength, ' ');
  table->handle = NextHandle(&kit.lastTableHandle);
  kit.current = table->handle;
  kit.tables.push_back(std::move(table));
  return kit.current;
}

int16_t CreateTable(const char* fileName, int fieldCount, const FieldSpec* fields, int safety) {
  if (fileName == nullptr || fields == nullptr || fieldCount < 1) return kErrBadArgument;
  if (safety != 0 && FileExists(fileName)) return kErrExists;
  std::vector<formats::DbfField> list;
  for (int i = 0; i < fieldCount; ++i) {
    const FieldSpec& requested = fields[i];
    if (requested.name == nullptr || std::strlen(requested.name) > 10 || requested.width < 1 ||
        requested.width > 0xFFFF || requested.decimals < 0 || requested.decimals > 255) {
      return kErrBadArgument;
    }
    formats::DbfField field;
    std::strncpy(field.name, requested.name, 10);
    field.type = requested.type;
    field.width = static_cast<uint16_t>(requested.width);
    field.decimals = static_cast<uint8_t>(requested.decimals);
    list.push_back(field);
  }
  formats::DbfLayout layout;
  if (formats::LayOutDbfFields(list, &layout) != formats::kDbfOk) return kErrBadArgument;
  Today(&layout.year);
  std::vector<uint8_t> bytes = formats::BuildDbfHeader(layout);
  bytes.push_back(formats::kDbfEndMark);
  if (!files::ReplaceFile(fileName, bytes.data(), bytes.size())) return kErrFile;
  return OpenTable(fileName);
}

void SelectTable(int16_t handle) {
  if (FindTable(handle) != nullptr) kit.current = handle;
}

int16_t CurrentTable() { return Current() != nullptr ? kit.current : static_cast<int16_t>(-1); }

int CloseTable() {
  Table* table = Current();
  if (table == nullptr) return kErrNoTable;
  return CloseTableNow(table);
}

int CloseAllTables() {
  int status = kOk;
  while (!kit.tables.empty()) {
    if (CloseTableNow(kit.tables.back().get()) != kOk) status = kErrFile;
  }
  kit.current = -1;
  return status;
}

int GoTop() {
  Table* table = Current();
  if (table == nullptr) return kErrNoTable;
  table->position = 0;
  uint32_t first = 1;
  if (table->index) {
    first = table->index->keys.Count() > 0 ? table->index->keys.recnos[0] : 0;
  }
  if (first == 0 || first > table->count) {
    table->recno = 0;
    table->atEnd = true;
    BlankBuffer(table);
    return first == 0 || table->count == 0 ? kOk : kErrDamaged;
  }
  if (!ReadRecord(table, first, table->record.data())) return kErrFile;
  table->recno = first;
  table->atEnd = false;
  table->dirty = false;
  return kOk;
}

int GoToRecord(int32_t recno) {
  Table* table = Current();
  if (table == nullptr) return kErrNoTable;
  if (recno < 1 || static_cast<uint32_t>(recno) > table->count) return kErrNoRecord;
  std::vector<char> buffer(table->record.size());
  if (!ReadRecord(table, static_cast<uint32_t>(recno), buffer.data())) return kErrFile;
  table->record.swap(buffer);
  table->recno = static_cast<uint32_t>(recno);
  table->atEnd = false;
  table->dirty = false;
  PositionIndex(table);
  return kOk;
}

int Skip(int32_t count) {
  Table* table = Current();
  if (table == nullptr) return kErrNoTable;
  if (count < 0) return kErrBadArgument;
  for (int32_t step = 0; step < count; ++step) {
    if (table->atEnd) return kEndOfTable;
    uint32_t next;
    if (table->recno == 0) {
      // Nothing read yet: the first record comes next.
      table->position = 0;
      next = table->index ? (table->index->keys.Count() > 0 ? table->index->keys.recnos[0] : 0) : 1;
    } else if (table->index) {
      ++table->position;
      next = table->position < table->index->keys.Count()
                 ? table->index->keys.recnos[table->position]
                 : 0;
    } else {
      next = table->recno + 1;
    }
    if (next == 0 || next > table->count) {
      table->recno = 0;
      table->atEnd = true;
      BlankBuffer(table);
      return kEndOfTable;
    }
    if (!ReadRecord(table, next, table->record.data())) return kErrFile;
    table->recno = next;
    table->dirty = false;
  }
  return kOk;
}

bool AtEnd() {
  Table* table = Current();
  return table != nullptr && table->atEnd;
}

int32_t RecordNumber() {
  Table* table = Current();
  return table != nullptr ? static_cast<int32_t>(table->recno) : 0;
}

int32_t RecordCount() {
  Table* table = Current();
  return table != nullptr ? static_cast<int32_t>(table->count) : 0;
}

bool RecordDeleted() {
  Table* table = Current();
  return table != nullptr && table->recno != 0 && table->record[0] == formats::kDbfDeleted;
}

int WriteRecord(int32_t recno) { return WriteRecordOf(Current(), recno); }

namespace {

int WriteRecordOf(Table* table, int32_t recno) {
  if (table == nullptr) return kErrNoTable;
  if (recno < 1 || static_cast<uint32_t>(recno) > table->count + 1) return kErrNoRecord;
  const uint32_t number = static_cast<uint32_t>(recno);
  const size_t length = table->layout.recordLength;
  if (!LoadRecords(table)) return kErrFile;
  if (number <= table->count) {
    const size_t at = (number - 1) * length;
    std::memcpy(table->records.data() + at, table->record.data(), length);
    if (table->dirtyBegin >= table->dirtyEnd) {
      table->dirtyBegin = at;
      table->dirtyEnd = at + length;
    } else {
      table->dirtyBegin = std::min(table->dirtyBegin, at);
      table->dirtyEnd = std::max(table->dirtyEnd, at + length);
    }
  } else {
    if (!FlushRecords(table)) return kErrFile;
    // The record and the end mark first; only then the count that includes the record.
    std::vector<char> bytes(table->record);
    bytes.push_back(static_cast<char>(formats::kDbfEndMark));
    if (!WriteAt(table->fd, bytes.data(), bytes.size(), RecordOffset(*table, number))) {
      return kErrFile;
    }
    table->count = number;
    table->records.insert(table->records.end(), table->record.begin(), table->record.end());
    if (!WriteHeaderCount(table)) return kErrFile;
  }
  table->written = true;
  table->dirty = false;
  table->recno = number;
  table->atEnd = false;
  // The changed record reaches the file before an index that holds its key.
  if (table->index && (!FlushRecords(table) || !UpdateKey(table, number))) {
    PositionIndex(table);
    return kErrFile;
  }
  PositionIndex(table);
  return kOk;
}

}  // namespace

int16_t OpenIndex(const char* indexName) {
  Table* table = Current();
  if (table == nullptr) return kErrNoTable;
  if (indexName == nullptr) return kErrBadArgument;
  auto index = std::make_unique<Index>();
  index->path = IndexPath(indexName);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(index->path, &bytes)) return kErrFile;
  if (formats::ParseNtxHeader(bytes.data(), bytes.size(), &index->header) != formats::kNtxOk ||
      formats::ReadNtxKeys(bytes.data(), bytes.size(), index->header, &index->keys) !=
          formats::kNtxOk) {
    return kErrDamaged;
  }
  index->field = KeyField(table->layout, index->header.keyExpression);
  if (index->field < 0) return kErrDamaged;
  const formats::DbfField& field = table->layout.fields[static_cast<size_t>(index->field)];
  if (index->header.keySize != field.width ||
      (field.type == 'N' && index->header.keyDecimals != field.decimals)) {
    return kErrDamaged;
  }
  index->handle = NextHandle(&kit.lastIndexHandle);
  table->index = std::move(index);
  PositionIndex(table);
  return table->index->handle;
}

int16_t CreateIndex(const char* indexName, const char* keyExpression, int unique, int safety) {
  Table* table = Current();
  if (table == nullptr) return kErrNoTable;
  if (indexName == nullptr || keyExpression == nullptr) return kErrBadArgument;
  auto index = std::make_unique<Index>();
  index->path = IndexPath(indexName);
  if (safety != 0 && FileExists(index->path.c_str())) return kErrExists;
  index->field = KeyField(table->layout, keyExpression);
  if (index->field < 0) return kErrBadArgument;
  const formats::DbfField& field = table->layout.fields[static_cast<size_t>(index->field)];

  const char* all = AllRecords(table);
  if (all == nullptr || !FlushRecords(table)) return kErrFile;
  const size_t size = field.width;
  const size_t length = table->layout.recordLength;
  formats::NtxKeys raw;
  raw.keySize = size;
  raw.keys.resize(table->count * size);
  raw.recnos.resize(table->count);
  for (uint32_t r = 0; r < table->count; ++r) {
    RecordKey(field, &all[r * length], &raw.keys[r * size]);
    raw.recnos[r] = r + 1;
  }
  std::vector<uint32_t> order(table->count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return CompareEntries(raw, a, b) < 0; });
  formats::NtxKeys& keys = index->keys;
  keys.keySize = size;
  for (uint32_t k : order) {
    const char* key = &raw.keys[k * size];
    if (unique != 0 && keys.Count() > 0 &&
        std::memcmp(&keys.keys[(keys.Count() - 1) * size], key, size) == 0) {
      continue;
    }
    keys.keys.insert(keys.keys.end(), key, key + size);
    keys.recnos.push_back(raw.recnos[k]);
  }
  index->header.keySize = static_cast<uint16_t>(size);
  index->header.itemSize = static_cast<uint16_t>(size + 8);
  index->header.keyDecimals = field.type == 'N' ? field.decimals : 0;
  index->header.keyExpression = keyExpression;
  index->header.unique = unique != 0 ? 1 : 0;
  if (!WriteIndexFile(*index)) return kErrFile;
  index->handle = NextHandle(&kit.lastIndexHandle);
  table->index = std::move(index);
  (void)GoTop();  // a table with records has a top; an empty one stays at its end
  return table->index->handle;
}

int CloseIndex(int16_t handle) {
  for (auto& table : kit.tables) {
    if (table->index && table->index->handle == handle) {
      table->index.reset();
      table->position = 0;
      return kOk;
    }
  }
  return kErrBadArgument;
}

bool IndexMatchesTable() {
  Table* table = Current();
  if (table == nullptr || !table->index) return false;
  const Index& index = *table->index;
  const formats::NtxKeys& keys = index.keys;
  if (keys.Count() != table->count) return false;
  const char* all = AllRecords(table);
  if (all == nullptr) return false;
  const formats::DbfField& field = table->layout.fields[static_cast<size_t>(index.field)];
  const size_t size = keys.keySize;
  std::vector<bool> seen(table->count + 1, false);
  std::vector<char> key(size);
  for (size_t i = 0; i < keys.Count(); ++i) {
    const uint32_t recno = keys.recnos[i];
    if (recno < 1 || recno > table->count || seen[recno]) return false;
    seen[recno] = true;
    RecordKey(field, &all[(recno - 1) * table->layout.recordLength], key.data());
    if (std::memcmp(key.data(), &keys.keys[i * size], size) != 0) return false;
    if (i > 0 && std::memcmp(&keys.keys[(i - 1) * size], key.data(), size) > 0) return false;
  }
  return true;
}

bool IndexOnField(const char* fieldName) {
  Table* table = Current();
  return table != nullptr && table->index &&
         formats::FindDbfField(table->layout, fieldName) == table->index->field;
}

int32_t FieldReference(const char* fieldName) {
  Table* table = Current();
  if (table == nullptr) return 0;
  const int field = formats::FindDbfField(table->layout, fieldName);
  return field < 0 ? 0 : MakeReference(table->handle, field);
}

const char* FieldText(int32_t ref) {
  Table* table;
  const formats::DbfField* field;
  if (!ResolveReference(ref, &table, &field)) {
    kit.text.assign(1, '\0');
  } else {
    const char* at = table->record.data() + field->offset;
    kit.text.assign(at, at + field->width);
    kit.text.push_back('\0');
  }
  return kit.text.data();
}

char FieldFirstChar(int32_t ref) {
  Table* table;
  const formats::DbfField* field;
  if (!ResolveReference(ref, &table, &field)) return '\0';
  return table->record[field->offset];
}

int32_t FieldInt32(int32_t ref) {
  Table* table;
  const formats::DbfField* field;
  if (!ResolveReference(ref, &table, &field)) return 0;
  const int64_t value =
      formats::ParseDbfNumber(table->record.data() + field->offset, field->width, 0);
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int16_t FieldInt16(int32_t ref) {
  return static_cast<int16_t>(std::clamp<int32_t>(FieldInt32(ref), INT16_MIN, INT16_MAX));
}

int AssignInt16(int32_t ref, int16_t value) { return AssignNumber(ref, value); }
int AssignInt32(int32_t ref, int32_t value) { return AssignNumber(ref, value); }

int AssignText(int32_t ref, const char* text) {
  Table* table;
  const formats::DbfField* field;
  if (!ResolveReference(ref, &table, &field) || field->type != 'C' || text == nullptr) {
    return kErrBadArgument;
  }
  char* at = table->record.data() + field->offset;
  const size_t length = strnlen(text, field->width);
  std::memcpy(at, text, length);
  std::memset(at + length, ' ', field->width - length);
  table->dirty = true;
  return kOk;
}

}  // namespace db
