// The "Control Deck": a modeless, topmost sheet at the screen's top-left corner with one tab
// per scene element, and the page base its sixteen pages share.
//
// A page object exists from the moment the deck opens (the scene keeps references to it), but
// its window is made only when its tab is first shown; until then `window()` is null and
// nothing can reach its controls. Closing the sheet deletes it with its pages, and clears the
// scene's deck references where they still designate this sheet.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "app/PageConventions.h"

class QTabWidget;

namespace vantorix {

class CMySheet;

// One tab of the deck.
class CDeckPage : public QObject {
 public:
  CDeckPage(const QString& caption, DeckContext context);
  ~CDeckPage() override;

  const QString& caption() const { return caption_; }
  QWidget* window() const { return window_; }  // null until the tab is first shown

  // Makes the window inside `host` and runs the page initialisation, the first time only.
  void createWindow(QWidget* host);

  // Shows the scene's values again (a scene file was opened while the page was open). Only
  // pages that have a window show anything.
  void refreshFromScene();

 protected:
  // Builds the page's controls into `window`, applies what creating the page does to the
  // scene, then calls showSceneValues.
  virtual void onInitPage(QWidget* window);
  // Brings the controls in line with the scene (check marks and click counters, slider
  // ranges and positions, edit boxes, captions), with no other effect on the scene.
  virtual void showSceneValues() {}
  const DeckContext& context() const { return context_; }

 private:
  QString caption_;
  DeckContext context_;
  QPointer<QWidget> window_;
};

// The sixteen pages live beside their subsystems: the model pages (CmyPage1, CmyPage3,
// CmyPage6 .. CmyPage11) and "Static Models" (CmyPage5) in models/, "Background Controls"
// (CmyPage2) and "Tunnel" (CmyPage12) in environment/, "Settings" (CmyPage4) in render/,
// "Motion Blur" (CmyPage13), "Particles" (CmyPage14), "Fire" (CmyPage16) and "Bullets" (CBullet)
// in effects/.

class CMySheet : public QDialog {
 public:
  // A parentless sheet with the first page selected once pages are added.
  CMySheet(const QString& caption, DeckContext context);
  ~CMySheet() override;

  void addPage(std::unique_ptr<CDeckPage> page);
  // Grows (never shrinks) by `more` where a page needs it, within the screen's free area.
  void growBy(QSize more);
  void refreshPages();
  int pageCount() const { return int(pages_.size()); }
  CDeckPage* page(int index) const { return pages_.at(size_t(index)).get(); }
  QTabWidget* tabs() const { return tabs_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void placeAtTopLeft();
  void clearSceneReferences();

  DeckContext context_;
  QTabWidget* tabs_ = nullptr;
  std::vector<std::unique_ptr<CDeckPage>> pages_;
  bool placed_ = false;
};

// Command 32772: a new deck with its sixteen pages, shown; the scene's deck references then
// designate it. Another use makes another deck, and the older one keeps working until closed.
// Null when there is no scene.
CMySheet* openControlDeck(const DeckContext& context);

// Every open deck's pages show the scene's values again (after a scene file was opened).
void refreshOpenControlDecks();

}  // namespace vantorix
