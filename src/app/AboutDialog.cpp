/*
 * Builds the "About Vantorix" dialog from three groups: a version box with the program icon, a
 * controls guide that pairs toolbar pictures with explanations, and a keyboard guide. Toolbar
 * pictures are cut as 48 px squares out of a strip picture in the resources. Continuation lines of
 * the controls guide get no picture, so they read as part of the line above. A website button
 * opens the project's web page through the shell, and OK closes the dialog.
 */
#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/HelpLinks.h"

namespace {

constexpr int kPictureSize = 48;
constexpr int kNoPicture = -1;

// Positions in the toolbar strips.
enum Picture { kNew, kDeck, kKeyframes, kRecordCamera, kPalette, kAbout, kPlay, kStop, kInstant };

struct GuideLine {
  int picture;  // the button the line explains; kNoPicture for a continued explanation
  const char* text;
};

const GuideLine kControlsGuide[] = {
    {kNew, "Resets and creates a new project"},
    {kDeck, "Opens the control deck for all the models and backgrounds"},
    {kNoPicture, "Includes planets and lighting settings"},
    {kKeyframes, "Keyframe control desk"},
    {kNoPicture, "From here you can create a sequence using keyframes"},
    {kRecordCamera, "Camera recording deck. Open and use controls to"},
    {kNoPicture, "Rotate, and  zoom in and out And Manual edit"},
    {kPalette, "Opens background color pallette"},
    {kPlay, "Plays all sequences"},
    {kStop, "Stops all sequences"},
    {kInstant, "Record Camera Sequence"},
};

const char* const kKeyboardGuide[] = {
    "\"W\" Or \"Up arrow\" key to Move fowards     ",
    "\"S\" Or \"Down Arrow\" Key to Move Backwards",
    "\"A\"  Straffe Left    \"D\"  Straffe Right",
    "\"Z\" Rotate Yaw left",
    "\"X\" Rotate Yaw right",
    "\"Q\" To stop all movement",
    "\"C\" Stop Yaw rotation",
    "\"F\" Fire Bullets",
};

QLabel* plainLabel(const QString& text) {
  auto* label = new QLabel(text);
  // Plain text keeps the quotes and spacing of the guide lines from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QGroupBox* versionGroup() {
  auto* group = new QGroupBox("Vantorix Version 2.14");
  auto* icon = new QLabel;
  icon->setPixmap(QPixmap(":/pictures/vantorix.png"));
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(icon);
  layout->addStretch(1);
  return group;
}

QGroupBox* controlsGroup() {
  auto* group = new QGroupBox("Controls");
  auto* grid = new QGridLayout(group);
  grid->setVerticalSpacing(2);
  grid->setColumnMinimumWidth(0, kPictureSize);
  int row = 0;
  for (const GuideLine& line : kControlsGuide) {
    // Rows without a picture leave column 0 empty, and the column's minimum width keeps the texts
    // aligned.
    if (line.picture != kNoPicture) {
      auto* picture = new QLabel;
      picture->setPixmap(toolbarPicture("normal", line.picture));
      grid->addWidget(picture, row, 0, Qt::AlignCenter);
    }
    grid->addWidget(plainLabel(line.text), row, 1);
    ++row;
  }
  return group;
}

QGroupBox* keyboardGroup() {
  auto* group = new QGroupBox("Keyboard Controls");
  auto* layout = new QVBoxLayout(group);
  for (const char* line : kKeyboardGuide) layout->addWidget(plainLabel(line));
  layout->addStretch(1);
  return group;
}

}  // namespace

QPixmap toolbarPicture(const QString& look, int index) {
  QPixmap strip(":/pictures/toolbar_" + look + ".png");
  // A missing strip or a cell past its right edge gives an empty picture. Example: a 432 px strip
  // holds nine cells; index 8 needs 432 px and fits, index 9 needs 480 and is refused.
  if (strip.isNull() || (index + 1) * kPictureSize > strip.width()) return {};
  return strip.copy(index * kPictureSize, 0, kPictureSize, kPictureSize);
}

CAboutDlg::CAboutDlg(vantorix::Shell& shell, QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Vantorix");

  auto* website = new QPushButton("Visit Our Website");
  connect(website, &QPushButton::clicked, this,
          [&shell] { vantorix::openWebPage(shell, vantorix::WebPage::Website); });
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* side = new QVBoxLayout;
  side->addWidget(versionGroup());
  // The keyboard guide takes the spare height, keeping the buttons at the bottom of the side
  // column.
  side->addWidget(keyboardGroup(), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(website);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  side->addLayout(buttons);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(controlsGroup(), 1);
  layout->addLayout(side);
}
