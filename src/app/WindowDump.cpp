/*
 * Writes a plain-text snapshot of a CMainFrame, one line per item: the title, the window state,
 * the geometry, each menu with its items, the toolbar named "toolbar" with its buttons, the status
 * message, and the CAP, NUM and SCRL indicator labels. describeAction gives menu items, top-level
 * actions and toolbar buttons the same line format. Everything is collected through a QTextStream
 * into one QString, which the caller writes out.
 */
#include "app/WindowDump.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextStream>
#include <QToolBar>

#include "app/MainFrame.h"

namespace {

void describeAction(QTextStream& out, const QAction* action, const char* indent) {
  if (action->isSeparator()) {
    out << indent << "separator\n";
    return;
  }
  // The id is the action's data read as an int, and data that is not a number prints 0. A line
  // looks like `  <id> "&Save" Ctrl+S enabled`.
  out << indent << action->data().toInt() << " \"" << action->text() << "\"";
  if (!action->shortcut().isEmpty()) out << " " << action->shortcut().toString();
  if (action->isCheckable()) out << (action->isChecked() ? " checked" : " unchecked");
  out << (action->isEnabled() ? " enabled" : " disabled") << "\n";
}

QString windowState(const QWidget& window) {
  // Minimised is tested first, because a minimised window can still be flagged as maximised.
  if (window.isMinimized()) return "minimised";
  return window.isMaximized() ? "maximised" : "normal";
}

}  // namespace

QString describeMainWindow(const CMainFrame& frame) {
  QString text;
  QTextStream out(&text);
  QRect geometry = frame.geometry();
  out << "title \"" << frame.windowTitle() << "\"\n";
  out << "state " << windowState(frame) << "\n";
  out << "geometry " << geometry.x() << "," << geometry.y() << "," << geometry.width() << ","
      << geometry.height() << "\n";
  for (const QAction* top : frame.menuBar()->actions()) {
    // A menu bar action without a menu gets a single "top" line.
    if (!top->menu()) {
      out << "top ";
      describeAction(out, top, "");
      continue;
    }
    out << "menu \"" << top->text() << "\"\n";
    for (const QAction* item : top->menu()->actions()) describeAction(out, item, "  ");
  }
  // A frame without a toolbar object of that name simply gets no toolbar section.
  if (auto* toolbar = frame.findChild<QToolBar*>("toolbar")) {
    out << "toolbar " << toolbar->iconSize().width() << "x" << toolbar->iconSize().height() << "\n";
    for (const QAction* button : toolbar->actions()) describeAction(out, button, "  ");
  }
  out << "status \"" << frame.statusBar()->currentMessage() << "\"\n";
  // Indicators are found by object name, and any that are missing are skipped.
  for (const char* name : {"CAP", "NUM", "SCRL"})
    if (auto* label = frame.findChild<QLabel*>(name))
      out << "indicator " << name << " \"" << label->text() << "\"\n";
  return text;
}
