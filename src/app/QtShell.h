// QtShell: the desktop behind the Shell interface, with Qt's dialogs and QSettings.
//
// NOTE: a modal dialog shown here makes its own GL context current while it paints; the view
// puts `afterModal` in place to make the scene's context current again before the frame
// goes on.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "platform/Shell.h"

namespace vantorix {

// Organisation and application of every setting the program keeps.
extern const char* const kSettingsOrganisation;
extern const char* const kSettingsApplication;

class QtShell : public Shell {
 public:
  using ModelessFactory = std::function<QWidget*()>;

  std::function<void()> afterModal;  // set by the scene view
  QPointer<QWidget> owner;           // parent of the dialogs: the main frame
  QPointer<QWidget> controlDeck;     // the newest open "Control Deck", or null
  // Where the material list calls go: the newest deck's page of that slot, when its window
  // exists.
  std::function<void(int slot)> materialListClearSink;
  std::function<void(int slot, const std::string& materialName)> materialListSink;

  // Later dialogs register how they are made; without a factory createModeless gives null.
  void registerModeless(ModelessWindow which, ModelessFactory factory);

  MessageAnswer messageBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons, MessageIcon icon) override;
  FileChooserAnswer chooseFile(const FileChooserRequest& request) override;
  bool chooseColour(uint32_t initial, uint32_t& chosen) override;
  void setWaitCursor(bool on) override;
  bool keyDown(int virtualKey) const override;
  void recordKey(int virtualKey, bool down) override;
  void keysRead() override;
  void openDocument(const std::string& path) override;
  void openUrl(const std::string& url) override;
  int profileInt(const std::string& section, const std::string& entry, int fallback) const override;
  void writeProfileInt(const std::string& section, const std::string& entry, int value) override;
  std::string profileString(const std::string& section, const std::string& entry,
                            const std::string& fallback) const override;
  void writeProfileString(const std::string& section, const std::string& entry,
                          const std::string& value) override;
  bool controlDeckOpen() const override { return !controlDeck.isNull(); }
  void hideControlDeck() override;
  void showControlDeck() override;
  void showStatus(const std::string& text) override;
  void clearMaterialList(int slot) override;
  void addToMaterialList(int slot, const std::string& materialName) override;
  void* createModeless(ModelessWindow which) override;
  void hideModeless(void* window) override;
  void showModeless(void* window) override;
  void postQuit() override;

 private:
  void modalDone();
  QString saveChooserFolder() const;

  bool keys_[kKeyTableSize] = {};
  // Pressed since the last frame read the keys. A frame of the software renderer can take
  // longer than a quick tap of the space bar, which would otherwise never be seen.
  bool tapped_[kKeyTableSize] = {};
  bool waitCursor_ = false;
  std::map<ModelessWindow, ModelessFactory> modelessFactories_;
  QString lastSaveFolder_;  // where the user last saved something this session
};

}  // namespace vantorix
