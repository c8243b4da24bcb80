// File chooser filters: the "Description|patterns|...||" texts the frame passes, turned into
// the name filters of a Qt file dialog ("Description (patterns)").
#pragma once

#include <string>
#include <vector>

namespace vantorix {

// Each description/patterns pair gives one filter. The patterns that really filter are
// appended in parentheses; a description that ends with the same patterns in parentheses has
// them replaced rather than repeated. Patterns are separated by ';' in the input and by ' ' in the
// result, and
// "*.*" becomes "*" (on Windows it matches names without a dot too). An empty or malformed
// text gives one filter that shows every file.
std::vector<std::string> chooserNameFilters(const std::string& filter);

}  // namespace vantorix
