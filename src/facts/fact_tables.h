// The fact tables of the current language (lang::Language's factTable, factIndex and
// factPosition; ZORB.DBF, ZORB.NTX and ZFACT.DBF in English): the facts read in the order of
// the index on ORDER, and the position file, which remembers the record of the next fact
// between runs.
//
// After OpenFactTables the fact table is the database kit's current table and its current
// record is the next fact to show. The facts activity reads that record's fields through the
// references below with db::FieldText (full width), db::FieldFirstChar and db::FieldInt16
// (platform/database_kit.h), or FactFieldText for the texts cut to their limits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics_kit.h"

namespace facts {

struct FactTableState {
  int16_t factTable = -1;  // database kit handle of ZORB.DBF; negative when not open
  int16_t factIndex = -1;  // handle of ZORB.NTX
  // Field references of ZORB.DBF.
  int32_t orderField = 0;          // ORDER
  int32_t lineAField = 0;          // LINE_A
  int32_t lineBField = 0;          // LINE_B
  int32_t lineCField = 0;          // LINE_C
  int32_t sentenceBeginField = 0;  // SENTNC_BEG
  int32_t sentenceEndField = 0;    // SENTNC_END
  int32_t numPosField = 0;         // NUM_POS
  int32_t numLineField = 0;        // NUM_LINE
  int32_t numberField = 0;         // NUMBER
  int32_t picFileField = 0;        // PIC_FILE
  int32_t pictureField = 0;        // PICTURE
  bool factsAvailable = false;     // ZORB.DBF is open: the facts activity may run
  int32_t factPosition = 0;        // record number restored at start-up, saved at shutdown
  bool tablesOpen = false;   // OpenFactTables ran and SaveFactPosition has not closed them yet
  bool reshuffling = false;  // ReshuffleFacts is between dropping the old index and the new top
};
extern FactTableState& factTableState;  // in shell::programState (shell/program_state.h)

// The one image that holds a fact's picture while it is drawn; released after drawing and
// once more at shutdown.
extern gk::Image& factPicture;

// Longest texts a fact shows, once trailing blanks are removed.
constexpr size_t kFactLineChars = 31;  // LINE_A, LINE_B, LINE_C, SENTNC_BEG, SENTNC_END
constexpr size_t kFactNumberChars = 18;
constexpr size_t kFactPicFileChars = 13;

// Start-up: opens ZORB.DBF with its index (building the index when it is missing, damaged or
// does not match the table), restores the position from ZFACT.DBF (creating or replacing that
// file when it is missing or damaged) and leaves the fact table on the next fact.
void OpenFactTables();

// After a fact was drawn: the next fact, or a new random order when the pass is over. The text
// font and colours must be selected and the mouse cursor hidden.
void AdvanceFactPosition();

// Gives every fact a new random ORDER and builds the index again, showing "Indexing...".
void ReshuffleFacts();

// Shutdown and the quit savers: records the next fact in ZFACT.DBF and closes every table.
// Does nothing when the tables were not opened, or were already saved and closed.
void SaveFactPosition();

// The field of the current fact at its full width, cut to `limit` characters; the buffer is
// valid until the next such call.
const char* FactFieldText(int32_t ref, size_t limit);

}  // namespace facts
