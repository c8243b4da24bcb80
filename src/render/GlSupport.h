// Questions about the current GL context.
#pragma once

#include <string>

namespace vantorix {

// True when the extension name appears as a whole word in the list (blank-separated).
bool extensionListed(const std::string& extensions, const std::string& name);

// The terrain's multitexturing needs glActiveTexture and glMultiTexCoord2f (GL 1.3 or
// ARB_multitexture). Requires a current context.
bool multitextureEntryPointsPresent();

}  // namespace vantorix
