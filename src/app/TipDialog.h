// CTipDlg: "Vantorix Tip of the Day" (dialog 103).
#pragma once

#include <QDialog>
#include <memory>

#include "app/TipReader.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CTipDlg : public QDialog {
  Q_OBJECT
 public:
  // Reads the tips file from the program directory at once.
  CTipDlg(vantorix::Shell& shell, QWidget* parent = nullptr);
  ~CTipDlg() override;

  bool showAtStartUp() const;
  QString tipText() const;
  QPushButton* nextTipButton() const { return nextTip_; }

 private:
  void showNextTip();
  void close();

  std::unique_ptr<vantorix::TipReader> reader_;
  QLabel* tip_ = nullptr;
  QCheckBox* showAtStartUp_ = nullptr;
  QPushButton* nextTip_ = nullptr;
};
