/*
 * Shows the tip-of-the-day dialog, built around a TipReader that the dialog owns. The constructor
 * makes the program directory current so that the relative "tips.txt" is found, and the reader
 * loads the first tip at once. "Next Tip" asks the reader for the next tip and shows its text.
 * "Close" hands the checkbox state to the reader, which stores it, and then accepts. When the
 * dialog is destroyed, the reader's destructor writes the read position back.
 */
#include "app/TipDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ProgramDirectory.h"

namespace {

// The picture comes from the Qt resources. The label has no parent until the frame's layout adopts
// it.
QLabel* bulbPicture() {
  auto* bulb = new QLabel;
  bulb->setPixmap(QPixmap(":/pictures/tip_bulb.png"));
  bulb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  bulb->setContentsMargins(10, 12, 10, 10);
  return bulb;
}

QLabel* heading() {
  auto* label = new QLabel("Did you know...");
  QFont font = label->font();
  font.setBold(true);
  // Scales the label's own font, so a 10-point font becomes 14 points.
  font.setPointSizeF(font.pointSizeF() * 1.4);
  label->setFont(font);
  return label;
}

}  // namespace

CTipDlg::CTipDlg(vantorix::Shell& shell, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Vantorix Tip of the Day");
  // Must come before the reader is made, because its path is relative to the current directory.
  vantorix::enterProgramDirectory();
  reader_ = std::make_unique<vantorix::TipReader>(shell, "tips.txt");

  // The frame: a light grey strip with the bulb, the heading and the tip on white.
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette grey = frame->palette();
  grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
  frame->setPalette(grey);

  auto* page = new QWidget;
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  page->setPalette(white);
  tip_ = new QLabel(QString::fromStdString(reader_->tip()));
  tip_->setTextFormat(Qt::PlainText);  // a tip is text, never markup
  tip_->setWordWrap(true);
  tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  tip_->setMinimumSize(320, 110);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(heading());
  pageLayout->addWidget(tip_, 1);

  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  frameLayout->setSpacing(0);
  frameLayout->addWidget(bulbPicture());
  frameLayout->addWidget(page, 1);

  showAtStartUp_ = new QCheckBox("&Show Tips on StartUp");
  showAtStartUp_->setChecked(reader_->showAtStartUp());
  nextTip_ = new QPushButton("&Next Tip");
  // When the file did not open, the label already shows the missing-file text, and there is
  // nothing to step through.
  nextTip_->setEnabled(reader_->fileOpen());
  auto* closeButton = new QPushButton("&Close");
  closeButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showAtStartUp_);
  buttons->addStretch(1);
  buttons->addWidget(nextTip_);
  buttons->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addLayout(buttons);

  // Each click reads one more tip, wrapping at the end of the file as TipReader does.
  connect(nextTip_, &QPushButton::clicked, this, &CTipDlg::showNextTip);
  // Binds this class's own close(). Escape or the title bar's close button go through QDialog
  // instead and do not store the checkbox.
  connect(closeButton, &QPushButton::clicked, this, &CTipDlg::close);
}

// Destroying reader_ here makes it store the file position in the settings.
CTipDlg::~CTipDlg() = default;

bool CTipDlg::showAtStartUp() const {
  return reader_->showAtStartUp();
}

QString CTipDlg::tipText() const {
  return tip_->text();
}

void CTipDlg::showNextTip() {
  reader_->nextTip();
  tip_->setText(QString::fromStdString(reader_->tip()));
}

// The switch must be set on the reader before storeStartUpChoice writes it; accept() then ends
// exec().
void CTipDlg::close() {
  reader_->setShowAtStartUp(showAtStartUp_->isChecked());
  reader_->storeStartUpChoice();
  accept();
}
