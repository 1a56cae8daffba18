/*
 * Holds the current host in one file-local pointer that the free functions read and set, and gives
 * hosts a default wall clock and a save notice that does nothing.
 */
#include "platform/host.h"

#include <chrono>
#include <ctime>

namespace host {

namespace {
Host* current = nullptr;
}

Host::~Host() {
  // Destroying a host that is not current leaves the pointer alone.
  if (current == this) current = nullptr;
}

uint32_t Host::TimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  // At 01:02:03.456 this is 3723 * 1000 + 456 = 3723456.
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                               ms.count() % 1000);
}

void Host::FileSaved(std::string_view /*name*/) {}

Host* Current() { return current; }
void SetCurrent(Host* h) { current = h; }

void ReportFileSaved(std::string_view name) {
  if (current != nullptr) current->FileSaved(name);
}

}  // namespace host
