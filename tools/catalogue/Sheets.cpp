#include "Generators.h"

namespace catalogue {
void writeContactSheets(const std::string&, const std::string&) {}
}  // namespace catalogue
