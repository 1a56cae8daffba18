#include "facts/facts_activity.h"

namespace facts {

// Not built yet: the facts activity comes with the fact tables; until then it returns at once.
void RunFactsActivity(bool) {}

}  // namespace facts
