#include "facts/fact_tables.h"

namespace facts {

FactTableState factTableState;

// The fact tables come with the facts activity; until then there are no facts to show.
void OpenFactTables() { factTableState.factsAvailable = false; }

// Nothing to remember while there are no fact tables.
void SaveFactPosition() {}

}  // namespace facts
