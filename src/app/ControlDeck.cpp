#include "app/ControlDeck.h"

#include <QCoreApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "effects/BulletPage.h"
#include "effects/FirePage.h"
#include "effects/MotionBlurPage.h"
#include "effects/ParticlesPage.h"
#include "environment/BackgroundPage.h"
#include "environment/TunnelPage.h"
#include "models/ModelPage.h"
#include "models/StaticModelsPage.h"
#include "render/SettingsPage.h"
#include "scene/SceneState.h"

namespace vantorix {

namespace {

// The widget a tab holds; the page's own window is made inside it when the tab first shows.
class PageHost : public QWidget {
 public:
  PageHost(CDeckPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    const bool firstShow = !page_.window();
    page_.createWindow(this);
    if (!firstShow) return;
    auto* sheet = dynamic_cast<CMySheet*>(window());
    if (sheet && page_.window()) sheet->growBy(page_.window()->sizeHint() - size());
  }

 private:
  CDeckPage& page_;
};

template <typename Page>
std::unique_ptr<CDeckPage> makePage(const DeckContext& context) {
  return std::make_unique<Page>(context);
}

using PageMaker = std::unique_ptr<CDeckPage> (*)(const DeckContext&);

// The sheets open now, oldest first.
std::vector<CMySheet*>& openSheets() {
  static std::vector<CMySheet*> sheets;
  return sheets;
}

// Tab order.
constexpr PageMaker kPageMakers[kDeckPageCount] = {
    makePage<CmyPage1>,  makePage<CmyPage3>,  makePage<CmyPage6>,  makePage<CmyPage7>,
    makePage<CmyPage8>,  makePage<CmyPage9>,  makePage<CmyPage10>, makePage<CmyPage11>,
    makePage<CmyPage2>,  makePage<CmyPage4>,  makePage<CmyPage12>, makePage<CmyPage13>,
    makePage<CmyPage14>, makePage<CmyPage16>, makePage<CmyPage5>,  makePage<CBullet>,
};

}  // namespace

// ---- page ---------------------------------------------------------------------------------

CDeckPage::CDeckPage(const QString& caption, DeckContext context)
    : caption_(caption), context_(std::move(context)) {}

CDeckPage::~CDeckPage() = default;

void CDeckPage::createWindow(QWidget* host) {
  if (window_ || !host) return;
  window_ = new QWidget(host);
  host->layout()->addWidget(window_);
  onInitPage(window_);
  window_->show();
}

void CDeckPage::onInitPage(QWidget*) {
  showSceneValues();
}

void CDeckPage::refreshFromScene() {
  if (window_) showSceneValues();
}


// ---- sheet --------------------------------------------------------------------------------

CMySheet::CMySheet(const QString& caption, DeckContext context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), context_(std::move(context)) {
  setWindowTitle(caption);
  setModal(false);
  // Closing with the close box (or Escape) ends the sheet for good, as a new one is made on
  // every open.
  setAttribute(Qt::WA_DeleteOnClose);
  // The deck has no owner window: it must not keep the program running once the frame closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  tabs_ = new QTabWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  openSheets().push_back(this);
}

CMySheet::~CMySheet() {
  std::vector<CMySheet*>& sheets = openSheets();
  sheets.erase(std::remove(sheets.begin(), sheets.end(), this), sheets.end());
  clearSceneReferences();
  // Page windows go before the pages whose handlers they call.
  delete tabs_;
  tabs_ = nullptr;
  pages_.clear();
}

void CMySheet::addPage(std::unique_ptr<CDeckPage> page) {
  tabs_->addTab(new PageHost(*page, tabs_), page->caption());
  pages_.push_back(std::move(page));
  tabs_->setCurrentIndex(0);
}

void CMySheet::growBy(QSize more) {
  QSize wanted = size() + more.expandedTo(QSize(0, 0));
  if (QScreen* here = screen()) {
    // The frame's title bar and borders come on top of the sheet's own size.
    const QSize decoration = frameGeometry().size() - geometry().size();
    wanted = wanted.boundedTo(here->availableGeometry().size() - decoration);
  }
  if (wanted != size()) resize(wanted);
}

void CMySheet::refreshPages() {
  for (auto& page : pages_) page->refreshFromScene();
}

void CMySheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!placed_) placeAtTopLeft();
}

void CMySheet::placeAtTopLeft() {
  placed_ = true;
  move(0, 0);
  raise();
}

void CMySheet::clearSceneReferences() {
  SceneState* scene = context_.scene();
  if (!scene || scene->view.controlDeck != this) return;
  scene->view.controlDeck = nullptr;
  for (int i = 0; i < kDeckPageCount && i < pageCount(); ++i)
    if (scene->view.deckPages[i] == page(i)) scene->view.deckPages[i] = nullptr;
}

CMySheet* openControlDeck(const DeckContext& context) {
  SceneState* scene = context.scene();
  if (!scene) return nullptr;
  auto* sheet = new CMySheet(QStringLiteral("Control Deck"), context);
  scene->view.controlDeck = sheet;
  for (int i = 0; i < kDeckPageCount; ++i) {
    std::unique_ptr<CDeckPage> page = kPageMakers[i](context);
    scene->view.deckPages[i] = page.get();
    sheet->addPage(std::move(page));
  }
  // Nothing else owns the sheet: at the end of the run it goes while the scene still exists.
  if (QCoreApplication* app = QCoreApplication::instance())
    QObject::connect(app, &QCoreApplication::aboutToQuit, sheet, [sheet] { delete sheet; });
  sheet->show();
  return sheet;
}

void refreshOpenControlDecks() {
  for (CMySheet* sheet : openSheets()) sheet->refreshPages();
}

}  // namespace vantorix
