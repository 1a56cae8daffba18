// The number facts activity the main loop starts with F4 or the handle.
#pragma once

#include <cstdint>

namespace facts {

// `animate`: run the machine animation before the first fact (F4 or a left click).
void RunFactsActivity(bool animate);

}  // namespace facts
