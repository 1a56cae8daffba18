// The failure codes of the kits and the readers, in one list, so that a code means the same
// whichever of them returns it. Success is 0 (loading: any non-negative value).
#pragma once

namespace errors {

constexpr int kErrNoMode = -1;       // graphics: no mode selected, or not in graphics
constexpr int kErrBadArgument = -2;  // a value out of range, a handle not in use
constexpr int kErrNoMemory = -3;     // the memory kind asked for cannot take it
constexpr int kErrNotLoaded = -4;    // an image, font or page not there
constexpr int kErrFile = -5;         // a file cannot be opened, read or written
constexpr int kErrFormat = -6;       // a file's contents are not what they should be
constexpr int kErrNotFound = -7;     // no library entry matches the name
constexpr int kErrNoTable = -8;      // database: no current table
constexpr int kErrNoRecord = -9;     // database: no such record
constexpr int kErrDamaged = -10;     // database: a table or index damaged
constexpr int kErrExists = -11;      // database: an index of that name is already open

}  // namespace errors
