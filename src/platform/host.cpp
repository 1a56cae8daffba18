#include "platform/host.h"

namespace host {

namespace {
Host* current = nullptr;
}

Host* Current() { return current; }
void SetCurrent(Host* h) { current = h; }

}  // namespace host
