// Limits for parsing XML parts.
//
// pugixml parses iteratively (an explicit cursor, no recursion), including nested conditional
// sections of a document type declaration, so nesting depth cannot exhaust the stack while
// parsing; pugixml also frees a document page by page without walking it. Code that walks a
// parsed tree recursively must bound its own depth.
#pragma once

#include <cstddef>

namespace vantor {

// The largest document TXmlDocument parses, in bytes as given. The DOM takes several times this
// in memory. Matches the largest ZIP entry the package reader inflates.
inline constexpr size_t kXmlMaxDocumentSize = size_t{1} << 30;  // 1 GiB

}  // namespace vantor
