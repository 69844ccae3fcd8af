// The compiled catalogs (GNU .mo files made by msgfmt from po/ at build time), held in the program.
#pragma once

#include <cstdint>
#include <span>

#include "modern/language.h"

namespace modern {

// A language's catalog; empty for English and for a language without one.
std::span<const uint8_t> CatalogBytes(Language language);

}  // namespace modern
