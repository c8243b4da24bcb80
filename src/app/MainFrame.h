// CMainFrame: the main window with its menu bar, toolbar and status bar.
//
// Every menu item, toolbar button and accelerator carries a command number (Commands.h) and
// goes through one routing table: runCommand looks up the handler registered for the number
// and calls it; a command without a handler does nothing and its items are shown disabled,
// as the original framework did.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QMenu;
class QToolBar;

namespace vantorix {
class QtShell;
}

// Makes the frame's central widget (the scene view in the program, a plain widget in tests).
using CentralWidgetFactory = std::function<QWidget*(QWidget* parent)>;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  using CommandHandler = std::function<void()>;

  CMainFrame(vantorix::QtShell& shell, const CentralWidgetFactory& makeCentral,
             QWidget* parent = nullptr);
  ~CMainFrame() override;

  // False when the toolbar pictures could not be loaded; the program then does not start.
  bool barsCreated() const { return barsCreated_; }

  void setCommandHandler(int command, CommandHandler handler);
  void runCommand(int command);
  bool hasCommandHandler(int command) const;
  // The items of a command: menu entries, toolbar button, accelerator.
  std::vector<QAction*> commandActions(int command) const;

  // Restores "Settings"/"MainWndPos" and shows the window; from then on the placement is
  // written back when the frame is destroyed.
  void showWithStoredPlacement();

  // The tip item first in "&Help", or a "&Help" menu with only the tip item.
  static void insertTipItem(QMenuBar* bar, QAction* tipItem, QMenu*& createdHelpMenu);

  static const char* const kIdlePrompt;

 private:
  void setDefaultNormalGeometry();
  QAction* makeCommandAction(int command, const QString& text);
  void buildMenus();
  bool buildToolbar();
  void buildStatusBar();
  void registerFrameCommands();
  void toggleHideItem(int command);
  void refreshLockIndicators();
  void savePlacement();

  vantorix::QtShell& shell_;
  std::map<int, CommandHandler> handlers_;
  std::multimap<int, QAction*> actions_;
  QToolBar* toolbar_ = nullptr;
  QAction* tipItem_ = nullptr;
  QMenu* createdHelpMenu_ = nullptr;
  QLabel* lockLabels_[3] = {};
  bool barsCreated_ = false;
  bool keepsPlacement_ = false;
};
