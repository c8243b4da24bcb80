#include "app/PageConventions.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "app/HelpLinks.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr int kEditBoxWidth = 56;
// Before the chosen value: the sliders start from the middle of the usual range.
constexpr int kSliderStart = 50;

}  // namespace

// ---- toggle check box ---------------------------------------------------------------------

ClickCounterBox::ClickCounterBox(const QString& text, DeckContext context, FieldsOf fieldsOf,
                                 QWidget* parent)
    : QCheckBox(text, parent), context_(std::move(context)), fieldsOf_(std::move(fieldsOf)) {
  connect(this, &QCheckBox::clicked, this, [this] { clickedByUser(); });
}

ClickFields ClickCounterBox::fields() const {
  SceneState* scene = context_.scene();
  return scene && fieldsOf_ ? fieldsOf_(*scene) : ClickFields{};
}

void ClickCounterBox::syncWithScene() {
  ClickFields f = fields();
  if (f.flag && f.clicks && syncClickCounter(*f.flag, *f.clicks)) setChecked(true);
}

void ClickCounterBox::clickedByUser() {
  ClickFields f = fields();
  if (f.flag && f.clicks) clickToggle(*f.flag, *f.clicks);
}

// ---- slider triple ------------------------------------------------------------------------

SliderTripleBox::SliderTripleBox(DeckContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    sliders_[i] = new QSlider(Qt::Horizontal, this);
    sliders_[i]->setObjectName(QStringLiteral("Slider%1").arg(i + 1));
    sliders_[i]->setRange(kAngleRange.minimum, kAngleRange.maximum);
    editBoxes_[i] = new QLineEdit(this);
    editBoxes_[i]->setFixedWidth(kEditBoxWidth);
    editBoxes_[i]->setAlignment(Qt::AlignRight);
    grid->addWidget(sliders_[i], i, 0);
    grid->addWidget(editBoxes_[i], i, 1);
    // Programmatic moves are made with signals blocked, so this is the user's move only.
    connect(sliders_[i], &QSlider::valueChanged, this, [this] { sliderMovedByUser(); });
  }
}

TripleFields SliderTripleBox::fields() const {
  SceneState* scene = context_.scene();
  return scene && fieldsOf_ ? fieldsOf_(*scene) : TripleFields{};
}

void SliderTripleBox::show(const TripleShown& shown) {
  for (int i = 0; i < 3; ++i) {
    QSignalBlocker quiet(sliders_[i]);
    sliders_[i]->setValue(shown.sliderPosition[i]);
    editBoxes_[i]->setText(QString::number(shown.editValue[i]));
  }
}

void SliderTripleBox::choose(SliderRange range, FieldsOf fieldsOf) {
  fieldsOf_ = std::move(fieldsOf);
  for (QSlider* slider : sliders_) {
    QSignalBlocker quiet(slider);
    slider->setRange(range.minimum, range.maximum);
    slider->setValue(kSliderStart);
  }
  TripleFields triple = fields();
  if (tripleComplete(triple)) show(showChosenTriple(range, triple));
}

void SliderTripleBox::addMode(QAbstractButton* radio, SliderRange range, FieldsOf fieldsOf,
                              std::function<void(SceneState&)> storeChoice) {
  connect(radio, &QAbstractButton::clicked, this,
          [this, range, fieldsOf = std::move(fieldsOf), storeChoice = std::move(storeChoice)] {
            SceneState* scene = context_.scene();
            if (!scene) return;
            choose(range, fieldsOf);
            if (storeChoice) storeChoice(*scene);
          });
}

void SliderTripleBox::sliderMovedByUser() {
  TripleFields triple = fields();
  if (!tripleComplete(triple)) return;
  const int positions[3] = {sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value()};
  show(moveTriple(positions, triple));
}

// ---- picture button -----------------------------------------------------------------------

PictureButton::PictureButton(QPixmap up, QPixmap pressed, QWidget* parent)
    : QAbstractButton(parent), up_(std::move(up)), pressed_(std::move(pressed)) {
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
}

QSize PictureButton::sizeHint() const {
  return up_.isNull() ? QSize(24, 24) : up_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), isDown() ? pressed_ : up_);
  if (hasFocus()) {
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

// ---- file requests and help ---------------------------------------------------------------

void connectFileRequest(QAbstractButton* button, DeckContext context, RequestOf requestOf) {
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [context = std::move(context), requestOf = std::move(requestOf)] {
                     SceneState* scene = context.scene();
                     if (!scene || !requestOf) return;
                     if (float* request = requestOf(*scene)) *request = kFlagOn;
                   });
}

QPushButton* makeHelpButton(DeckContext context, const std::string& document, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("Help"), parent);
  QObject::connect(button, &QPushButton::clicked, button, [context = std::move(context), document] {
    if (context.shell) openHelpDocument(*context.shell, document);
  });
  return button;
}

}  // namespace vantorix
