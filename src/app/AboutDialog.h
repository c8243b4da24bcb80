// CAboutDlg: the about box (dialog 100), with the toolbar and keyboard guide.
#pragma once

#include <QDialog>

namespace vantorix {
class Shell;
}

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  CAboutDlg(vantorix::Shell& shell, QWidget* parent = nullptr);
};

// One picture of the toolbar strips (":/pictures/toolbar_<look>.png"), by position.
QPixmap toolbarPicture(const QString& look, int index);
