// Command numbers of the menus, the toolbar and the accelerators.
//
// The numbers are the ones the original resources used; the frame routes each to the handler
// registered for it (CMainFrame::setCommandHandler), and a command nobody handles does nothing.
#pragma once

namespace vantorix {

enum Command : int {
  // File
  kCmdNew = 57600,
  kCmdOpenSequences = 57601,
  kCmdSaveScreenshot = 57603,
  kCmdCopyImage = 32775,
  kCmdSaveSequences = 32784,
  kCmdExit = 57665,
  // View
  kCmdViewToolbar = 59392,
  kCmdViewStatusBar = 59393,
  // Options, video, the empty top-level item
  kCmdSettings = 32780,
  kCmdGenerateAvi = 32771,
  kCmdEmptyTopLevel = 32783,
  // Hide Selection
  kCmdHideModel1 = 32794,
  kCmdHideModel2 = 32795,
  kCmdHideModel3 = 32800,
  kCmdHideModel4 = 32801,
  kCmdHideModel5 = 32803,
  kCmdHideModel6 = 32804,
  kCmdHideModel7 = 32805,
  kCmdHideModel8 = 32806,
  kCmdHideStatic1 = 32796,
  kCmdHideStatic2 = 32802,
  kCmdHideTerrain = 32798,
  kCmdHidePlanets = 32797,
  // Help and web pages
  kCmdAbout = 57664,
  kCmdTipOfTheDay = 104,
  kCmdOnLineHelp = 32812,
  kCmdAccessInternet = 32807,
  kCmdOpenManual = 32813,
  // Toolbar only
  kCmdControlDeck = 32772,
  kCmdBackgroundColour = 32773,
  kCmdKeyframes = 32785,
  kCmdRecordCamera = 32791,
  kCmdPlaySequence = 32792,
  kCmdStopSequence = 32793,
  kCmdInstantCameraRecord = 32811,
};

}  // namespace vantorix
