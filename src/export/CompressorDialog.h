// CompressorDialog: the "Video Compression" dialog that offers the encoders of this FFmpeg
// build when a video file is opened, and QtCompressorChooser, which runs it for AviWriter.
#pragma once

#include <QDialog>
#include <vector>

#include "export/Compressors.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace vantorix {

class CompressorDialog : public QDialog {
  Q_OBJECT

 public:
  CompressorDialog(std::vector<CompressorInfo> available, const CompressorChoice& suggested,
                   QWidget* parent = nullptr);

  CompressorChoice choice() const;

  // The widgets, for tests.
  QComboBox* compressorBox() const { return compressorBox_; }
  QSlider* qualitySlider() const { return qualitySlider_; }
  QSpinBox* keyFrameSpin() const { return keyFrameSpin_; }
  QCheckBox* dataRateCheck() const { return dataRateCheck_; }
  QSpinBox* dataRateSpin() const { return dataRateSpin_; }

 private:
  void showCompressor(int index);

  std::vector<CompressorInfo> available_;
  QComboBox* compressorBox_ = nullptr;
  QLabel* descriptionLabel_ = nullptr;
  QLabel* qualityLabel_ = nullptr;
  QSlider* qualitySlider_ = nullptr;
  QSpinBox* qualitySpin_ = nullptr;
  QLabel* keyFrameLabel_ = nullptr;
  QSpinBox* keyFrameSpin_ = nullptr;
  QCheckBox* dataRateCheck_ = nullptr;
  QSpinBox* dataRateSpin_ = nullptr;
};

class QtCompressorChooser : public CompressorChooser {
 public:
  explicit QtCompressorChooser(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<CompressorChoice> choose(const std::vector<CompressorInfo>& available,
                                         const CompressorChoice& suggested) override;

 private:
  QWidget* parent_;
};

}  // namespace vantorix
