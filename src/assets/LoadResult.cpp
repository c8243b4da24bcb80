// LoadResult: the ways a loader's messages reach the user.

#include "assets/LoadResult.h"

#include <ostream>

namespace vantorix {

void addLoadMessage(LoadResult& result, const std::string& caption, const std::string& text,
                    MessageIcon icon) {
  // The tool wording starts empty, so writeLoadMessages prints the box text unless the loader
  // later sets toolText on messages.back().
  result.messages.push_back({caption, text, icon, std::string()});
}

void showLoadMessages(Shell& shell, const LoadResult& result) {
  for (const LoadMessage& message : result.messages) {
    // Messages go out one by one in the order the loader added them.
    showMessage(shell, message.text, message.caption, message.icon);
  }
}

void writeLoadMessages(std::ostream& out, const LoadResult& result) {
  for (const LoadMessage& message : result.messages) {
    // Uses toolText when it is set and the box text otherwise, one line per message.
    out << message.caption << ": " << (message.toolText.empty() ? message.text : message.toolText)
        << "\n";
  }
}

}  // namespace vantorix
