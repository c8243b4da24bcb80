// The main frame's menus, accelerators, toolbar, status bar and placement, on Qt's
// offscreen platform with a plain central widget instead of the GL view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <memory>

#include "app/ActiveSceneView.h"
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/QtShell.h"
#include "app/TipDialog.h"

namespace vantorix {
namespace {

// One menu entry as the tests compare it.
struct Item {
  // Zero marks a separator, which itemsOf records with empty text and shortcut.
  int command;  // 0: separator
  QString text;
  QString shortcut;
};

class MainFrameTest : public ::testing::Test {
 protected:
  // One QApplication serves every test in the program; argc and argv are static because
  // QApplication keeps referring to them for as long as it lives. Construction is skipped when
  // another suite already made the instance.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // Clearing the user-scope QSettings store under the program's organisation and application names
  // removes profile values and window placement left by earlier tests, so each frame starts from
  // defaults. The factory hands the frame a plain QWidget where the scene view would go.
  void SetUp() override {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganisation,
              kSettingsApplication)
        .clear();
    frame_ =
        std::make_unique<CMainFrame>(shell_, [](QWidget* parent) { return new QWidget(parent); });
  }

  // Flattens a menu to command number, text and shortcut text in menu order; the command number is
  // read from each action's data.
  static std::vector<Item> itemsOf(const QMenu* menu) {
    std::vector<Item> items;
    for (const QAction* action : menu->actions())
      items.push_back(action->isSeparator() ? Item{0, {}, {}}
                                            : Item{action->data().toInt(), action->text(),
                                                   action->shortcut().toString()});
    return items;
  }

  // Compares the title with its ampersand; returns null when no top-level item has that text.
  QMenu* menuTitled(const QString& title) const {
    for (QAction* top : frame_->menuBar()->actions())
      if (top->text() == title) return top->menu();
    return nullptr;
  }

  // Declared before frame_ so it is destroyed after the frame, which still writes its placement
  // through the shell while it is being destroyed.
  QtShell shell_;
  std::unique_ptr<CMainFrame> frame_;
};

// Lets EXPECT_EQ compare vectors of Item, and PrintTo makes gtest show a differing item as number,
// quoted text and shortcut.
bool operator==(const Item& a, const Item& b) {
  return a.command == b.command && a.text == b.text && a.shortcut == b.shortcut;
}
void PrintTo(const Item& item, std::ostream* out) {
  *out << item.command << " \"" << item.text.toStdString() << "\" " << item.shortcut.toStdString();
}

TEST_F(MainFrameTest, TitleAndMenuBarOrder) {
  EXPECT_EQ(frame_->windowTitle(), "Vantorix");
  EXPECT_TRUE(frame_->windowState() & Qt::WindowMaximized);
  QStringList titles;
  for (QAction* top : frame_->menuBar()->actions()) titles << top->text();
  EXPECT_EQ(titles,
            QStringList({"&File", "&View", "Options", "", "Create Video Clip", "Hide Selection",
                         "&Help", "Download Some Models", "On-Line Instructions"}));
  // The fourth top-level entry has an empty title and no menu; it carries kCmdEmptyTopLevel as its
  // data.
  QAction* empty = frame_->menuBar()->actions().at(3);
  EXPECT_EQ(empty->menu(), nullptr);
  EXPECT_EQ(empty->data().toInt(), kCmdEmptyTopLevel);
}

TEST_F(MainFrameTest, MenuItemsTextsAndAccelerators) {
  struct MenuCase {
    QString title;
    std::vector<Item> items;
  };
  // File holds &New twice, both showing Ctrl+N; a later test checks that only one of the two
  // answers the key across the whole window.
  const MenuCase cases[] = {
      {"&File",
       {{kCmdNew, "&New", "Ctrl+N"},
        {kCmdSaveScreenshot, "&Save Screenshot", "Ctrl+S"},
        {kCmdCopyImage, "Copy Image to Clipboard", "Ctrl+C"},
        {0, {}, {}},
        {kCmdOpenSequences, "Open Sequences", ""},
        {kCmdSaveSequences, "Save Sequences", ""},
        {kCmdExit, "E&xit", ""},
        {kCmdNew, "&New", "Ctrl+N"}}},
      {"&View", {{kCmdViewToolbar, "&Toolbar", ""}, {kCmdViewStatusBar, "&Status Bar", ""}}},
      {"Options", {{kCmdSettings, "Settings", ""}}},
      {"Create Video Clip", {{kCmdGenerateAvi, "Generate Avi", ""}}},
      {"Hide Selection",
       {{kCmdHideModel1, "Model 1", ""},
        {kCmdHideModel2, "Model 2", ""},
        {kCmdHideModel3, "Model 3", ""},
        {kCmdHideModel4, "Model 4", ""},
        {kCmdHideModel5, "Model 5", ""},
        {kCmdHideModel6, "Model 6", ""},
        {kCmdHideModel7, "Model 7", ""},
        {kCmdHideModel8, "Model 8", ""},
        {kCmdHideStatic1, "Static Model 1", ""},
        {kCmdHideStatic2, "Static model 2", ""},
        {kCmdHideTerrain, "Hide Terrain", ""},
        {kCmdHidePlanets, "All Planets", ""}}},
      {"&Help",
       {{kCmdTipOfTheDay, "Ti&p of the Day...", ""},
        {0, {}, {}},
        {kCmdAbout, "&About Vantorix...", "F10"},
        {kCmdOnLineHelp, "On Line Help", ""}}},
      {"Download Some Models", {{kCmdAccessInternet, "Access Internet", ""}}},
      {"On-Line Instructions", {{kCmdOpenManual, "Open Manual", ""}}},
  };
  for (const MenuCase& c : cases) {
    QMenu* menu = menuTitled(c.title);
    ASSERT_NE(menu, nullptr) << c.title.toStdString();
    EXPECT_EQ(itemsOf(menu), c.items) << c.title.toStdString();
  }
}

TEST_F(MainFrameTest, CheckMarksAtStart) {
  for (const Item& item : itemsOf(menuTitled("Hide Selection"))) {
    // The first action of each Hide Selection command must be checkable, and only Model 1 starts
    // checked.
    QAction* action = frame_->commandActions(item.command).front();
    EXPECT_TRUE(action->isCheckable());
    EXPECT_EQ(action->isChecked(), item.command == kCmdHideModel1) << item.command;
  }
}

TEST_F(MainFrameTest, OpenSequencesAnswersCtrlOWithoutShowingIt) {
  bool foundAccelerator = false;
  // Ctrl+O appears on no File menu item; the action holding it is added to the window itself, so
  // the key works without a visible item.
  for (QAction* action : frame_->commandActions(kCmdOpenSequences))
    if (action->shortcut() == QKeySequence("Ctrl+O")) {
      foundAccelerator = true;
      EXPECT_TRUE(frame_->actions().contains(action));  // on the window, not in a menu
    }
  EXPECT_TRUE(foundAccelerator);
}

TEST_F(MainFrameTest, OnlyOneNewItemTakesCtrlNForTheWholeWindow) {
  int windowWide = 0;
  for (QAction* action : frame_->commandActions(kCmdNew))
    if (action->shortcut() == QKeySequence("Ctrl+N") &&
        action->shortcutContext() == Qt::WindowShortcut)
      ++windowWide;
  EXPECT_EQ(windowWide, 1);
}

TEST_F(MainFrameTest, ToolbarButtonsInOrderWithTheirPrompts) {
  auto* toolbar = frame_->findChild<QToolBar*>("toolbar");
  ASSERT_NE(toolbar, nullptr);
  // Every button needs a 48-by-48 icon that still yields a pixmap in the disabled and active
  // modes.
  EXPECT_EQ(toolbar->iconSize(), QSize(48, 48));
  std::vector<int> commands;
  for (QAction* action : toolbar->actions()) {
    commands.push_back(action->isSeparator() ? 0 : action->data().toInt());
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
      EXPECT_FALSE(action->icon().pixmap(48, 48, QIcon::Disabled).isNull());
      EXPECT_FALSE(action->icon().pixmap(48, 48, QIcon::Active).isNull());
    }
  }
  // Zeros mark separators in the button order.
  EXPECT_EQ(commands,
            (std::vector<int>{kCmdNew, 0, kCmdControlDeck, kCmdKeyframes, kCmdRecordCamera,
                              kCmdBackgroundColour, kCmdAbout, 0, kCmdPlaySequence,
                              kCmdStopSequence, 0, kCmdInstantCameraRecord}));
  // Status tips compared letter for letter; kCmdSaveScreenshot has no toolbar button and is
  // checked through its menu action.
  const std::pair<int, const char*> prompts[] = {
      {kCmdControlDeck, "Click to open the Vantorix Panel"},
      {kCmdBackgroundColour, "Click to open the background color selector"},
      {kCmdKeyframes, "Open Keyframe control"},
      {kCmdRecordCamera, "Record Camera movements"},
      {kCmdPlaySequence, "Play Sequece"},
      {kCmdStopSequence, "Stop Sequence"},
      {kCmdInstantCameraRecord, "Instant Manual camera record"},
      {kCmdSaveScreenshot, "Save Bitmap Image"},
  };
  for (auto [command, prompt] : prompts)
    EXPECT_EQ(frame_->commandActions(command).front()->statusTip(), prompt) << command;
}

TEST_F(MainFrameTest, StatusBarShowsTheIdlePromptAndThreeIndicators) {
  // Clearing a temporary message brings back kIdlePrompt rather than leaving the bar empty.
  EXPECT_EQ(frame_->statusBar()->currentMessage(), CMainFrame::kIdlePrompt);
  frame_->statusBar()->showMessage("Open Keyframe control");
  frame_->statusBar()->clearMessage();
  EXPECT_EQ(frame_->statusBar()->currentMessage(), CMainFrame::kIdlePrompt);
  // The three key indicators are found by object name.
  for (const char* name : {"CAP", "NUM", "SCRL"})
    EXPECT_NE(frame_->findChild<QLabel*>(name), nullptr) << name;
}

TEST_F(MainFrameTest, ShellNotesShowInTheStatusBarOfItsFrame) {
  // While shell_.owner is unset the message is dropped; once owner points at the frame, it lands
  // in that frame's status bar.
  shell_.showStatus("without a frame: nowhere");
  EXPECT_EQ(frame_->statusBar()->currentMessage(), CMainFrame::kIdlePrompt);
  shell_.owner = frame_.get();
  shell_.showStatus("The flight recording is full");
  EXPECT_EQ(frame_->statusBar()->currentMessage(), "The flight recording is full");
}

TEST_F(MainFrameTest, CommandsRouteThroughOneTable) {
  QAction* deck = frame_->commandActions(kCmdControlDeck).front();
  // An action whose command has no handler is disabled, and running that command or an unknown
  // number such as 12345 does nothing.
  EXPECT_FALSE(deck->isEnabled());      // nobody handles it yet
  frame_->runCommand(kCmdControlDeck);  // does nothing
  frame_->runCommand(12345);

  int calls = 0;
  frame_->setCommandHandler(kCmdControlDeck, [&calls] { ++calls; });
  EXPECT_TRUE(deck->isEnabled());
  // Triggering the action and calling runCommand reach the same handler, so calls ends at 2.
  deck->trigger();
  frame_->runCommand(kCmdControlDeck);
  EXPECT_EQ(calls, 2);

  // A handler set later replaces the framework's: both "&New" items and the button reach it.
  int news = 0;
  frame_->setCommandHandler(kCmdNew, [&news] { ++news; });
  for (QAction* action : frame_->commandActions(kCmdNew)) action->trigger();
  EXPECT_EQ(news, 2);  // two menu items; the toolbar button shares the first one's action
}

TEST_F(MainFrameTest, HideItemsChangeNothingWithoutASceneView) {
  QAction* model1 = frame_->commandActions(kCmdHideModel1).front();
  // With no active scene view nothing is toggled and each check mark ends as it started: Model 1
  // checked, All Planets unchecked.
  model1->trigger();
  EXPECT_TRUE(model1->isChecked());
  QAction* planets = frame_->commandActions(kCmdHidePlanets).front();
  planets->trigger();
  EXPECT_FALSE(planets->isChecked());
  EXPECT_EQ(activeSceneView(), nullptr);
}

TEST_F(MainFrameTest, ViewMenuHidesAndShowsTheBars) {
  // The frame is shown first because isVisible is false for any widget whose window is hidden.
  frame_->show();
  auto* toolbar = frame_->findChild<QToolBar*>("toolbar");
  QAction* item = frame_->commandActions(kCmdViewToolbar).front();
  item->trigger();
  EXPECT_FALSE(toolbar->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(toolbar->isVisible());
  EXPECT_TRUE(item->isChecked());
  frame_->commandActions(kCmdViewStatusBar).front()->trigger();
  EXPECT_FALSE(frame_->statusBar()->isVisible());
}

TEST_F(MainFrameTest, HelpInsertionPutsTheTipFirstOnceOrMakesAHelpMenu) {
  QMenuBar bar;
  QAction tip("Ti&p of the Day...");
  QMenu* created = nullptr;

  // No "&Help": a menu with only the tip item, made once and reused.
  bar.addMenu("&File");
  // With no &Help menu the call creates one and hands it back through created; the second call
  // finds created set and reuses that menu.
  CMainFrame::insertTipItem(&bar, &tip, created);
  ASSERT_NE(created, nullptr);
  QMenu* first = created;
  CMainFrame::insertTipItem(&bar, &tip, created);
  EXPECT_EQ(created, first);
  EXPECT_EQ(created->actions(), QList<QAction*>{&tip});

  // An existing "&Help" gets the item and a separator in front, and only once.
  QMenuBar withHelp;
  QMenu* help = withHelp.addMenu("&Help");
  QAction* about = help->addAction("&About Vantorix...");
  QMenu* unused = nullptr;
  // Three calls, yet the tip and its separator go in only once, in front of About; created stays
  // null because a Help menu already existed.
  for (int i = 0; i < 3; ++i) CMainFrame::insertTipItem(&withHelp, &tip, unused);
  EXPECT_EQ(unused, nullptr);
  ASSERT_EQ(help->actions().size(), 3);
  EXPECT_EQ(help->actions()[0], &tip);
  EXPECT_TRUE(help->actions()[1]->isSeparator());
  EXPECT_EQ(help->actions()[2], about);
}

TEST_F(MainFrameTest, StoredPlacementIsRestoredAndWrittenBack) {
  // The last four fields are left, top, right and bottom: 740-100 and 560-80 give the expected 640
  // by 480 window at 100,80.
  shell_.writeProfileString("Settings", "MainWndPos", "0,1,-1,-1,-1,-1,100,80,740,560");
  frame_->showWithStoredPlacement();
  EXPECT_FALSE(frame_->isMaximized());
  EXPECT_EQ(frame_->geometry(), QRect(100, 80, 640, 480));
  frame_->setGeometry(120, 90, 500, 400);
  frame_.reset();
  // Written when the frame is destroyed: 120+500=620 and 90+400=490 give the right and bottom
  // fields.
  EXPECT_EQ(shell_.profileString("Settings", "MainWndPos", ""), "0,1,-1,-1,-1,-1,120,90,620,490");
}

TEST_F(MainFrameTest, MalformedPlacementLeavesTheWindowMaximised) {
  // Empty text, too few fields, eleven fields and non-numbers are each rejected and the frame
  // stays maximised.
  for (const char* text : {"", "1,2,3", "0,1,-1,-1,-1,-1,100,80,740,560,9", "garbage"}) {
    // Calling SetUp again clears the settings and builds a new frame, so each text is tried from a
    // clean start.
    SetUp();
    shell_.writeProfileString("Settings", "MainWndPos", text);
    frame_->showWithStoredPlacement();
    EXPECT_TRUE(frame_->isMaximized()) << text;
    frame_.reset();
    auto written = shell_.profileString("Settings", "MainWndPos", "");
    EXPECT_EQ(written.substr(0, 4), "2,3,") << text;  // maximised, restore to maximised
  }
}

TEST_F(MainFrameTest, ProfileValuesRoundTripThroughQSettings) {
  // Profile values go through QSettings by section and key and read back unchanged.
  shell_.writeProfileInt("Tip", "FilePos", 1234);
  shell_.writeProfileString("Tip", "TimeStamp", "Sat Dec 13 00:41:07 2025");
  EXPECT_EQ(shell_.profileInt("Tip", "FilePos", -1), 1234);
  EXPECT_EQ(shell_.profileString("Tip", "TimeStamp", ""), "Sat Dec 13 00:41:07 2025");
  EXPECT_EQ(shell_.profileInt("Tip", "Absent", 7), 7);
  // A stored value that does not parse as a number reads as the default.
  EXPECT_EQ(shell_.profileInt("Tip", "TimeStamp", 7), 7);  // not a number
  EXPECT_EQ(shell_.profileString("Nowhere", "Nothing", "fallback"), "fallback");
}

TEST_F(MainFrameTest, ShellWithoutDeckOrDialogFactoriesDoesNothing) {
  // With no deck, controlDeckOpen is false and showing or hiding it does nothing; createModeless
  // returns null until a factory is registered for that window kind.
  EXPECT_FALSE(shell_.controlDeckOpen());
  shell_.hideControlDeck();
  shell_.showControlDeck();
  EXPECT_EQ(shell_.createModeless(ModelessWindow::KeyframesDialog), nullptr);
  shell_.registerModeless(ModelessWindow::KeyframesDialog, [] { return new QWidget; });
  void* made = shell_.createModeless(ModelessWindow::KeyframesDialog);
  ASSERT_NE(made, nullptr);
  // hideModeless hides the widget but leaves it to the caller, hence the delete.
  shell_.hideModeless(made);
  EXPECT_FALSE(static_cast<QWidget*>(made)->isVisible());
  delete static_cast<QWidget*>(made);
  shell_.recordKey('W', true);
  EXPECT_TRUE(shell_.keyDown('W'));
  // A key code never recorded reads as up.
  EXPECT_FALSE(shell_.keyDown(999));
}

// A frame of the software renderer can outlast a quick tap: the tap is seen by the next
// frame, once; a held key stays down until it is released.
TEST_F(MainFrameTest, AKeyTappedBetweenFramesIsSeenByTheNextFrameOnly) {
  // Pressed and released before any read: the tap still reads as down, and keysRead then clears
  // it.
  shell_.recordKey(keys::kSpace, true);
  shell_.recordKey(keys::kSpace, false);
  EXPECT_TRUE(shell_.keyDown(keys::kSpace));
  shell_.keysRead();
  EXPECT_FALSE(shell_.keyDown(keys::kSpace));
  // A key still held survives keysRead and reads up only once it is released.
  shell_.recordKey('W', true);
  shell_.keysRead();
  EXPECT_TRUE(shell_.keyDown('W'));
  shell_.recordKey('W', false);
  EXPECT_FALSE(shell_.keyDown('W'));
}

TEST_F(MainFrameTest, TipDialogWithoutTipsFileDisablesNextTip) {
  // The test program's folder holds no tips.txt.
  CTipDlg tip(shell_);
  EXPECT_EQ(tip.windowTitle(), "Vantorix Tip of the Day");
  EXPECT_EQ(tip.tipText(), "Tips file does not exist in the prescribed directory");
  EXPECT_FALSE(tip.nextTipButton()->isEnabled());
  EXPECT_TRUE(tip.showAtStartUp());
}

}  // namespace
}  // namespace vantorix
