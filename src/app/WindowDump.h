// A plain-text description of the main window (title, state, menus, toolbar, status bar),
// written when VANTORIX_WINDOW_DUMP names a file; the end-to-end tests read it.
#pragma once

#include <QString>

class CMainFrame;

QString describeMainWindow(const CMainFrame& frame);
