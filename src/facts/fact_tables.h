// The fact tables and the remembered position of the next fact.
#pragma once

#include <cstdint>

namespace facts {

struct FactTableState {
  bool factsAvailable;
  int32_t factPosition;
};
extern FactTableState factTableState;

void OpenFactTables();
void SaveFactPosition();

}  // namespace facts
