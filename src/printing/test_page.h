// The page of the diagnostics' "Graph test": a one-inch grid, lines and text, to check a screen or a printer by.
#pragma once

#include "printing/document.h"

namespace varo {

Document varo2graph2();

} // namespace varo
