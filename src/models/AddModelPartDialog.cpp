/*
 * Builds the modeless "Add Model Part" dialog from two groups: check boxes that show each part,
 * and a settings group with exclusive part radios, two load buttons and two labelled toggles. Each
 * control's handler looks up the scene through the DeckContext when clicked and forwards the click
 * to the add-on part functions. The loads go through the context's rendering-context runner. When
 * the dialog closes it deletes itself, and its destructor clears the scene's reference to it if
 * the scene still names it.
 */
#include "models/AddModelPartDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "models/AddOnParts.h"
#include "scene/SceneState.h"

namespace vantorix {

AddModelPartDialog::AddModelPartDialog(DeckContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
  setWindowTitle("Add Model Part");
  setModal(false);
  // Closing deletes the dialog, so the destructor and forgetMe run on every close.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* model = new QGroupBox("Model 1", this);
  auto* groups = new QHBoxLayout(model);
  groups->addWidget(buildVisibleGroup());
  groups->addWidget(buildSettingsGroup());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(model);
}

AddModelPartDialog::~AddModelPartDialog() {
  forgetMe();
}

// The scene remembers the newest dialog; a closed one must not stay named there.
void AddModelPartDialog::forgetMe() {
  SceneState* scene = context_.scene();
  // The pointer is compared first, so closing an older dialog does not clear the entry of a newer
  // one that replaced it.
  if (scene && scene->view.addModelPartDialog == static_cast<QWidget*>(this)) {
    scene->view.addModelPartDialog = nullptr;
  }
}

QWidget* AddModelPartDialog::buildVisibleGroup() {
  auto* group = new QGroupBox("Set Visible");
  auto* column = new QVBoxLayout(group);
  // The object names are indexed by part, one for each check box.
  const char* const numbers[kAddOnPartCount] = {"1018", "1385"};
  for (int part = 0; part < kAddOnPartCount; ++part) {
    auto* box = new QCheckBox(QStringLiteral("Part %1").arg(part + 1), group);
    box->setObjectName(numbers[part]);
    column->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, part] {
      // Nothing happens if no scene is available at the moment of the click.
      if (SceneState* scene = context_.scene()) togglePartShown(*scene, part);
    });
  }
  column->addStretch();
  return group;
}

QWidget* AddModelPartDialog::buildSettingsGroup() {
  auto* group = new QGroupBox("Settings");
  auto* grid = new QGridLayout(group);
  // A QButtonGroup is exclusive by default, so only one part radio can be checked at a time.
  auto* radios = new QButtonGroup(group);
  const char* const numbers[kAddOnPartCount] = {"1387", "1388"};
  for (int part = 0; part < kAddOnPartCount; ++part) {
    auto* radio = new QRadioButton(QStringLiteral("Part %1").arg(part + 1), group);
    radio->setObjectName(numbers[part]);
    radios->addButton(radio);
    grid->addWidget(radio, 0, part);
    connect(radio, &QRadioButton::clicked, this, [this, part] {
      if (SceneState* scene = context_.scene()) selectPart(*scene, part);
    });
  }

  QPushButton* loadModel = addButton("Load Model", "1386");
  connect(loadModel, &QPushButton::clicked, this, [this] {
    // The model load needs the model store and the rendering context current, so it goes through
    // the context's runner instead of the plain scene lookup.
    context_.runWithRenderingContext([](SceneState& scene, ModelStore& store, Shell& shell) {
      loadPartModel(scene, store, shell);
    });
  });
  QPushButton* loadTexture = addButton("Load Texture", "1002");
  connect(loadTexture, &QPushButton::clicked, this, [this] {
    context_.runWithRenderingContext(
        [](SceneState& scene, ModelStore&, Shell& shell) { loadPartTexture(scene, shell); });
  });
  QPushButton* glass = addButton("Glass Off", "1003");
  connectLabelledToggle(glass, clickPartGlass);
  QPushButton* reflect = addButton("Reflect Off", "1010");
  connectLabelledToggle(reflect, clickPartReflect);

  grid->addWidget(loadModel, 1, 0);
  grid->addWidget(loadTexture, 1, 1);
  grid->addWidget(glass, 2, 0);
  grid->addWidget(reflect, 2, 1);
  return group;
}

QPushButton* AddModelPartDialog::addButton(const char* text, const char* number) {
  auto* button = new QPushButton(text);
  button->setObjectName(number);
  button->setAutoDefault(false);  // Return must not load a model
  return button;
}

void AddModelPartDialog::connectLabelledToggle(QPushButton* button,
                                               const char* (*click)(SceneState&)) {
  connect(button, &QPushButton::clicked, this, [this, button, click] {
    SceneState* scene = context_.scene();
    if (!scene) return;
    // A null caption means no part is selected; the button then keeps its current text.
    if (const char* caption = click(*scene)) button->setText(caption);
  });
}

}  // namespace vantorix
