/*
 * Maps each WebPage to a settings entry and default address, reads the configured address through
 * the shell, and opens help documents and web pages through it.
 */
#include "app/HelpLinks.h"

#include "platform/ProgramDirectory.h"

namespace vantorix {

namespace {

const char kWebSection[] = "Web";

// Rows follow the order of the WebPage enumerators, since webPageEntry indexes by the enumerator's
// value.
const WebPageEntry kWebPages[] = {
    {"OnLineHelp", "https://vantorix.example/help"},
    {"Manual", "https://vantorix.example/manual"},
    {"Models", "https://vantorix.example/models"},
    {"Website", "https://vantorix.example/"},
};

bool isWebAddress(const std::string& address) {
  // Only web pages: the shell would just as willingly run a local program or script.
  return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

}  // namespace

const WebPageEntry& webPageEntry(WebPage page) {
  return kWebPages[static_cast<int>(page)];
}

std::string webPageAddress(const Shell& shell, WebPage page) {
  const WebPageEntry& entry = webPageEntry(page);
  std::string address = shell.profileString(kWebSection, entry.entry, entry.defaultAddress);
  // A setting with any other scheme, or a file path, is replaced by the default.
  return isWebAddress(address) ? address : entry.defaultAddress;
}

void openHelpDocument(Shell& shell, const std::string& name) {
  std::string directory = programDirectory();
  enterProgramDirectory();
  // With no program directory known, the bare name is passed on as it is.
  shell.openDocument(directory.empty() ? name : directory + "/" + name);
}

void openWebPage(Shell& shell, WebPage page) {
  shell.openUrl(webPageAddress(shell, page));
}

}  // namespace vantorix
