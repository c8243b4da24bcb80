// ExportProgressDialog: the modal window shown while a video's frames are written: frame n of
// N, elapsed and remaining time, a small picture of the last frame, and "Cancel".
//
// The export draws the frames itself and calls showFrame after each; the dialog only shows
// and remembers whether the user asked to stop. "Cancel", Escape and the close box all ask to
// stop after the frame being written.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantorix {

class ExportProgressDialog : public QDialog {
 public:
  ExportProgressDialog(int frames, int width, int height, QWidget* parent = nullptr);

  // After frame `written` (1..frames) of the video: the counts and times, and the frame's
  // picture (bottom-up BGR rows of the video's size) unless `preview` is false. The picture
  // is redrawn at most ten times a second, and for the last frame.
  void showFrame(int written, const std::vector<uint8_t>& bgr, bool preview);
  bool cancelRequested() const { return cancelRequested_; }

  // The widgets, for tests.
  QLabel* frameLabel() const { return frameLabel_; }
  QLabel* timeLabel() const { return timeLabel_; }
  QLabel* previewLabel() const { return previewLabel_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 protected:
  void reject() override;

 private:
  void showPreview(const std::vector<uint8_t>& bgr);

  int frames_;
  int width_;
  int height_;
  QElapsedTimer clock_;
  QElapsedTimer previewClock_;  // since the picture was last drawn; invalid before the first
  QLabel* frameLabel_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* timeLabel_ = nullptr;
  QLabel* previewLabel_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  bool cancelRequested_ = false;
};

// "1:05" for 65 seconds, "1:00:05" from an hour on.
QString formatDuration(qint64 milliseconds);

}  // namespace vantorix
