/*
 * Implements the Shell interface without any window. Each call is recorded into public containers
 * in call order, answers are taken from the front of scripted deques, and settings are kept as
 * text in a map keyed by (section, entry). Tests fill the answer queues before driving the code
 * and read messages, events, statuses and the other records afterwards. Integers are stored as
 * decimal text, so profileInt and profileString see the same entries.
 */
#include "platform/HeadlessShell.h"

#include <cstdlib>
#include <ostream>

namespace vantorix {

MessageAnswer HeadlessShell::messageBox(const std::string& text, const std::string& caption,
                                        MessageButtons buttons, MessageIcon icon) {
  messages.push_back({text, caption, buttons, icon});
  // The box is recorded and echoed before any answer is taken, so cancelled or defaulted boxes
  // still show up.
  if (echo) *echo << caption << ": " << text << "\n";
  if (!messageAnswers.empty()) {
    MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
  }
  // Without a scripted answer, a yes/no box answers Yes and any other box answers Ok.
  return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel)
             ? MessageAnswer::Yes
             : MessageAnswer::Ok;
}

FileChooserAnswer HeadlessShell::chooseFile(const FileChooserRequest& request) {
  fileRequests.push_back(request);
  events.push_back("chooser:" + request.title);
  // The request is recorded even when the empty queue yields a default-constructed answer.
  if (fileAnswers.empty()) return {};
  FileChooserAnswer answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

bool HeadlessShell::chooseColour(uint32_t initial, uint32_t& chosen) {
  if (colourAnswers.empty()) return false;
  auto answer = colourAnswers.front();
  colourAnswers.pop_front();
  // `initial` is not used. A scripted (false, x) leaves `chosen` untouched and returns false.
  if (answer.first) chosen = answer.second;
  return answer.first;
}

void HeadlessShell::setWaitCursor(bool on) {
  events.push_back(on ? "wait:on" : "wait:off");
}

bool HeadlessShell::keyDown(int virtualKey) const {
  // Codes outside the table read as "up" instead of indexing past `keys`.
  return virtualKey >= 0 && virtualKey < kKeyTableSize && keys[virtualKey];
}

void HeadlessShell::recordKey(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < kKeyTableSize) keys[virtualKey] = down;
}

void HeadlessShell::openDocument(const std::string& path) {
  openedDocuments.push_back(path);
}

void HeadlessShell::openUrl(const std::string& url) {
  openedUrls.push_back(url);
}

int HeadlessShell::profileInt(const std::string& section, const std::string& entry,
                              int fallback) const {
  auto it = settings_.find({section, entry});
  if (it == settings_.end()) return fallback;
  char* end = nullptr;
  long value = std::strtol(it->second.c_str(), &end, 10);
  // The whole stored text must parse: "12" gives 12, while "12x" or "" gives the fallback.
  return (end && *end == '\0' && !it->second.empty()) ? static_cast<int>(value) : fallback;
}

void HeadlessShell::writeProfileInt(const std::string& section, const std::string& entry,
                                    int value) {
  settings_[{section, entry}] = std::to_string(value);
}

std::string HeadlessShell::profileString(const std::string& section, const std::string& entry,
                                         const std::string& fallback) const {
  auto it = settings_.find({section, entry});
  return it == settings_.end() ? fallback : it->second;
}

void HeadlessShell::writeProfileString(const std::string& section, const std::string& entry,
                                       const std::string& value) {
  settings_[{section, entry}] = value;
}

bool HeadlessShell::hasSetting(const std::string& section, const std::string& entry) const {
  return settings_.count({section, entry}) != 0;
}

void HeadlessShell::hideControlDeck() {
  // Events are recorded only while deckOpen is set; hiding and showing never change deckOpen.
  if (deckOpen) events.push_back("deck:hide");
}

void HeadlessShell::showControlDeck() {
  if (deckOpen) events.push_back("deck:show");
}

void HeadlessShell::clearMaterialList(int slot) {
  materialListed.emplace_back(slot, "<clear>");
}

void HeadlessShell::addToMaterialList(int slot, const std::string& materialName) {
  materialListed.emplace_back(slot, materialName);
}

void* HeadlessShell::createModeless(ModelessWindow which) {
  static const char* const names[] = {"keyframes", "videodesk", "cameracontrol", "addmodelpart"};
  // The names are indexed by the enum value, so their order must follow ModelessWindow.
  events.push_back(std::string("create:") + names[static_cast<int>(which)]);
  // A distinct non-null token per window; nothing is behind it.
  return reinterpret_cast<void*>(static_cast<uintptr_t>(++modelessCount_));
}

void HeadlessShell::hideModeless(void* window) {
  // A null window records nothing.
  if (window) events.push_back("modeless:hide");
}

void HeadlessShell::showModeless(void* window) {
  if (window) events.push_back("modeless:show");
}

void HeadlessShell::postQuit() {
  quitPosted = true;
  events.push_back("quit");
}

}  // namespace vantorix
