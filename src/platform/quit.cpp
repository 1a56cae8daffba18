#include "platform/quit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quit {

namespace {
std::vector<Saver>& Savers() {
  static std::vector<Saver> savers;
  return savers;
}
}  // namespace

void AddSaver(Saver saver) {
  auto& savers = Savers();
  if (std::find(savers.begin(), savers.end(), saver) == savers.end()) savers.push_back(saver);
}

void RemoveSaver(Saver saver) {
  auto& savers = Savers();
  savers.erase(std::remove(savers.begin(), savers.end(), saver), savers.end());
}

void Now() {
  // Take the list first so that a saver that ends up here again cannot run twice.
  std::vector<Saver> savers;
  savers.swap(Savers());
  for (Saver saver : savers) saver();
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace quit
