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

 protected:
  // Builds the page's controls into `window` and brings them in line with the scene.
  virtual void onInitPage(QWidget* window);
  const DeckContext& context() const { return context_; }

 private:
  QString caption_;
  DeckContext context_;
  QPointer<QWidget> window_;
};

// Pages, in the order of their tabs. Those whose controls are not built yet show their caption
// only.
class CmyPage1 : public CDeckPage {  // model slot 1
 public:
  explicit CmyPage1(DeckContext context);
};
class CmyPage3 : public CDeckPage {  // model slot 2
 public:
  explicit CmyPage3(DeckContext context);
};
class CmyPage6 : public CDeckPage {  // model slot 3
 public:
  explicit CmyPage6(DeckContext context);
};
class CmyPage7 : public CDeckPage {  // model slot 4
 public:
  explicit CmyPage7(DeckContext context);
};
class CmyPage8 : public CDeckPage {  // model slot 5
 public:
  explicit CmyPage8(DeckContext context);
};
class CmyPage9 : public CDeckPage {  // model slot 6
 public:
  explicit CmyPage9(DeckContext context);
};
class CmyPage10 : public CDeckPage {  // model slot 7
 public:
  explicit CmyPage10(DeckContext context);
};
class CmyPage11 : public CDeckPage {  // model slot 8
 public:
  explicit CmyPage11(DeckContext context);
};
class CmyPage2 : public CDeckPage {  // background
 public:
  explicit CmyPage2(DeckContext context);
};
class CmyPage4 : public CDeckPage {  // settings: lights and fog
 public:
  explicit CmyPage4(DeckContext context);
};
class CmyPage12 : public CDeckPage {  // tunnel
 public:
  explicit CmyPage12(DeckContext context);
};
class CmyPage13 : public CDeckPage {  // motion blur
 public:
  explicit CmyPage13(DeckContext context);
};
class CmyPage14 : public CDeckPage {  // particles
 public:
  explicit CmyPage14(DeckContext context);
};
class CmyPage16 : public CDeckPage {  // fire
 public:
  explicit CmyPage16(DeckContext context);
};
class CmyPage5 : public CDeckPage {  // static models
 public:
  explicit CmyPage5(DeckContext context);
};
class CBullet : public CDeckPage {  // bullets
 public:
  explicit CBullet(DeckContext context);
};

class CMySheet : public QDialog {
 public:
  // A parentless sheet with the first page selected once pages are added.
  CMySheet(const QString& caption, DeckContext context);
  ~CMySheet() override;

  void addPage(std::unique_ptr<CDeckPage> page);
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

}  // namespace vantorix
