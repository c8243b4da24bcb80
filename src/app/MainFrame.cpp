#include "app/MainFrame.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/AboutDialog.h"
#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/HelpLinks.h"
#include "app/HideSelection.h"
#include "app/LockKeys.h"
#include "app/QtShell.h"
#include "app/TipDialog.h"
#include "app/WindowPlacement.h"
#include "render/ZentorView.h"

using namespace vantorix;

const char* const CMainFrame::kIdlePrompt = "Left click on the screen to move around";

namespace {

constexpr int kSeparator = 0;
constexpr int kButtonSize = 48;
constexpr int kLockRefreshMs = 250;  // indicator refresh; lock keys change rarely

const char kHelpTitle[] = "&Help";                 // string 109
const char kTipItemText[] = "Ti&p of the Day...";  // string 105
const char kPlacementSection[] = "Settings";
const char kPlacementEntry[] = "MainWndPos";

struct MenuItem {
  int command;  // kSeparator for a separator
  const char* text;
  const char* shortcut;  // the accelerator the item shows, or null
};

struct MenuDefinition {
  const char* title;
  int command;  // a top-level item that is a command itself, else 0
  std::vector<MenuItem> items;
};

const std::vector<MenuDefinition>& menuDefinitions() {
  static const std::vector<MenuDefinition> menus = {
      {"&File",
       0,
       {{kCmdNew, "&New", "Ctrl+N"},
        {kCmdSaveScreenshot, "&Save Screenshot", "Ctrl+S"},
        {kCmdCopyImage, "Copy Image to Clipboard", "Ctrl+C"},
        {kSeparator, nullptr, nullptr},
        {kCmdOpenSequences, "Open Sequences", nullptr},
        {kCmdSaveSequences, "Save Sequences", nullptr},
        {kCmdExit, "E&xit", nullptr},
        {kCmdNew, "&New", "Ctrl+N"}}},
      {"&View",
       0,
       {{kCmdViewToolbar, "&Toolbar", nullptr}, {kCmdViewStatusBar, "&Status Bar", nullptr}}},
      {"Options", 0, {{kCmdSettings, "Settings", nullptr}}},
      {"", kCmdEmptyTopLevel, {}},
      {"Create Video Clip", 0, {{kCmdGenerateAvi, "Generate Avi", nullptr}}},
      {"Hide Selection",
       0,
       {{kCmdHideModel1, "Model 1", nullptr},
        {kCmdHideModel2, "Model 2", nullptr},
        {kCmdHideModel3, "Model 3", nullptr},
        {kCmdHideModel4, "Model 4", nullptr},
        {kCmdHideModel5, "Model 5", nullptr},
        {kCmdHideModel6, "Model 6", nullptr},
        {kCmdHideModel7, "Model 7", nullptr},
        {kCmdHideModel8, "Model 8", nullptr},
        {kCmdHideStatic1, "Static Model 1", nullptr},
        {kCmdHideStatic2, "Static model 2", nullptr},
        {kCmdHideTerrain, "Hide Terrain", nullptr},
        {kCmdHidePlanets, "All Planets", nullptr}}},
      {kHelpTitle,
       0,
       {{kCmdAbout, "&About Vantorix...", "F10"}, {kCmdOnLineHelp, "On Line Help", nullptr}}},
      {"Download Some Models", 0, {{kCmdAccessInternet, "Access Internet", nullptr}}},
      {"On-Line Instructions", 0, {{kCmdOpenManual, "Open Manual", nullptr}}},
  };
  return menus;
}

bool isHideItem(int command) {
  switch (command) {
    case kCmdHideModel1:
    case kCmdHideModel2:
    case kCmdHideModel3:
    case kCmdHideModel4:
    case kCmdHideModel5:
    case kCmdHideModel6:
    case kCmdHideModel7:
    case kCmdHideModel8:
    case kCmdHideStatic1:
    case kCmdHideStatic2:
    case kCmdHideTerrain:
    case kCmdHidePlanets:
      return true;
    default:
      return false;
  }
}

struct ToolbarButton {
  int command;  // kSeparator for a separator
  int picture;  // position in the picture strips
  const char* text;
  const char* prompt;  // status-bar prompt while the pointer is on the button, or null
};

// Left to right. The menu items of the same commands share these actions' prompts.
const ToolbarButton kToolbarButtons[] = {
    {kCmdNew, 0, "&New", nullptr},
    {kSeparator, 0, nullptr, nullptr},
    {kCmdControlDeck, 1, "Control Deck", "Click to open the Vantorix Panel"},
    {kCmdKeyframes, 2, "Keyframe Control", "Open Keyframe control"},
    {kCmdRecordCamera, 3, "Record Camera", "Record Camera movements"},
    {kCmdBackgroundColour, 4, "Background Colour", "Click to open the background color selector"},
    {kCmdAbout, 5, "&About Vantorix...", nullptr},
    {kSeparator, 0, nullptr, nullptr},
    {kCmdPlaySequence, 6, "Play Sequence", "Play Sequece"},
    {kCmdStopSequence, 7, "Stop Sequence", "Stop Sequence"},
    {kSeparator, 0, nullptr, nullptr},
    {kCmdInstantCameraRecord, 8, "Instant Manual Camera Record", "Instant Manual camera record"},
};

const char* menuPrompt(int command) {
  return command == kCmdSaveScreenshot ? "Save Bitmap Image" : nullptr;
}

QIcon toolbarIcon(int picture) {
  QIcon icon;
  icon.addPixmap(toolbarPicture("normal", picture), QIcon::Normal);
  icon.addPixmap(toolbarPicture("hot", picture), QIcon::Active);  // under the pointer
  icon.addPixmap(toolbarPicture("disabled", picture), QIcon::Disabled);
  return icon;
}

bool toolbarPicturesPresent() {
  for (const char* look : {"normal", "hot", "disabled"})
    if (toolbarPicture(look, 8).isNull()) return false;
  return true;
}

WindowPlacement currentPlacement(const QWidget& window) {
  WindowPlacement p;
  if (window.isMaximized()) p.flags |= kPlacementRestoreToMaximised;
  p.showCommand = window.isMinimized()   ? kShowMinimised
                  : window.isMaximized() ? kShowMaximised
                                         : kShowNormal;
  QRect normal = window.normalGeometry();
  if (!normal.isValid()) normal = window.geometry();
  p.left = normal.left();
  p.top = normal.top();
  p.right = normal.left() + normal.width();  // exclusive, as the stored rectangle has it
  p.bottom = normal.top() + normal.height();
  return p;
}

}  // namespace

CMainFrame::CMainFrame(QtShell& shell, const CentralWidgetFactory& makeCentral, QWidget* parent)
    : QMainWindow(parent), shell_(shell) {
  // The title shows the program's name only, never a document's.
  setWindowTitle("Vantorix");
  setWindowIcon(QIcon(":/pictures/vantorix.png"));
  setDefaultNormalGeometry();
  setWindowState(Qt::WindowMaximized);
  buildMenus();
  barsCreated_ = buildToolbar();
  buildStatusBar();
  registerFrameCommands();
  if (makeCentral) setCentralWidget(makeCentral(this));
}

CMainFrame::~CMainFrame() {
  if (keepsPlacement_) savePlacement();
}

void CMainFrame::setDefaultNormalGeometry() {
  // What un-maximising shows, and all a desktop without window manager can show.
  QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!display) return;
  QRect available = display->availableGeometry();
  QSize size = available.size() * 3 / 4;
  setGeometry(QRect(available.topLeft() + QPoint((available.width() - size.width()) / 2,
                                                 (available.height() - size.height()) / 2),
                    size));
}

QAction* CMainFrame::makeCommandAction(int command, const QString& text) {
  auto* action = new QAction(text, this);
  action->setData(command);
  action->setEnabled(hasCommandHandler(command));
  connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
  actions_.emplace(command, action);
  return action;
}

void CMainFrame::buildMenus() {
  QMenuBar* bar = menuBar();
  for (const MenuDefinition& menu : menuDefinitions()) {
    if (menu.command != 0) {
      bar->addAction(makeCommandAction(menu.command, menu.title));
      continue;
    }
    QMenu* popup = bar->addMenu(menu.title);
    bool firstNew = true;
    for (const MenuItem& item : menu.items) {
      if (item.command == kSeparator) {
        popup->addSeparator();
        continue;
      }
      QAction* action = makeCommandAction(item.command, item.text);
      if (item.shortcut) {
        action->setShortcut(QKeySequence(item.shortcut));
        // "&New" is listed twice; only the first may answer Ctrl+N, or Qt finds it ambiguous.
        if (item.command == kCmdNew && !firstNew) action->setShortcutContext(Qt::WidgetShortcut);
        if (item.command == kCmdNew) firstNew = false;
      }
      if (const char* prompt = menuPrompt(item.command)) action->setStatusTip(prompt);
      if (isHideItem(item.command) || item.command == kCmdViewToolbar ||
          item.command == kCmdViewStatusBar) {
        action->setCheckable(true);
        action->setChecked(item.command != kCmdViewToolbar && item.command != kCmdViewStatusBar
                               ? item.command == kCmdHideModel1
                               : true);
      }
      popup->addAction(action);
    }
    connect(popup, &QMenu::aboutToShow, this,
            [this] { insertTipItem(menuBar(), tipItem_, createdHelpMenu_); });
  }

  // Ctrl+O opens a scene file although its menu item shows no accelerator.
  QAction* open = makeCommandAction(kCmdOpenSequences, "Open Sequences");
  open->setShortcut(QKeySequence("Ctrl+O"));
  addAction(open);

  tipItem_ = makeCommandAction(kCmdTipOfTheDay, kTipItemText);
  insertTipItem(bar, tipItem_, createdHelpMenu_);
}

void CMainFrame::insertTipItem(QMenuBar* bar, QAction* tipItem, QMenu*& createdHelpMenu) {
  for (QAction* top : bar->actions()) {
    QMenu* popup = top->menu();
    if (!popup || top->text() != kHelpTitle) continue;
    QList<QAction*> items = popup->actions();
    if (!items.isEmpty() && items.first()->text() == kTipItemText) return;
    QAction* first = items.isEmpty() ? nullptr : items.first();
    QAction* separator = popup->insertSeparator(first);
    popup->insertAction(separator, tipItem);
    return;
  }
  if (!createdHelpMenu) {
    createdHelpMenu = new QMenu(kHelpTitle, bar);
    createdHelpMenu->addAction(tipItem);
  }
  bar->addMenu(createdHelpMenu);
}

bool CMainFrame::buildToolbar() {
  toolbar_ = new QToolBar("Toolbar", this);
  toolbar_->setObjectName("toolbar");
  toolbar_->setIconSize(QSize(kButtonSize, kButtonSize));
  addToolBar(Qt::TopToolBarArea, toolbar_);
  bool pictures = toolbarPicturesPresent();
  for (const ToolbarButton& button : kToolbarButtons) {
    if (button.command == kSeparator) {
      toolbar_->addSeparator();
      continue;
    }
    // A command that also has a menu item shares that item's action.
    auto existing = actions_.lower_bound(button.command);
    QAction* action = existing != actions_.end() && existing->first == button.command
                          ? existing->second
                          : makeCommandAction(button.command, button.text);
    if (pictures) action->setIcon(toolbarIcon(button.picture));
    action->setIconVisibleInMenu(false);
    if (button.prompt) action->setStatusTip(button.prompt);
    toolbar_->addAction(action);
  }
  return pictures;
}

void CMainFrame::buildStatusBar() {
  QStatusBar* bar = statusBar();
  // The prompt pane falls back to the idle prompt whenever no other prompt is shown.
  connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& message) {
    if (message.isEmpty()) bar->showMessage(kIdlePrompt);
  });
  bar->showMessage(kIdlePrompt);
  const char* names[3] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    lockLabels_[i] = new QLabel;
    lockLabels_[i]->setObjectName(names[i]);
    lockLabels_[i]->setFrameShape(QFrame::Panel);
    lockLabels_[i]->setFrameShadow(QFrame::Sunken);
    lockLabels_[i]->setAlignment(Qt::AlignCenter);
    lockLabels_[i]->setMinimumWidth(lockLabels_[i]->fontMetrics().horizontalAdvance(" SCRL ") + 6);
    bar->addPermanentWidget(lockLabels_[i]);
  }
  refreshLockIndicators();
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &CMainFrame::refreshLockIndicators);
  timer->start(kLockRefreshMs);
}

void CMainFrame::refreshLockIndicators() {
  LockStates states = currentLockStates();
  const bool on[3] = {states.caps, states.num, states.scroll};
  const char* names[3] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) lockLabels_[i]->setText(on[i] ? names[i] : "");
}

void CMainFrame::registerFrameCommands() {
  setCommandHandler(kCmdExit, [this] { close(); });
  setCommandHandler(kCmdViewToolbar, [this] { toolbar_->setVisible(!toolbar_->isVisible()); });
  setCommandHandler(kCmdViewStatusBar,
                    [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  connect(toolbar_, &QToolBar::visibilityChanged, this, [this](bool visible) {
    for (QAction* action : commandActions(kCmdViewToolbar)) action->setChecked(visible);
  });
  setCommandHandler(kCmdAbout, [this] {
    CAboutDlg about(shell_, this);
    about.exec();
    if (shell_.afterModal) shell_.afterModal();
  });
  setCommandHandler(kCmdTipOfTheDay, [this] {
    CTipDlg tip(shell_, this);
    tip.exec();
    if (shell_.afterModal) shell_.afterModal();
  });
  setCommandHandler(kCmdOnLineHelp, [this] { openWebPage(shell_, WebPage::OnLineHelp); });
  setCommandHandler(kCmdOpenManual, [this] { openWebPage(shell_, WebPage::Manual); });
  setCommandHandler(kCmdAccessInternet, [this] { openWebPage(shell_, WebPage::Models); });
  for (const MenuDefinition& menu : menuDefinitions())
    for (const MenuItem& item : menu.items)
      if (isHideItem(item.command))
        setCommandHandler(item.command,
                          [this, command = item.command] { toggleHideItem(command); });
}

void CMainFrame::toggleHideItem(int command) {
  // Qt has already flipped the check mark of the chosen item; the scene decides it.
  CZentorView* view = activeSceneView();
  bool shown = false;
  if (view) {
    shown = toggleHideSelection(view->scene(), command).shown;
  } else {
    auto items = commandActions(command);
    shown = !items.empty() && !items.front()->isChecked();  // nothing changed: undo the flip
  }
  for (QAction* action : commandActions(command)) action->setChecked(shown);
}

void CMainFrame::setCommandHandler(int command, CommandHandler handler) {
  handlers_[command] = std::move(handler);
  for (QAction* action : commandActions(command)) action->setEnabled(true);
}

bool CMainFrame::hasCommandHandler(int command) const {
  return handlers_.count(command) != 0;
}

void CMainFrame::runCommand(int command) {
  auto found = handlers_.find(command);
  if (found != handlers_.end() && found->second) found->second();
}

std::vector<QAction*> CMainFrame::commandActions(int command) const {
  std::vector<QAction*> found;
  auto range = actions_.equal_range(command);
  for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
  return found;
}

void CMainFrame::showWithStoredPlacement() {
  keepsPlacement_ = true;
  auto stored =
      parseWindowPlacement(shell_.profileString(kPlacementSection, kPlacementEntry, std::string()));
  if (!stored) {
    showMaximized();
    return;
  }
  const StartState start = placementStartState(*stored);
  // The maximised state set at construction made the native window with the maximised hint
  // in the X server's window state, and leaving the state before the window is mapped does
  // not take the hint back: a window manager would map the window maximised. A native window
  // made afresh starts from the state set below.
  if (start != StartState::Maximised && internalWinId()) destroy();
  if (stored->right > stored->left && stored->bottom > stored->top)
    setGeometry(stored->left, stored->top, stored->right - stored->left,
                stored->bottom - stored->top);
  switch (start) {
    case StartState::Maximised:
      showMaximized();
      break;
    case StartState::Minimised:
      showMinimized();
      break;
    case StartState::Normal:
      setWindowState(Qt::WindowNoState);
      showNormal();
      break;
  }
}

void CMainFrame::savePlacement() {
  shell_.writeProfileString(kPlacementSection, kPlacementEntry,
                            formatWindowPlacement(currentPlacement(*this)));
}
