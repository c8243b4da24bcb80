/*
 * Builds and drives one "Model N" page of the deck for slot `slot_`. A table of control rows is
 * built once and shared by every page: each row holds the widget kind, its group, its captions,
 * one number per page, and the switch, slider mode or button action it drives. build turns each
 * row present on the page into a widget, places it in a titled group in one of two columns, and
 * wires it through connectControl. User actions go through act, which changes the SceneState and
 * then redraws switches, sliders, mode radios and the frame count from it. Changes made by the
 * code itself run with signals blocked, so they never loop back into the scene.
 */
#include "models/ModelPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "animation/CameraRecording.h"
#include "animation/Flight.h"
#include "models/ModelCatalogue.h"
#include "models/ModelSlotRequests.h"
#include "scene/Selectors.h"

namespace vantorix {

namespace {

// Captions, trailing blanks included.
const char* const kCaptions[kModelSlotCount] = {"Model 1 ", "Model 2 ", "Model 3", "Model 4 ",
                                                "Model 5",  "Model 6",  "Model 7", "Model 8"};

// The document the Help row's button opens through makeHelpButton.
constexpr const char* kHelpDocument = "ModelDialog.rtf";
// The labelled switches remember the text they show at rest: the page's own at first, the
// common one once pressed ("Glass" on Models 3 to 8 becomes "Glass Off").
constexpr const char* kRestTextProperty = "restText";

// ---- the control table ------------------------------------------------------------------

using Numbers = std::array<int, kModelSlotCount>;
using Texts = std::array<const char*, kModelSlotCount>;
using Kind = ModelControlKind;
using Group = ModelControlGroup;

// Fills the fields every row has. The other fields keep the defaults from c{} until a helper below
// sets them. `numbers` gives one entry per page, indexed by slot. A 0 entry gets an empty object
// name in modelControlName.
ModelPageControl control(Kind kind, Group group, const char* text, const Numbers& numbers,
                         int span = 1) {
  ModelPageControl c{};
  c.kind = kind;
  c.group = group;
  c.text = text;
  std::copy(numbers.begin(), numbers.end(), c.number);
  c.span = span;
  return c;
}

ModelPageControl slider(int axis, const char* text, const Numbers& numbers) {
  // Spans 5 of the Sliders group's 6 grid columns, so a slider and its one-column edit box fill
  // one grid row. Trace: slider 0 at column 0 ends at 5; editBox 0 fits at 5 and ends at 6; slider
  // 1 would need 6+5 > 6, so it wraps to the next grid row. `axis` picks the entry of sliders_ it
  // fills.
  ModelPageControl c = control(Kind::Slider, Group::Sliders, text, numbers, 5);
  c.axis = axis;
  return c;
}

ModelPageControl editBox(int axis, const Numbers& numbers) {
  // Its axis matches the slider it mirrors, so editBoxes_[axis] and sliders_[axis] show the same
  // value.
  ModelPageControl c = control(Kind::EditBox, Group::Sliders, "", numbers);
  c.axis = axis;
  return c;
}

ModelPageControl modeRadio(const char* text, float mode, const Numbers& numbers) {
  // Span 2, so three radios share each 6-column row. `mode` is what chooseSliderMode receives on a
  // click and what sliderModeChosen is asked about when the marks are shown.
  ModelPageControl c = control(Kind::ModeRadio, Group::Sliders, text, numbers, 2);
  c.mode = mode;
  return c;
}

ModelPageControl switchBox(Group group, const char* text, PageSwitch which, const Numbers& numbers,
                           int span = 1) {
  ModelPageControl c = control(Kind::SwitchBox, group, text, numbers, span);
  c.switchOf = which;
  return c;
}

ModelPageControl labelledSwitch(Group group, const char* text, PageSwitch which,
                                const Numbers& numbers) {
  ModelPageControl c = control(Kind::LabelledSwitch, group, text, numbers);
  c.switchOf = which;
  return c;
}

ModelPageControl button(Kind kind, Group group, const char* text, ModelPagePress press,
                        const Numbers& numbers, int span = 1) {
  ModelPageControl c = control(kind, group, text, numbers, span);
  c.press = press;
  return c;
}

// Per-page captions. A null entry makes textOn fall back to `text`. For example, the Glass row
// shows "Glass Off" on pages 1 and 2 and "Glass" on pages 3 to 8.
ModelPageControl withPageTexts(ModelPageControl c, const Texts& texts) {
  std::copy(texts.begin(), texts.end(), c.pageText);
  return c;
}

// Pages 1..8.
ModelPageControl hiddenOnPages(ModelPageControl c, std::initializer_list<int> pages) {
  // Bit page-1 is set for each page listed. For example, {2} gives 1u << 1 = 0b10, and {1,...,8}
  // sets the low eight bits.
  for (int page : pages) c.hiddenOn |= 1u << (page - 1);
  return c;
}

ModelPageControl servedAtOnce(ModelPageControl c, ModelPageLoad load) {
  // A load that buttonPressed runs right after the press, inside the rendering context, with the
  // page's slot.
  c.atOnce = load;
  return c;
}

// Buttons whose effect needs neither the shell nor anything but the slot.
template <void (*Press)(SceneState&, int)>
void slotOnly(SceneState& scene, int slot, Shell*) {
  // Fits a press that needs only the scene and slot to the three-argument ModelPagePress shape;
  // the shell pointer is dropped.
  Press(scene, slot);
}

void pressCamera(SceneState& scene, int, Shell* shell) {
  // The slot is ignored: only the shell goes on to instantCameraRecord.
  instantCameraRecord(scene, shell);
}

std::vector<ModelPageControl> makeControls() {
  using S = PageSwitch;
  namespace modes = sliderModes;
  // A null page text makes textOn show the row's `text` on that page.
  const char* const off = nullptr;  // a page that keeps Model 1's text
  // The order of these rows fixes every row index: controls_ slots, modelControlName's duplicate
  // suffixes, and the order of widgets within each group box, which is also the tab order.
  std::vector<ModelPageControl> rows = {
      // Slider modes and sliders.
      modeRadio("Rotate X,Y,Z", modes::kRotation, {1043, 1074, 1139, 1162, 1186, 1209, 1232, 1255}),
      modeRadio("Pan and Zoom X,Y,Z", modes::kPosition,
                {1044, 1075, 1140, 1163, 1187, 1210, 1233, 1256}),
      modeRadio("Scale", modes::kScale, {1106, 1108, 1141, 1164, 1188, 1211, 1234, 1257}),
      modeRadio("Fade Model", modes::kFade, {1322, 1323, 1324, 1325, 1326, 1327, 1328, 1329}),
      modeRadio("Spindle Model Rotate", modes::kSpindleRotation, {1461, 1461, 0, 0, 0, 0, 0, 0}),
      modeRadio("Spindle Pan", modes::kSpindlePan, {1462, 1462, 0, 0, 0, 0, 0, 0}),
      withPageTexts(modeRadio("Color Light", modes::kColourLight,
                              {1487, 1487, 1493, 1497, 1497, 1501, 1504, 1507}),
                    {off, "Colour Light", "Colour Light", "Colour Light", "Colour Light",
                     "Colour Light", "Colour Light", "Colour Light"}),
      modeRadio("Ambiant Light", modes::kAmbientLight,
                {1489, 1488, 1494, 1498, 1498, 1502, 1505, 1508}),
      hiddenOnPages(modeRadio("Select Blur", modes::kRadialBlur, {1128, 1320, 0, 0, 0, 0, 0, 0}),
                    {2}),
      slider(0, "Slider1", {1040, 1068, 1142, 1165, 1189, 1212, 1235, 1258}),
      editBox(0, {1045, 1071, 1150, 1168, 1192, 1215, 1238, 1261}),
      slider(1, "Slider2", {1041, 1069, 1143, 1166, 1190, 1213, 1236, 1259}),
      editBox(1, {1046, 1072, 1151, 1169, 1193, 1216, 1239, 1262}),
      slider(2, "Slider3", {1042, 1070, 1144, 1167, 1191, 1214, 1237, 1260}),
      editBox(2, {1047, 1073, 1152, 1170, 1194, 1217, 1240, 1263}),
      hiddenOnPages(switchBox(Group::Sliders, "Blur On / Off", S::RadialBlur,
                              {1019, 1321, 0, 0, 0, 0, 0, 0}, 3),
                    {2}),
      button(Kind::PushButton, Group::Sliders, "Color Blur", pressColourBlur,
             {1001, 0, 0, 0, 0, 0, 0, 0}, 3),

      // Render switches.
      labelledSwitch(Group::Render, "Internal Colors Off", S::InternalColours,
                     {1051, 1083, 1146, 1172, 1196, 1219, 1242, 1265}),
      labelledSwitch(Group::Render, "Reflect", S::Reflect,
                     {1110, 1121, 1148, 1174, 1198, 1221, 1244, 1267}),
      withPageTexts(labelledSwitch(Group::Render, "Glass Off", S::Glass,
                                   {1002, 1122, 1149, 1175, 1199, 1222, 1245, 1268}),
                    {off, off, "Glass", "Glass", "Glass", "Glass", "Glass", "Glass"}),
      switchBox(Group::Render, "Shiny On/Off", S::Shiny,
                {1018, 1103, 1145, 1171, 1195, 1218, 1241, 1264}),
      switchBox(Group::Render, "Texture Co-ordinats", S::TextureCoordinates,
                {1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338}),
      switchBox(Group::Render, "Close Fog", S::CloseFog, {1521, 0, 0, 0, 0, 0, 0, 0}),
      button(Kind::PushButton, Group::Render, "Flip Model Right", slotOnly<pressFlipRight>,
             {1062, 1078, 1132, 1155, 1179, 1202, 1225, 1248}),
      button(Kind::PushButton, Group::Render, "Flip Model Up", slotOnly<pressFlipUp>,
             {1067, 1079, 1133, 1156, 1180, 1203, 1226, 1249}),

      // Lights.
      switchBox(Group::Lights, "Lights On/Off", S::LightsOverlay,
                {1406, 1407, 1406, 1406, 1406, 1406, 1406, 1406}),
      withPageTexts(switchBox(Group::Lights, "Disable Lighting", S::DisableLighting,
                              {1463, 1492, 1018, 1018, 1492, 1018, 1492, 1018}),
                    {off, "Disable Light", "Disable Light", "Disable Light", "Disable Light",
                     "Disable Light", "Disable Light", "Disable Light"}),
      hiddenOnPages(
          switchBox(Group::Lights, "SpotLights", S::SpotLights, {1345, 0, 0, 0, 0, 0, 0, 0}), {1}),

      // Model and texture.
      control(Kind::ModelCombo, Group::ModelTexture, "",
              {1004, 1104, 1138, 1161, 1185, 1208, 1231, 1254}, 2),
      button(Kind::PictureButton, Group::ModelTexture, "Load Model", pressLoadModel,
             {1038, 1076, 1130, 1153, 1177, 1200, 1223, 1246}),
      button(Kind::PictureButton, Group::ModelTexture, "Load Texture", pressLoadTexture,
             {1039, 1077, 1131, 1154, 1178, 1201, 1224, 1247}),
      servedAtOnce(button(Kind::PushButton, Group::ModelTexture, "Load Shiny", pressLoadShiny,
                          {1013, 1013, 1408, 1013, 1013, 1409, 1013, 1013}),
                   serveLoadShinyRequest),
      servedAtOnce(button(Kind::PushButton, Group::ModelTexture, "Load Lights", pressLoadLights,
                          {1014, 1002, 1002, 1002, 1002, 1002, 1002, 1002}),
                   serveLoadLightsRequest),
      servedAtOnce(
          button(Kind::PushButton, Group::ModelTexture, "Load Texture Material",
                 pressLoadTextureMaterial, {1008, 1471, 1473, 1475, 1477, 1479, 1481, 1483}, 2),
          serveMaterialTextureRequest),
      control(Kind::MaterialList, Group::ModelTexture, "",
              {1469, 1470, 1472, 1474, 1476, 1478, 1480, 1482}, 2),
      button(Kind::PictureButton, Group::ModelTexture, "Add On Model", pressAddOnModel,
             {1010, 0, 0, 0, 0, 0, 0, 0}),
      control(Kind::HelpButton, Group::ModelTexture, "Help", {1003, 0, 0, 0, 0, 0, 0, 0}),

      // Flight.
      button(Kind::PictureButton, Group::Flight, "Fly Model", slotOnly<flyModel>,
             {1036, 1080, 1134, 1157, 1181, 1204, 1227, 1250}),
      button(Kind::PictureButton, Group::Flight, "Camera", pressCamera,
             {1009, 1490, 1495, 1496, 1499, 1500, 1503, 1506}),
      button(Kind::PushButton, Group::Flight, "Play Model", slotOnly<playModel>,
             {1048, 1081, 1135, 1158, 1182, 1205, 1228, 1251}),
      button(Kind::PushButton, Group::Flight, "Stop Model", slotOnly<stopModel>,
             {1060, 1082, 1136, 1159, 1183, 1206, 1229, 1252}),
      labelledSwitch(Group::Flight, "Chase Ship Off", S::ChaseShip,
                     {1105, 1107, 1147, 1173, 1197, 1220, 1243, 1266}),
      switchBox(Group::Flight, "Stop Model Banking", S::StopBanking,
                {1129, 1018, 1137, 1160, 1184, 1207, 1230, 1253}),
      switchBox(Group::Flight, "Manual Yaw Control", S::ManualYaw, {1369, 0, 0, 0, 0, 0, 0, 0}),
      hiddenOnPages(control(Kind::FrameCountEdit, Group::Flight, "",
                            {1000, 1269, 1270, 1271, 1272, 1273, 1274, 1275}),
                    {1, 2, 3, 4, 5, 6, 7, 8}),

      // Object range.
      button(Kind::PushButton, Group::Objects, "Remove Object Up", slotOnly<pressRemoveObjectUp>,
             {1015, 1443, 0, 0, 0, 0, 0, 0}),
      button(Kind::PushButton, Group::Objects, "Replace Object Up", slotOnly<pressReplaceObjectUp>,
             {1005, 1444, 0, 0, 0, 0, 0, 0}),
      button(Kind::PushButton, Group::Objects, "Remove Object Down",
             slotOnly<pressRemoveObjectDown>, {1006, 1445, 0, 0, 0, 0, 0, 0}),
      button(Kind::PushButton, Group::Objects, "Replace Object Down",
             slotOnly<pressReplaceObjectDown>, {1007, 1446, 0, 0, 0, 0, 0, 0}),
  };
  for (ModelPageControl& row : rows) {
    // The material list's row text is the placeholder it shows until appendMaterial adds the first
    // real name.
    if (row.kind == Kind::MaterialList) row.text = kNoMaterialsText;
  }
  return rows;
}

// ---- layout -----------------------------------------------------------------------------

struct GroupLayout {
  Group group;
  const char* title;
  // Width of the group's grid. A row's span is capped to it, and a row wraps when the next span
  // would pass it.
  int columns;
  bool leftColumn;
};

// In reading order: the left column from the top, then the right one.
constexpr GroupLayout kGroups[] = {
    {Group::Sliders, "Slider modes and sliders", 6, true},
    {Group::Render, "Render", 2, true},
    {Group::Lights, "Lights", 2, true},
    {Group::ModelTexture, "Model / Texture", 2, false},
    {Group::Flight, "Flight", 2, false},
    {Group::Objects, "Objects", 2, false},
};

// Fixed pixel sizes: sliders may grow past their minimum; edit boxes and the material list do not.
constexpr int kSliderMinimumWidth = 240;
constexpr int kEditBoxWidth = 64;
constexpr int kMaterialListHeight = 84;

// A bevelled face with the button's text; pressed, the bevel turns in and the text sinks.
QPixmap drawButtonPicture(const QString& text, bool pressed) {
  const QFontMetrics metrics(QApplication::font());
  // Width is the text plus 28 px, but at least 112. A 60 px caption gives 112; a 100 px caption
  // gives 128. Height is the font height plus 14, at least 30.
  const QSize size(std::max(112, metrics.horizontalAdvance(text) + 28),
                   std::max(30, metrics.height() + 14));
  QPixmap picture(size);
  QPainter painter(&picture);
  const QRect face(0, 0, size.width(), size.height());
  QLinearGradient shade(face.topLeft(), face.bottomLeft());
  shade.setColorAt(0.0, pressed ? QColor(36, 52, 78) : QColor(104, 132, 172));
  shade.setColorAt(1.0, pressed ? QColor(70, 94, 130) : QColor(40, 58, 88));
  painter.fillRect(face, shade);
  const QColor light(214, 226, 244);
  const QColor dark(12, 18, 28);
  // Two nested one-pixel outlines form the bevel. At rest the top and left edges are light and the
  // bottom and right dark; pressed, the colours swap so the face looks sunk.
  for (int inset = 0; inset < 2; ++inset) {
    const QRect edge = face.adjusted(inset, inset, -1 - inset, -1 - inset);
    painter.setPen(pressed ? dark : light);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(pressed ? light : dark);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  }
  painter.setPen(Qt::white);
  // Pressed, the text moves one pixel right and down.
  painter.drawText(pressed ? face.translated(1, 1) : face, Qt::AlignCenter, text);
  return picture;
}

// Sized to show the whole page where the screen allows, scrolling only where it does not.
class PageScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    // The inner widget's hint plus the frame on both sides, capped at 1000×680, beyond which the
    // area scrolls. For example, a 900×800 page asks for 900×680 and scrolls vertically.
    const int frame = 2 * frameWidth();
    QSize content = widget() ? widget()->sizeHint() : QSize();
    return (content + QSize(frame, frame)).boundedTo(QSize(1000, 680));
  }
};

}  // namespace

// ---- table ------------------------------------------------------------------------------

QString ModelPageControl::textOn(int slot) const {
  // `slot` (0..7) indexes pageText; an empty entry falls back to the shared caption.
  return QString::fromUtf8(pageText[slot] ? pageText[slot] : text);
}

const std::vector<ModelPageControl>& modelPageControls() {
  // Built on first use and shared by all eight pages, so row indexes mean the same control on
  // every page.
  static const std::vector<ModelPageControl> rows = makeControls();
  return rows;
}

// The page's number for the row, as text. When earlier rows of the same page carry the same
// number, "-k" is added, where k counts this one. If rows 3 and 7 both had 1018 on a page, row 3
// would be "1018" and row 7 "1018-2". A 0 number returns an empty name before any counting.
QString modelControlName(int row, int slot) {
  const std::vector<ModelPageControl>& rows = modelPageControls();
  const int number = rows.at(size_t(row)).number[slot];
  if (number == 0) return QString();
  int earlier = 0;
  for (int other = 0; other < row; ++other)
    if (rows[size_t(other)].number[slot] == number) ++earlier;
  QString name = QString::number(number);
  if (earlier > 0) name += QStringLiteral("-%1").arg(earlier + 1);
  return name;
}

// ---- page -------------------------------------------------------------------------------

ModelPage::ModelPage(int slot, DeckContext context)
    : CDeckPage(kCaptions[slot], std::move(context)), slot_(slot) {}

QWidget* ModelPage::control(int row) const {
  // Null before build has run or for a row outside the table; otherwise it may still be null for a
  // row not present on this page.
  return row >= 0 && size_t(row) < controls_.size() ? controls_[size_t(row)] : nullptr;
}

void ModelPage::appendMaterial(const QString& name) {
  // The first real name replaces the placeholder line. Signals are blocked so the clear and add do
  // not reach selectMaterial through currentRowChanged.
  if (!materials_) return;
  QSignalBlocker quiet(materials_);
  if (placeholderShown_) {
    materials_->clear();
    placeholderShown_ = false;
  }
  materials_->addItem(name);
}

void ModelPage::clearMaterials() {
  if (!materials_) return;
  QSignalBlocker quiet(materials_);
  // Leaves the list empty, not showing the placeholder, so the next appendMaterial adds without
  // clearing.
  materials_->clear();
  placeholderShown_ = false;
}

void ModelPage::onInitPage(QWidget* window) {
  // Order matters: the widgets must exist before the filter's Show handling and showSceneValues
  // read them. applyPageCreation runs only when a scene exists, and before the first showing.
  build(window);
  window->installEventFilter(this);
  if (SceneState* scene = context().scene()) applyPageCreation(*scene, slot_);
  showSceneValues();
}

void ModelPage::build(QWidget* window) {
  const std::vector<ModelPageControl>& rows = modelPageControls();
  // One entry per table row; rows not placed on this page stay null, and every show method skips
  // those.
  controls_.assign(rows.size(), nullptr);
  modeRadios_ = new QButtonGroup(window);

  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);

  std::vector<QWidget*> readingOrder;
  for (const GroupLayout& layout : kGroups) {
    std::vector<int> members;
    // A group takes, in table order, the rows present on this page. A group with none gets no box
    // at all.
    for (int row = 0; row < int(rows.size()); ++row)
      if (rows[size_t(row)].group == layout.group && rows[size_t(row)].presentOn(slot_))
        members.push_back(row);
    if (members.empty()) continue;
    auto* box = new QGroupBox(QString::fromUtf8(layout.title), content);
    auto* grid = new QGridLayout(box);
    int gridRow = 0;
    int column = 0;
    for (int row : members) {
      // The span is capped to the grid width, and the row wraps when it would not fit. In a
      // 2-column group, a span-2 row after a span-1 row starts a new grid row at column 0.
      const int span = std::min(rows[size_t(row)].span, layout.columns);
      if (column + span > layout.columns) {
        ++gridRow;
        column = 0;
      }
      QWidget* widget = makeControl(row, box);
      grid->addWidget(widget, gridRow, column, 1, span);
      column += span;
      readingOrder.push_back(widget);
    }
    (layout.leftColumn ? left : right)->addWidget(box);
  }
  // Stretches keep the groups packed at the top when a column is shorter than the page.
  left->addStretch();
  right->addStretch();

  auto* scroll = new PageScrollArea(window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  // Tab order follows reading order: each group's widgets in turn, the left column top to bottom,
  // then the right.
  for (size_t i = 1; i < readingOrder.size(); ++i)
    QWidget::setTabOrder(readingOrder[i - 1], readingOrder[i]);
}

QWidget* ModelPage::makeControl(int row, QWidget* parent) {
  const ModelPageControl& c = modelPageControls()[size_t(row)];
  // The caption for this page, from textOn.
  const QString text = c.textOn(slot_);
  QWidget* widget = nullptr;
  switch (c.kind) {
    case Kind::Slider: {
      auto* slider = new QSlider(Qt::Horizontal, parent);
      slider->setMinimumWidth(kSliderMinimumWidth);
      slider->setAccessibleName(text);
      // sliderMovedByUser, valueTypedByUser and showSliders reach this widget through sliders_ by
      // axis.
      sliders_[c.axis] = slider;
      widget = slider;
      break;
    }
    case Kind::EditBox: {
      auto* edit = new QLineEdit(parent);
      edit->setFixedWidth(kEditBoxWidth);
      edit->setAlignment(Qt::AlignRight);
      // Only whole numbers can be typed; "-" or an empty box store nothing.
      edit->setValidator(new QIntValidator(edit));
      editBoxes_[c.axis] = edit;
      widget = edit;
      break;
    }
    case Kind::ModeRadio: {
      auto* radio = new QRadioButton(text, parent);
      modeRadios_->addButton(radio);
      widget = radio;
      break;
    }
    case Kind::ModelCombo: {
      auto* combo = new QComboBox(parent);
      for (const std::string& item : catalogueComboItems(slot_ + 1))
        combo->addItem(QString::fromStdString(item));
      widget = combo;
      break;
    }
    case Kind::MaterialList: {
      materials_ = new QListWidget(parent);
      materials_->setFixedHeight(kMaterialListHeight);
      // The placeholder line. connectControl ignores row changes while placeholderShown_ is set.
      materials_->addItem(text);
      placeholderShown_ = true;
      widget = materials_;
      break;
    }
    case Kind::PictureButton: {
      auto* button =
          new PictureButton(drawButtonPicture(text, false), drawButtonPicture(text, true), parent);
      button->setText(text);
      button->setAccessibleName(text);
      widget = button;
      break;
    }
    case Kind::PushButton:
    case Kind::LabelledSwitch: {
      auto* button = new QPushButton(text, parent);
      // The caption at rest. For a labelled switch, showSwitches shows it whenever the switch is
      // not pressed.
      button->setProperty(kRestTextProperty, text);
      widget = button;
      break;
    }
    case Kind::SwitchBox:
      widget = new QCheckBox(text, parent);
      break;
    case Kind::FrameCountEdit:
      // Only the code writes it, through showFrameCount. The table hides this row on every page.
      frameCount_ = new QLineEdit(parent);
      frameCount_->setReadOnly(true);
      widget = frameCount_;
      break;
    case Kind::HelpButton:
      widget = makeHelpButton(context(), kHelpDocument, parent);
      break;
  }
  widget->setObjectName(modelControlName(row, slot_));
  // A hidden row is still built, named, stored and connected; it is only invisible and disabled.
  if (c.hiddenOnPage(slot_)) {
    widget->setHidden(true);
    widget->setEnabled(false);
  }
  // Stored before connecting, so showSwitches and showSceneValues find the widget by row.
  controls_[size_t(row)] = widget;
  connectControl(row, widget);
  return widget;
}

void ModelPage::connectControl(int row, QWidget* widget) {
  const ModelPageControl& c = modelPageControls()[size_t(row)];
  const int slot = slot_;
  // Programmatic changes are made with signals blocked: every connection below is the user's.
  switch (c.kind) {
    case Kind::Slider:
      connect(static_cast<QSlider*>(widget), &QSlider::valueChanged, this,
              [this] { sliderMovedByUser(); });
      break;
    case Kind::EditBox:
      connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this,
              [this, axis = c.axis](const QString& text) { valueTypedByUser(axis, text); });
      break;
    case Kind::ModeRadio:
      connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, this,
              [this, slot, mode = c.mode] {
                act([slot, mode](SceneState& s) { chooseSliderMode(s, slot, mode); });
              });
      break;
    case Kind::ModelCombo:
      connect(static_cast<QComboBox*>(widget), &QComboBox::currentIndexChanged, this,
              [this, slot](int item) {
                act([slot, item](SceneState& s) { chooseCatalogueItem(s, slot, item); });
              });
      break;
    case Kind::MaterialList:
      connect(static_cast<QListWidget*>(widget), &QListWidget::currentRowChanged, this,
              [this, slot](int line) {
                if (placeholderShown_) return;  // "Load a Model First" names no material
                act([slot, line](SceneState& s) { selectMaterial(s, slot, line); });
              });
      break;
    case Kind::PictureButton:
    case Kind::PushButton:
      connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
              [this, row] { buttonPressed(row); });
      break;
    case Kind::SwitchBox:
    case Kind::LabelledSwitch:
      connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
              [this, slot, widget, which = c.switchOf, labelled = c.kind == Kind::LabelledSwitch] {
                // From the first press on, the button's rest caption becomes the common one from
                // labelledTexts, replacing the page's own. The scene change follows through act,
                // which redraws the caption.
                if (labelled) widget->setProperty(kRestTextProperty, labelledTexts(which).rest);
                act([slot, which](SceneState& s) { pressSwitch(s, slot, which); });
              });
      break;
    case Kind::FrameCountEdit:
    case Kind::HelpButton:
      break;
  }
}

void ModelPage::act(const std::function<void(SceneState&)>& change) {
  // Without a scene nothing changes and nothing is redrawn. Afterwards the switches, sliders with
  // mode radios, and frame count are redrawn; the combo and material list are not.
  SceneState* scene = context().scene();
  if (!scene) return;
  change(*scene);
  showSwitches(*scene);
  showSliders(*scene);
  showFrameCount(*scene);
}

bool ModelPage::eventFilter(QObject* watched, QEvent* event) {
  // Refreshes the frame count each time the page's window is shown, not only after this page's own
  // actions.
  if (watched == window() && event->type() == QEvent::Show) {
    if (SceneState* scene = context().scene()) showFrameCount(*scene);
  }
  return CDeckPage::eventFilter(watched, event);
}

void ModelPage::showFrameCount(const SceneState& scene) {
  if (frameCount_) frameCount_->setText(QString::number(flightFrameCount(scene, slot_)));
}

void ModelPage::buttonPressed(int row) {
  // `c` refers into the static table, so capturing it by reference stays valid. The press runs
  // first, through act. The load, if any, then gets only the slot, so it does not depend on this
  // page's widgets.
  const ModelPageControl& c = modelPageControls()[size_t(row)];
  if (!context().scene()) return;
  Shell* shell = context().shell;
  act([this, &c, shell](SceneState& s) { c.press(s, slot_, shell); });
  if (c.atOnce) {
    // The load may run a modal chooser; nothing of this page is touched after it.
    context().runWithRenderingContext(
        [slot = slot_, load = c.atOnce](SceneState& s, ModelStore& m, Shell& sh) {
          load(s, m, sh, slot);
        });
  }
}

void ModelPage::sliderMovedByUser() {
  // Does not go through act: only the edit boxes get the values movePageSliders returns. Switches,
  // ranges and radios are not redrawn here. Every axis's slider must exist, since all are read.
  SceneState* scene = context().scene();
  if (!scene) return;
  int positions[kPageSliderCount];
  for (int axis = 0; axis < kPageSliderCount; ++axis) positions[axis] = sliders_[axis]->value();
  const PageSlidersShown shown = movePageSliders(*scene, slot_, positions);
  for (int axis = 0; axis < kPageSliderCount; ++axis) {
    const PageSliderShown& s = shown.slider[axis];
    editBoxes_[axis]->setText(s.hasValue ? QString::number(s.value) : QString());
  }
}

void ModelPage::valueTypedByUser(int axis, const QString& text) {
  SceneState* scene = context().scene();
  bool whole = false;
  // toInt fails on "-" or an empty box, and then nothing is stored. The same happens when
  // typePageSliderValue refuses the value.
  const int value = text.toInt(&whole);
  if (!scene || !whole || !typePageSliderValue(*scene, slot_, axis, value)) return;
  // The box keeps what was typed; the slider goes as far toward it as its range allows.
  QSignalBlocker quiet(sliders_[axis]);
  sliders_[axis]->setValue(showPageSliders(*scene, slot_).slider[axis].position);
}

// ---- showing the scene ------------------------------------------------------------------

void ModelPage::showSwitches(const SceneState& scene) {
  // Check boxes show switchPressed directly. Labelled buttons show the shared pressed caption
  // while on, and their stored rest caption while off.
  const std::vector<ModelPageControl>& rows = modelPageControls();
  for (size_t row = 0; row < rows.size(); ++row) {
    const ModelPageControl& c = rows[row];
    QWidget* widget = controls_[row];
    if (!widget) continue;
    if (c.kind == Kind::SwitchBox) {
      static_cast<QCheckBox*>(widget)->setChecked(switchPressed(scene, slot_, c.switchOf));
    } else if (c.kind == Kind::LabelledSwitch) {
      const bool pressed = switchPressed(scene, slot_, c.switchOf);
      static_cast<QPushButton*>(widget)->setText(
          pressed ? QString::fromUtf8(labelledTexts(c.switchOf).pressed)
                  : widget->property(kRestTextProperty).toString());
    }
  }
}

void ModelPage::showModeRadio(const SceneState& scene) {
  const std::vector<ModelPageControl>& rows = modelPageControls();
  // If more than one radio's mode were chosen, the last matching row would be the one marked. With
  // none matching, every radio is cleared.
  QAbstractButton* chosen = nullptr;
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row].kind == Kind::ModeRadio && controls_[row] &&
        sliderModeChosen(scene, slot_, rows[row].mode))
      chosen = static_cast<QAbstractButton*>(controls_[row]);
  // An exclusive group cannot show "none chosen"; it is lifted while the marks are set.
  modeRadios_->setExclusive(false);
  for (QAbstractButton* radio : modeRadios_->buttons()) radio->setChecked(radio == chosen);
  modeRadios_->setExclusive(true);
}

void ModelPage::showSliders(const SceneState& scene) {
  // For each axis: range first, then position, so setValue is clamped to the new range. The slider
  // is enabled only while it drives something. The box is blanked and disabled when there is no
  // value, and read-only unless the value can be typed.
  const PageSlidersShown shown = showPageSliders(scene, slot_);
  for (int axis = 0; axis < kPageSliderCount; ++axis) {
    const PageSliderShown& s = shown.slider[axis];
    QSlider* slider = sliders_[axis];
    QLineEdit* edit = editBoxes_[axis];
    if (!slider || !edit) continue;
    QSignalBlocker quiet(slider);
    slider->setRange(s.minimum, s.maximum);
    slider->setValue(s.position);
    slider->setEnabled(s.drives);
    edit->setText(s.hasValue ? QString::number(s.value) : QString());
    edit->setEnabled(s.hasValue);
    edit->setReadOnly(!s.typable);
  }
  showModeRadio(scene);
}

void ModelPage::showSceneValues() {
  // Needs both a scene and a built window.
  SceneState* scene = context().scene();
  if (!scene || !window()) return;
  const std::vector<ModelPageControl>& rows = modelPageControls();
  for (size_t row = 0; row < rows.size(); ++row) {
    const ModelPageControl& c = rows[row];
    QWidget* widget = controls_[row];
    if (!widget) continue;
    if (c.kind == Kind::SwitchBox || c.kind == Kind::LabelledSwitch)
      syncSwitchCounter(*scene, slot_, c.switchOf);
    // Resets the labelled switches to the page's own caption, undoing the common one a press
    // stores.
    if (c.kind == Kind::LabelledSwitch) widget->setProperty(kRestTextProperty, c.textOn(slot_));
    if (c.kind == Kind::ModelCombo) {
      QSignalBlocker quiet(widget);
      // The combo goes back to "Select a Model" with signals blocked, so no catalogue item is
      // loaded by the reset.
      static_cast<QComboBox*>(widget)->setCurrentIndex(0);
    }
  }
  showSwitches(*scene);
  showSliders(*scene);
  if (materials_) {
    QSignalBlocker quiet(materials_);
    const int line = scene->slots[slot_].selectedMaterial;
    // The stored line is marked only when it names a real list entry. For example,
    // selectedMaterial 2 with three names marks row 2. With the placeholder showing, or a line of
    // -1 or 3, no row is marked.
    const bool named = !placeholderShown_ && line >= 0 && line < materials_->count();
    materials_->setCurrentRow(named ? line : -1);
  }
  showFrameCount(*scene);
}

}  // namespace vantorix
