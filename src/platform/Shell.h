// Shell: everything the frame and the Qt-free code need from the desktop.
//
// Message boxes, file and colour choosers, the wait cursor, key states, opening documents
// and web pages, the settings store (the registry of the original program), hiding and
// showing the control deck, and creating the modeless dialogs the frame asks for.
// The Qt application implements it (app/QtShell); HeadlessShell serves tests and the batch
// renderer with scripted answers. Frame code talks to the desktop only through this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantorix {

// Buttons and icon of a message box, as the original's MB_ flags combine them.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct FileChooserRequest {
  std::string title = "Choose Files";
  std::string filter;            // "Description (*.x)|*.x|All Files (*.*)|*.*||" form
  std::string defaultExtension;  // "3ds", or empty
  std::string initialName;       // preset file name, or empty
  bool save = false;             // a save dialog instead of an open dialog
};

struct FileChooserAnswer {
  bool accepted = false;  // the user confirmed with OK
  std::string fileName;   // the name in the dialog's name field (may be set on cancel too)
};

// Keys the frame polls. The values are the virtual-key codes the navigation tables use.
namespace keys {
constexpr int kSpace = 0x20;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kEscape = 0x1B;
// Letters and digits use their upper-case ASCII code ('A' = 0x41, '0' = 0x30).
}  // namespace keys
constexpr int kKeyTableSize = 256;

// The modeless windows the frame may ask the shell to create.
enum class ModelessWindow { KeyframesDialog, VideoClipDesk, CameraControl, AddModelPart };

class Shell {
 public:
  virtual ~Shell() = default;

  virtual MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                   MessageButtons buttons, MessageIcon icon) = 0;
  virtual FileChooserAnswer chooseFile(const FileChooserRequest& request) = 0;
  // Returns true and the chosen colour (0x00BBGGRR) when the user confirms.
  virtual bool chooseColour(uint32_t initial, uint32_t& chosen) = 0;
  virtual void setWaitCursor(bool on) = 0;

  // Key-state table, filled by the view from key presses and releases.
  virtual bool keyDown(int virtualKey) const = 0;
  virtual void recordKey(int virtualKey, bool down) = 0;
  // Called after each frame has read the keys: a tap shorter than a frame has been seen.
  virtual void keysRead() {}

  virtual void openDocument(const std::string& path) = 0;  // desktop's default application
  virtual void openUrl(const std::string& url) = 0;

  // Settings store: section/entry pairs under the application's key.
  virtual int profileInt(const std::string& section, const std::string& entry,
                         int fallback) const = 0;
  virtual void writeProfileInt(const std::string& section, const std::string& entry, int value) = 0;
  virtual std::string profileString(const std::string& section, const std::string& entry,
                                    const std::string& fallback) const = 0;
  virtual void writeProfileString(const std::string& section, const std::string& entry,
                                  const std::string& value) = 0;

  // The control deck; both do nothing while no deck is open.
  virtual bool controlDeckOpen() const = 0;
  virtual void hideControlDeck() = 0;
  virtual void showControlDeck() = 0;
  // The material list of slot `slot`'s page (0..7): emptied when a new model has loaded, then
  // given the names of its materials. Nothing happens while that page has no window.
  virtual void clearMaterialList(int slot) { (void)slot; }
  virtual void addToMaterialList(int slot, const std::string& materialName) {
    (void)slot;
    (void)materialName;
  }

  // A short note in the main frame's status bar, gone after a few seconds; nothing without
  // a frame.
  virtual void showStatus(const std::string& text) { (void)text; }

  // Creates a modeless window and returns its reference (null when there is none to make).
  virtual void* createModeless(ModelessWindow which) = 0;
  virtual void hideModeless(void* window) = 0;
  virtual void showModeless(void* window) = 0;

  // Ends the program after the current frame.
  virtual void postQuit() = 0;
};

// Message box with one OK button and the given icon; the usual form of the program's errors.
inline void showMessage(Shell& shell, const std::string& text, const std::string& caption,
                        MessageIcon icon = MessageIcon::None) {
  shell.messageBox(text, caption, MessageButtons::Ok, icon);
}

}  // namespace vantorix
