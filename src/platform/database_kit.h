// The database kit: dBASE III tables with Clipper NTX indexes on one field, on files in the
// working directory. One table is current; operations without a handle work on it. Results
// are status codes (0 success) or handles (negative on failure); nothing is ever thrown.
//
// Files stay consistent between any two calls: records changed in place are kept by the kit
// and reach the file in one write of the changed span before anything else is written to the
// table's files (an appended record, an index holding their keys) and when the table is closed;
// an appended record goes before the header's count that includes it; whole files (a created
// table, every index) are written beside their name, synced and renamed over it. Closing every
// table (as the quit savers do) therefore leaves every change on disk.
#pragma once

#include <cstdint>

#include "formats/errors.h"

namespace db {

constexpr int kOk = 0;
// Error codes, from the one list.
using errors::kErrBadArgument;
using errors::kErrDamaged;
using errors::kErrExists;
using errors::kErrFile;
using errors::kErrNoRecord;
using errors::kErrNoTable;
constexpr int kEndOfTable = 1;  // a skip passed the last record

struct FieldSpec {
  const char* name;  // up to 10 characters
  char type;         // 'C', 'N', 'D', 'L'
  int width;
  int decimals;
};

// Exact-name search of the working directory (or the path given) for a regular file.
bool FileExists(const char* name);

// --- Tables.
[[nodiscard]] int16_t OpenTable(const char* fileName);
// safety 0 replaces an existing file; otherwise an existing file makes it fail.
[[nodiscard]] int16_t CreateTable(const char* fileName, int fieldCount, const FieldSpec* fields,
                                  int safety);
void SelectTable(int16_t handle);
int16_t CurrentTable();  // negative when none
[[nodiscard]] int CloseTable();
[[nodiscard]] int CloseAllTables();

// --- Moving. The record buffer is blank until a record is read, and again at the end.
[[nodiscard]] int GoTop();
[[nodiscard]] int GoToRecord(int32_t recno);
[[nodiscard]] int Skip(int32_t count);
bool AtEnd();
int32_t RecordNumber();  // 0 without a table or record
int32_t RecordCount();   // records of the current table
bool RecordDeleted();    // the current record carries the deletion mark

// Writes the record buffer as record `recno` (one past the last appends it) and updates the
// keys of the table's open index.
[[nodiscard]] int WriteRecord(int32_t recno);

// --- Indexes on one field: the key expression is a field name, optionally "FIELD->NAME".
// The index name gets ".NTX" unless it has an extension.
[[nodiscard]] int16_t OpenIndex(const char* indexName);
[[nodiscard]] int16_t CreateIndex(const char* indexName, const char* keyExpression, int unique,
                                  int safety);
[[nodiscard]] int CloseIndex(int16_t handle);
// Whether the current table's index holds exactly one key for every record, each equal to
// the key of that record's present contents (false without an index).
bool IndexMatchesTable();
// Whether the current table's index is keyed on this field.
bool IndexOnField(const char* fieldName);

// --- Fields. A reference names table and field; it stays valid while the table is open and
// works whichever table is current. 0 when there is no such field.
int32_t FieldReference(const char* fieldName);
// The field at its full width, NUL-terminated, in a buffer that the next call replaces.
const char* FieldText(int32_t ref);
char FieldFirstChar(int32_t ref);
int16_t FieldInt16(int32_t ref);  // numeric fields; blank gives 0
int32_t FieldInt32(int32_t ref);
[[nodiscard]] int AssignInt16(int32_t ref, int16_t value);
[[nodiscard]] int AssignInt32(int32_t ref, int32_t value);
// Character fields: the text cut or padded with blanks to the field's width.
[[nodiscard]] int AssignText(int32_t ref, const char* text);

}  // namespace db
