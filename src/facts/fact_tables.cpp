#include "facts/fact_tables.h"

#include <string>

#include "language/language.h"
#include "platform/database_kit.h"
#include "platform/graphics_kit.h"
#include "platform/host.h"
#include "screen/input.h"
#include "screen/machine_screen.h"

namespace facts {

namespace {

constexpr char kIndexKey[] = "ORDER";
constexpr char kPositionField[] = "FACT_REC";

// The current language's three files. The index is named by its file name: the database kit
// adds ".NTX" only to a name without an extension, so "ZORB.NTX" is the index "ZORB".
struct FactFiles {
  std::string table, index, position;
};

FactFiles CurrentFactFiles() {
  const lang::Language& language = lang::Current();
  return {std::string(language.factTable), std::string(language.factIndex),
          std::string(language.factPosition)};
}
constexpr int kOrderValues = 1000;
constexpr uint16_t kIndexingShownMs = 600;

// Looks up the eleven fields of the current table; false when one is missing.
bool TakeFieldReferences(FactTableState* state) {
  struct Wanted {
    const char* name;
    int32_t* ref;
  };
  const Wanted wanted[] = {
      {"ORDER", &state->orderField},
      {"LINE_A", &state->lineAField},
      {"LINE_B", &state->lineBField},
      {"LINE_C", &state->lineCField},
      {"SENTNC_BEG", &state->sentenceBeginField},
      {"SENTNC_END", &state->sentenceEndField},
      {"NUM_POS", &state->numPosField},
      {"NUM_LINE", &state->numLineField},
      {"NUMBER", &state->numberField},
      {"PIC_FILE", &state->picFileField},
      {"PICTURE", &state->pictureField},
  };
  bool all = true;
  for (const Wanted& w : wanted) {
    *w.ref = db::FieldReference(w.name);
    if (*w.ref == 0) all = false;
  }
  return all;
}

// Keeps an index that is sound, keyed on ORDER and matches the table (one key per record, each
// equal to its record's ORDER); builds it again otherwise, so that a table edited in another
// program, or an index left behind by an older table, never shows facts out of order or not at all.
int16_t OpenOrBuildIndex(const char* indexFile) {
  if (db::FileExists(indexFile)) {
    const int16_t index = db::OpenIndex(indexFile);
    if (index >= 0 && db::IndexOnField(kIndexKey) && db::IndexMatchesTable()) return index;
    if (index >= 0) (void)db::CloseIndex(index);
  }
  return db::CreateIndex(indexFile, kIndexKey, 0, 0);
}

// ZFACT.DBF as the current table with its field, created anew when missing or damaged.
int32_t OpenPositionTable(const char* positionFile) {
  if (db::FileExists(positionFile)) {
    const int16_t table = db::OpenTable(positionFile);
    if (table >= 0) {
      const int32_t ref = db::FieldReference(kPositionField);
      if (ref != 0) return ref;
      (void)db::CloseTable();
    }
  }
  const db::FieldSpec field = {kPositionField, 'N', 4, 0};
  if (db::CreateTable(positionFile, 1, &field, 0) < 0) return 0;
  return db::FieldReference(kPositionField);
}

// ZFACT.DBF's one record set to `position`; the position table is closed again.
void WritePosition(const char* positionFile, int32_t position) {
  const int32_t positionRef = OpenPositionTable(positionFile);
  if (positionRef == 0) return;
  (void)db::GoToRecord(1);
  (void)db::AssignInt32(positionRef, position);
  (void)db::WriteRecord(1);
  (void)db::CloseTable();
}

// The position reaches its file as soon as it moves, so that a run that never gets to its
// shutdown (a closed browser tab, a power cut) goes on from there next time. The fact table
// stays the current one.
void StorePosition(int32_t position) {
  const FactFiles files = CurrentFactFiles();
  WritePosition(files.position.c_str(), position);
  db::SelectTable(factTableState.factTable);
  host::ReportFileSaved(files.position);
}

}  // namespace

void OpenFactTables() {
  FactTableState& state = factTableState;
  // A start after an earlier run in the same process (the tests) begins with nothing open.
  (void)db::CloseAllTables();
  state.tablesOpen = true;
  state.reshuffling = false;
  const FactFiles files = CurrentFactFiles();
  if (db::FileExists(files.table.c_str())) {
    state.factTable = db::OpenTable(files.table.c_str());
    // Without all eleven fields the facts cannot be shown: treated like a table that does not
    // open.
    if (state.factTable >= 0 && !TakeFieldReferences(&state)) {
      (void)db::CloseTable();
      state.factTable = -1;
    }
    if (state.factTable < 0) {
      gk::Print(lang::Current().texts.factFileError);
    } else {
      state.factIndex = OpenOrBuildIndex(files.index.c_str());
      state.factsAvailable = true;
      (void)db::GoTop();
      state.factPosition = db::RecordNumber();
    }
  }

  const int32_t positionRef = OpenPositionTable(files.position.c_str());
  if (positionRef != 0) {
    if (db::GoToRecord(1) == db::kOk) {
      const int32_t saved = db::FieldInt32(positionRef);
      if (saved > 0) state.factPosition = saved;
    }
    (void)db::CloseTable();
  }

  if (state.factTable >= 0) {
    db::SelectTable(state.factTable);
    // A position the table does not have (a shorter table since) starts the order again.
    if (db::GoToRecord(state.factPosition) != db::kOk) {
      (void)db::GoTop();
      state.factPosition = db::RecordNumber();
    }
  }
  // An index built or a position table made anew.
  host::ReportFileSaved(files.index);
  host::ReportFileSaved(files.position);
}

void AdvanceFactPosition() {
  if (factTableState.factTable < 0 || db::CurrentTable() != factTableState.factTable) return;
  if (db::Skip(1) != 0) ReshuffleFacts();
  StorePosition(db::RecordNumber());
}

void ReshuffleFacts() {
  FactTableState& state = factTableState;
  const FactFiles files = CurrentFactFiles();
  // A run killed before the new order is settled starts the next pass at its first fact, as
  // SaveFactPosition does for a run closed here.
  StorePosition(0);
  factTableState.reshuffling = true;
  (void)db::CloseIndex(state.factIndex);
  gk::DrawText(7, 320, lang::Current().texts.indexing);
  // However quick the writing, the child sees the message: the window shows it for a moment.
  shell::TimedWait(kIndexingShownMs, false);
  (void)db::GoTop();
  while (!db::AtEnd()) {
    (void)db::AssignInt16(state.orderField, static_cast<int16_t>(gk::Random(kOrderValues)));
    (void)db::WriteRecord(db::RecordNumber());
    // Anything but a plain move (a read failure) ends the loop as well.
    if (db::Skip(1) != 0) break;
  }
  state.factIndex = db::CreateIndex(files.index.c_str(), kIndexKey, 0, 0);
  (void)db::GoTop();
  factTableState.reshuffling = false;
  host::ReportFileSaved(files.table);
  host::ReportFileSaved(files.index);
  shell::ClearTextPanel(3, 315);
}

void SaveFactPosition() {
  if (!factTableState.tablesOpen) return;
  FactTableState& state = factTableState;
  const FactFiles files = CurrentFactFiles();
  // Cut off inside a reshuffle the order is not settled: the next run starts at the first fact
  // of the order it finds (start-up rebuilds an index that no longer matches).
  state.factPosition = state.reshuffling ? 0 : db::RecordNumber();
  WritePosition(files.position.c_str(), state.factPosition);
  (void)db::CloseAllTables();
  state.tablesOpen = false;
  state.reshuffling = false;
  state.factTable = -1;
  state.factIndex = -1;
  host::ReportFileSaved(files.position);
}

const char* FactFieldText(int32_t ref, size_t limit) {
  static std::string text;
  text = db::FieldText(ref);
  if (text.size() > limit) text.resize(limit);
  return text.c_str();
}

}  // namespace facts
