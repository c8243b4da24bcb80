/*
 * Puts the Shell interface on Qt for the desktop: message boxes, file and colour choosers parented
 * to `owner`, the wait cursor, key state, per-user settings, the control deck and material-list
 * forwarding, and modeless windows built by registered factories. The three modal methods each
 * call modalDone once their dialog has closed, so `afterModal` runs before control returns to the
 * scene. Key state flows from recordKey into keys_ and tapped_, keyDown reads both, and keysRead
 * clears the taps once a frame has used them. Settings go through a new QSettings object on every
 * call, keyed "section/entry".
 */
#include "app/QtShell.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>

#include "app/FileFilters.h"

namespace vantorix {

// Settings are stored under these two names, so changing either leaves values saved earlier out of
// reach.
const char* const kSettingsOrganisation = "Local AppWizard-Generated Applications";
const char* const kSettingsApplication = "Vantorix";

namespace {

QString toQt(const std::string& text) {
  return QString::fromStdString(text);
}

// QSettings treats '/' as a group separator, so ("View", "Width") becomes key "View/Width" in
// group "View".
QString settingsKey(const std::string& section, const std::string& entry) {
  return toQt(section) + '/' + toQt(entry);
}

// A new object per call; QSettings writes pending changes when the temporary is destroyed.
QSettings programSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganisation,
                   kSettingsApplication);
}

// Ok and any value outside the enum give a lone Ok button.
QMessageBox::StandardButtons standardButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Every button other than Yes, No or Cancel, Ok included, maps to Ok.
MessageAnswer answerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      return MessageAnswer::Ok;
  }
}

// The colour choosers of the scene speak 0x00BBGGRR.
QColor colourOf(uint32_t bgr) {
  // The top byte is ignored: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

uint32_t bgrOf(const QColor& colour) {
  // The inverse of colourOf; alpha is dropped and the top byte is 0.
  return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

// "mp4" for "MP4 Files (*.mp4)"; empty when the filter names no single extension.
QString nameFilterExtension(const QString& filter) {
  // Compiled once. It matches only a filter ending in "(*.ext)", so "Images (*.png *.jpg)" yields
  // empty.
  static const QRegularExpression single(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
  const QRegularExpressionMatch match = single.match(filter.trimmed());
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

void QtShell::registerModeless(ModelessWindow which, ModelessFactory factory) {
  // Registering the same window again replaces the earlier factory.
  modelessFactories_[which] = std::move(factory);
}

void QtShell::modalDone() {
  if (afterModal) afterModal();
}

MessageAnswer QtShell::messageBox(const std::string& text, const std::string& caption,
                                  MessageButtons buttons, MessageIcon icon) {
  // If the owner has been destroyed, owner.data() is null and the box has no parent.
  QMessageBox box(boxIcon(icon), toQt(caption), toQt(text), standardButtons(buttons), owner.data());
  // Escape and the title bar answer with the box's cancelling button, as Qt picks it.
  int button = box.exec();
  // Called after exec returns, before the answer goes back to the caller.
  modalDone();
  return answerOf(button);
}

FileChooserAnswer QtShell::chooseFile(const FileChooserRequest& request) {
  QFileDialog dialog(owner.data(), toQt(request.title));
  QStringList filters;
  for (const std::string& filter : chooserNameFilters(request.filter)) filters << toQt(filter);
  dialog.setNameFilters(filters);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(toQt(request.defaultExtension));
  // Only save dialogs get a starting folder; open dialogs keep Qt's default.
  if (request.save) dialog.setDirectory(saveChooserFolder());
  if (!request.initialName.empty()) dialog.selectFile(toQt(request.initialName));

  FileChooserAnswer answer;
  // On cancel the caller gets back the initial name unchanged.
  answer.fileName = request.initialName;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    answer.accepted = true;
    QString chosen = dialog.selectedFiles().first();
    // A name typed without an extension gets the one of the file type chosen in the dialog.
    const QString suffix = nameFilterExtension(dialog.selectedNameFilter());
    // With the filter "MP4 Files (*.mp4)", a typed "clip" becomes "clip.mp4", while "clip.avi"
    // stays as it is.
    if (request.save && !suffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
      chosen += QLatin1Char('.') + suffix;
    answer.fileName = chosen.toStdString();
    // Taken from the selection before the suffix was added, which has the same folder.
    if (request.save) lastSaveFolder_ = QFileInfo(dialog.selectedFiles().first()).absolutePath();
  }
  modalDone();
  return answer;
}

// The current folder is the program folder, which holds the catalogue and is read-only once
// installed: saving starts where the user last saved, else in their documents.
QString QtShell::saveChooserFolder() const {
  // A remembered folder that has since been removed or renamed falls through to documents, then
  // home.
  if (!lastSaveFolder_.isEmpty() && QFileInfo(lastSaveFolder_).isDir()) return lastSaveFolder_;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

bool QtShell::chooseColour(uint32_t initial, uint32_t& chosen) {
  QColor colour = QColorDialog::getColor(colourOf(initial), owner.data());
  modalDone();
  // Cancelling yields an invalid colour; `chosen` is then left untouched.
  if (!colour.isValid()) return false;
  chosen = bgrOf(colour);
  return true;
}

void QtShell::setWaitCursor(bool on) {
  if (on == waitCursor_) return;  // keep the override stack balanced
  waitCursor_ = on;
  if (on)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

bool QtShell::keyDown(int virtualKey) const {
  // Keys outside the table always read as up.
  return virtualKey >= 0 && virtualKey < kKeyTableSize &&
         (keys_[virtualKey] || tapped_[virtualKey]);
}

void QtShell::recordKey(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey >= kKeyTableSize) return;
  keys_[virtualKey] = down;
  // A release does not clear tapped_, so a press and release between two reads still counts as
  // down until keysRead.
  if (down) tapped_[virtualKey] = true;
}

void QtShell::keysRead() {
  for (bool& tapped : tapped_) tapped = false;
}

void QtShell::openDocument(const std::string& path) {
  // A relative path is resolved against the current folder before it becomes a file URL.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(toQt(path)).absoluteFilePath()));
}

void QtShell::openUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(toQt(url)));
}

int QtShell::profileInt(const std::string& section, const std::string& entry, int fallback) const {
  bool ok = false;
  // A missing or non-numeric value gives the fallback.
  int value = programSettings().value(settingsKey(section, entry)).toInt(&ok);
  return ok ? value : fallback;
}

void QtShell::writeProfileInt(const std::string& section, const std::string& entry, int value) {
  programSettings().setValue(settingsKey(section, entry), value);
}

std::string QtShell::profileString(const std::string& section, const std::string& entry,
                                   const std::string& fallback) const {
  QVariant value = programSettings().value(settingsKey(section, entry));
  // Any stored value is converted to text; only a missing key gives the fallback.
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void QtShell::writeProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) {
  programSettings().setValue(settingsKey(section, entry), toQt(value));
}

void QtShell::hideControlDeck() {
  if (controlDeck) controlDeck->hide();
}

void QtShell::showControlDeck() {
  if (controlDeck) controlDeck->show();
}

void QtShell::showStatus(const std::string& text) {
  constexpr int kStatusMilliseconds = 5000;
  // Only shown when the owner is a QMainWindow; the message clears after five seconds.
  if (auto* frame = qobject_cast<QMainWindow*>(owner.data()))
    frame->statusBar()->showMessage(toQt(text), kStatusMilliseconds);
}

void QtShell::clearMaterialList(int slot) {
  if (materialListClearSink) materialListClearSink(slot);
}

void QtShell::addToMaterialList(int slot, const std::string& materialName) {
  if (materialListSink) materialListSink(slot, materialName);
}

void* QtShell::createModeless(ModelessWindow which) {
  auto found = modelessFactories_.find(which);
  // A window with no registered factory, or with an empty one, gives null.
  if (found == modelessFactories_.end() || !found->second) return nullptr;
  QWidget* window = found->second();
  if (window) window->show();
  return window;
}

void QtShell::hideModeless(void* window) {
  // The pointer must be a QWidget returned by createModeless.
  if (window) static_cast<QWidget*>(window)->hide();
}

void QtShell::showModeless(void* window) {
  if (window) static_cast<QWidget*>(window)->show();
}

void QtShell::postQuit() {
  // Queued, so the quit takes effect once the event loop runs again, after the caller has
  // returned.
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace vantorix
