// LoadResult: what a file loader tells its caller, instead of speaking to the user itself.
//
// A loader fills it and returns; the caller decides who hears about it. Model and height-map
// results go to showLoadMessages, which shows each message as the box the user has always
// seen. Picture results are never shown in a box (a picture that fails to load keeps the old
// texture without a word); their message says why, for a command-line tool or a test.
// Qt-free.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace vantorix {

// One message box's worth: its caption, its text and its icon.
struct LoadMessage {
  std::string caption;
  std::string text;
  MessageIcon icon = MessageIcon::None;
  // The command-line tools' wording where the box's fixed text is not good enough for them;
  // empty: the box's text.
  std::string toolText;
};

struct LoadResult {
  bool ok = false;
  std::string file;         // the name the loader was given
  int64_t byteOffset = -1;  // where the first fault of a binary file lies; -1: none known
  // In the order they arose; empty when there is nothing to say. A load may succeed with a
  // message (a warning) and fail with one or more.
  std::vector<LoadMessage> messages;
};

// Appends a message to `result`.
void addLoadMessage(LoadResult& result, const std::string& caption, const std::string& text,
                    MessageIcon icon = MessageIcon::None);

// Each message as a message box with one OK button, in order.
void showLoadMessages(Shell& shell, const LoadResult& result);

// Each message as a line "Caption: text", for the command-line tools (in their own wording
// where a message has one).
void writeLoadMessages(std::ostream& out, const LoadResult& result);

}  // namespace vantorix
