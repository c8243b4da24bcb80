// HeadlessShell: the shell for tests and the batch renderer.
//
// Message boxes are collected (and written to `echo` as "Caption: text" when it is set);
// choosers answer from scripted queues (an empty queue answers "cancelled"); settings live
// in memory; keys are set by the caller.
#pragma once

#include <deque>
#include <iosfwd>
#include <map>
#include <utility>

#include "platform/Shell.h"

namespace vantorix {

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageButtons buttons;
  MessageIcon icon;
};

class HeadlessShell : public Shell {
 public:
  // Recorded and scripted state; tests read and fill these directly.
  std::vector<ShownMessage> messages;
  std::deque<MessageAnswer> messageAnswers;             // default: Ok, or Yes for yes/no boxes
  std::vector<FileChooserRequest> fileRequests;         // every chooser asked for
  std::deque<FileChooserAnswer> fileAnswers;            // empty queue: cancelled
  std::deque<std::pair<bool, uint32_t>> colourAnswers;  // empty queue: cancelled
  std::vector<std::string> openedDocuments;
  std::vector<std::string> openedUrls;
  // (slot, material name) in order; a list emptied for a new model shows as (slot, "<clear>").
  std::vector<std::pair<int, std::string>> materialListed;
  std::vector<std::string> statuses;  // every status bar note, in order
  std::vector<std::string> events;    // deck hide/show, modeless creation, quit, cursor, in order
  bool keys[kKeyTableSize] = {};
  bool deckOpen = false;
  bool quitPosted = false;
  std::ostream* echo = nullptr;

  MessageAnswer messageBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons, MessageIcon icon) override;
  FileChooserAnswer chooseFile(const FileChooserRequest& request) override;
  bool chooseColour(uint32_t initial, uint32_t& chosen) override;
  void setWaitCursor(bool on) override;
  bool keyDown(int virtualKey) const override;
  void recordKey(int virtualKey, bool down) override;
  void openDocument(const std::string& path) override;
  void openUrl(const std::string& url) override;
  int profileInt(const std::string& section, const std::string& entry, int fallback) const override;
  void writeProfileInt(const std::string& section, const std::string& entry, int value) override;
  std::string profileString(const std::string& section, const std::string& entry,
                            const std::string& fallback) const override;
  void writeProfileString(const std::string& section, const std::string& entry,
                          const std::string& value) override;
  bool controlDeckOpen() const override { return deckOpen; }
  void hideControlDeck() override;
  void showControlDeck() override;
  void clearMaterialList(int slot) override;
  void showStatus(const std::string& text) override { statuses.push_back(text); }
  void addToMaterialList(int slot, const std::string& materialName) override;
  void* createModeless(ModelessWindow which) override;
  void hideModeless(void* window) override;
  void showModeless(void* window) override;
  void postQuit() override;

  bool hasSetting(const std::string& section, const std::string& entry) const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> settings_;
  int modelessCount_ = 0;
};

}  // namespace vantorix
