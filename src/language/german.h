// German: every number below a million is one word, "eins" only at the very end.
#pragma once

#include "language/language.h"

namespace lang::german {

const Language& Record();

}  // namespace lang::german
