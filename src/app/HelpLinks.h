// Help documents beside the program and the web pages of the Help menus and the about box.
#pragma once

#include <string>

#include "platform/Shell.h"

namespace vantorix {

// The configurable web pages. Their addresses live in the settings section "Web".
enum class WebPage { OnLineHelp, Manual, Models, Website };

struct WebPageEntry {
  const char* entry;           // settings entry in section "Web"
  const char* defaultAddress;  // used while the entry is missing or not a web address
};
const WebPageEntry& webPageEntry(WebPage page);

// The address opened for the page: the setting when it is an http or https address,
// otherwise the default.
std::string webPageAddress(const Shell& shell, WebPage page);

// Opens a document of the program directory ("ModelDialog.rtf") with the desktop's default
// application. The result is not examined.
void openHelpDocument(Shell& shell, const std::string& name);

// Opens the page in the desktop's web browser. The result is not examined.
void openWebPage(Shell& shell, WebPage page);

}  // namespace vantorix
