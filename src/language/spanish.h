// Spanish: whole words, "un" before a noun, the long scale ("mil millones", "billón").
#pragma once

#include "language/language.h"

namespace lang::spanish {

const Language& Record();

}  // namespace lang::spanish
