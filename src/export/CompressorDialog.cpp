/*
 * Builds the compression dialog from a given list of encoders and a suggested choice, and reads
 * the user's settings back out. The constructor preselects the clamped suggestion. showCompressor
 * greys out the settings the selected encoder does not use, and runs again whenever the selection
 * changes. choice() turns the widgets' state into a CompressorChoice. QtCompressorChooser runs the
 * dialog modally and returns that choice only when it is accepted.
 */
#include "export/CompressorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantorix {

CompressorDialog::CompressorDialog(std::vector<CompressorInfo> available,
                                   const CompressorChoice& suggested, QWidget* parent)
    : QDialog(parent), available_(std::move(available)) {
  setWindowTitle(tr("Video Compression"));

  // Items are added in available_'s order, so a combo index is also an index into available_.
  compressorBox_ = new QComboBox(this);
  for (const CompressorInfo& info : available_)
    compressorBox_->addItem(QString::fromStdString(info.title));
  descriptionLabel_ = new QLabel(this);
  descriptionLabel_->setWordWrap(true);

  qualityLabel_ = new QLabel(tr("Compression &Quality:"), this);
  qualitySlider_ = new QSlider(Qt::Horizontal, this);
  qualitySlider_->setRange(0, kMaxQuality);
  qualitySpin_ = new QSpinBox(this);
  qualitySpin_->setRange(0, kMaxQuality);
  qualityLabel_->setBuddy(qualitySlider_);
  // Slider and spin box are linked both ways. The loop stops because Qt emits valueChanged only on
  // a real change, so setting the slider below also sets the spin box.
  connect(qualitySlider_, &QSlider::valueChanged, qualitySpin_, &QSpinBox::setValue);
  connect(qualitySpin_, qOverload<int>(&QSpinBox::valueChanged), qualitySlider_,
          &QSlider::setValue);

  keyFrameLabel_ = new QLabel(tr("&Key Frame Every"), this);
  keyFrameSpin_ = new QSpinBox(this);
  keyFrameSpin_->setRange(1, kMaxKeyFrameEvery);
  keyFrameSpin_->setSuffix(tr(" frames"));
  keyFrameLabel_->setBuddy(keyFrameSpin_);

  dataRateCheck_ = new QCheckBox(tr("&Data Rate"), this);
  dataRateSpin_ = new QSpinBox(this);
  dataRateSpin_->setRange(1, kMaxDataRateKBps);
  dataRateSpin_->setSuffix(tr(" KB/sec"));
  // The check box alone enables the rate box here; showCompressor also requires an encoder that
  // uses a data rate.
  connect(dataRateCheck_, &QCheckBox::toggled, dataRateSpin_, &QWidget::setEnabled);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("&Compressor:"), this), 0, 0);
  grid->addWidget(compressorBox_, 0, 1, 1, 2);
  grid->addWidget(descriptionLabel_, 1, 1, 1, 2);
  grid->addWidget(qualityLabel_, 2, 0);
  grid->addWidget(qualitySlider_, 2, 1);
  grid->addWidget(qualitySpin_, 2, 2);
  grid->addWidget(keyFrameLabel_, 3, 0);
  grid->addWidget(keyFrameSpin_, 3, 1, 1, 2);
  grid->addWidget(dataRateCheck_, 4, 0);
  grid->addWidget(dataRateSpin_, 4, 1, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // With no encoders, OK stays disabled, so the dialog can only be cancelled.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!available_.empty());

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  // A stored data rate of 0 leaves the box unchecked and shows 1000, ready for when it is checked.
  const CompressorChoice start = clampedChoice(suggested);
  qualitySlider_->setValue(start.quality);
  keyFrameSpin_->setValue(start.keyFrameEvery);
  dataRateCheck_->setChecked(start.dataRateKBps > 0);
  dataRateSpin_->setValue(start.dataRateKBps > 0 ? start.dataRateKBps : 1000);
  dataRateSpin_->setEnabled(start.dataRateKBps > 0);

  // Connected before the index is set. Adding the first item already made index 0 current, so
  // setting 0 again emits nothing; that is why showCompressor is also called directly.
  connect(compressorBox_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CompressorDialog::showCompressor);
  // The suggested codec may be an encoder name or a codec name such as "h264"; an unknown one
  // falls back to the first entry.
  const CompressorInfo* chosen = findCompressor(available_, start.codec);
  const int index = chosen ? static_cast<int>(chosen - available_.data()) : 0;
  compressorBox_->setCurrentIndex(available_.empty() ? -1 : index);
  showCompressor(compressorBox_->currentIndex());
}

// Settings a codec ignores are greyed out rather than hidden, so the dialog keeps its shape.
void CompressorDialog::showCompressor(int index) {
  const bool valid = index >= 0 && index < static_cast<int>(available_.size());
  // A default CompressorInfo has every uses flag false and an empty description, so an invalid
  // index disables all settings.
  const CompressorInfo none;
  const CompressorInfo& info = valid ? available_[index] : none;
  descriptionLabel_->setText(QString::fromStdString(info.description));
  for (QWidget* w : {static_cast<QWidget*>(qualityLabel_), static_cast<QWidget*>(qualitySlider_),
                     static_cast<QWidget*>(qualitySpin_)})
    w->setEnabled(info.usesQuality);
  keyFrameLabel_->setEnabled(info.usesKeyFrames);
  keyFrameSpin_->setEnabled(info.usesKeyFrames);
  dataRateCheck_->setEnabled(info.usesDataRate);
  dataRateSpin_->setEnabled(info.usesDataRate && dataRateCheck_->isChecked());
}

CompressorChoice CompressorDialog::choice() const {
  CompressorChoice result;
  const int index = compressorBox_->currentIndex();
  // Without a valid selection, codec keeps CompressorChoice's default "rawvideo".
  if (index >= 0 && index < static_cast<int>(available_.size()))
    result.codec = available_[index].name;
  // Settings greyed out for this encoder are still returned with their current values.
  result.quality = qualitySlider_->value();
  result.keyFrameEvery = keyFrameSpin_->value();
  result.dataRateKBps = dataRateCheck_->isChecked() ? dataRateSpin_->value() : 0;
  return result;
}

std::optional<CompressorChoice> QtCompressorChooser::choose(
    const std::vector<CompressorInfo>& available, const CompressorChoice& suggested) {
  CompressorDialog dialog(available, suggested, parent_);
  // Cancel, closing the window or any result other than Accepted gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace vantorix
