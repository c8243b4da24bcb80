/*
 * Builds the modal export progress window and refreshes it after each written frame. The
 * constructor lays out the labels, the bar and a preview box shaped like the video, and starts
 * `clock_`, so elapsed time counts from when the dialog is made. `showFrame` updates the counts
 * and times, and passes the pixels to `showPreview` at most every 100 ms. `reject` only records
 * the request to stop and leaves the dialog open, so the export must poll `cancelRequested()` and
 * close the dialog itself.
 */
#include "export/ExportProgressDialog.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorix {

namespace {

const QSize kPreviewBox(320, 240);  // the picture fits in this, keeping the video's shape
// Scaling a large frame down costs a good part of a frame's time; ten pictures a second look
// just as live.
constexpr qint64 kPreviewIntervalMs = 100;

QString frameText(int written, int frames) {
  return QStringLiteral("Frame %1 of %2").arg(written).arg(frames);
}

}  // namespace

// Truncates to whole seconds: 65000 ms gives 65 s, "1:05"; 3725000 ms gives 3725 s, 62 minutes,
// "1:02:05".
QString formatDuration(qint64 milliseconds) {
  const qint64 seconds = milliseconds / 1000;
  const qint64 minutes = seconds / 60;
  if (minutes < 60) {
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }
  return QStringLiteral("%1:%2:%3")
      .arg(minutes / 60)
      .arg(minutes % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

ExportProgressDialog::ExportProgressDialog(int frames, int width, int height, QWidget* parent)
    : QDialog(parent), frames_(frames), width_(width), height_(height) {
  setWindowTitle("Writing Video");
  setWindowModality(Qt::ApplicationModal);

  frameLabel_ = new QLabel(frameText(0, frames), this);
  bar_ = new QProgressBar(this);
  // A range of 0..0 would turn the bar into a busy indicator, so a zero or negative frame count
  // uses 0..1.
  bar_->setRange(0, frames > 0 ? frames : 1);
  bar_->setValue(0);
  timeLabel_ = new QLabel("Elapsed 0:00", this);
  previewLabel_ = new QLabel(this);
  previewLabel_->setAlignment(Qt::AlignCenter);
  // Fits the video into the 320x240 box keeping its shape: 1920x1080 becomes 320x180; an invalid
  // result falls back to the whole box.
  const QSize shape = QSize(width, height).scaled(kPreviewBox, Qt::KeepAspectRatio);
  previewLabel_->setFixedSize(shape.isValid() ? shape : kPreviewBox);
  previewLabel_->setFrameShape(QFrame::Box);
  cancelButton_ = new QPushButton("Cancel", this);
  // Routed through the overridden `reject()`, so Cancel behaves like Escape and the close box and
  // only asks to stop.
  connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frameLabel_);
  layout->addWidget(bar_);
  layout->addWidget(timeLabel_);
  layout->addWidget(previewLabel_, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  // Started here rather than at the first frame, so the elapsed time includes any setup before
  // frame 1.
  clock_.start();
}

void ExportProgressDialog::showFrame(int written, const std::vector<uint8_t>& bgr, bool preview) {
  frameLabel_->setText(frameText(written, frames_));
  bar_->setValue(written);
  const qint64 elapsed = clock_.elapsed();
  QString times = QStringLiteral("Elapsed %1").arg(formatDuration(elapsed));
  if (written > 0 && written < frames_) {
    // Linear estimate from the pace so far: 10 of 100 frames in 2000 ms gives 2000 * 90 / 10 =
    // 18000 ms, "0:18". The written > 0 guard avoids a division by zero, and the final frame shows
    // no remaining time.
    const qint64 remaining = elapsed * (frames_ - written) / written;
    times += QStringLiteral("    Remaining %1").arg(formatDuration(remaining));
  }
  timeLabel_->setText(times);
  if (preview) {
    if (!previewClock_.isValid() || previewClock_.elapsed() >= kPreviewIntervalMs ||
        written >= frames_) {
      showPreview(bgr);
      previewClock_.start();
    }
  } else if (!previewLabel_->text().startsWith("No")) {
    previewLabel_->setPixmap(QPixmap());
    previewLabel_->setText("No picture while \"Turn On/Off Display\" is ticked");
    previewLabel_->setWordWrap(true);
  }
}

void ExportProgressDialog::showPreview(const std::vector<uint8_t>& bgr) {
  const qsizetype rowBytes = static_cast<qsizetype>(width_) * 3;
  // Needs exactly width * 3 * height bytes, with no row padding (640x480 needs 921600). Any other
  // size is skipped silently and the previous picture stays.
  if (width_ <= 0 || height_ <= 0 || bgr.size() != static_cast<size_t>(rowBytes * height_)) {
    return;
  }
  // The rows arrive bottom-up; the picture is shown upright.
  const QImage frame(bgr.data(), width_, height_, rowBytes, QImage::Format_BGR888);
  // `frame` wraps `bgr` without copying it; the mirrored copy owns its pixels, so the pixmap does
  // not depend on the caller's vector.
  const QImage upright = frame.mirrored(false, true);
  previewLabel_->setPixmap(QPixmap::fromImage(
      upright.scaled(previewLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Does not hide or close the dialog; disabling the button keeps repeated clicks from doing
// anything while the current frame finishes.
void ExportProgressDialog::reject() {
  cancelRequested_ = true;
  cancelButton_->setEnabled(false);
  cancelButton_->setText("Stopping...");
}

}  // namespace vantorix
