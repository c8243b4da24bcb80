#include "render/ZentorView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QWindow>

#include <cstdio>

#include <GL/gl.h>

#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "effects/EffectsRuntime.h"
#include "frame/FramePipeline.h"
#include "platform/Shell.h"
#include "render/BackgroundColour.h"
#include "render/FrameContext.h"
#include "render/MouseNavigation.h"
#include "render/Projection.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

using namespace vantorix;

namespace {

QSurfaceFormat viewFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  // Multisampling lives in the frame target, which the headless renderer shares.
  format.setSamples(0);
  format.setSwapInterval(0);
  return format;
}

}  // namespace

int virtualKeyFromQt(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Space:
      return keys::kSpace;
    case Qt::Key_Left:
      return keys::kLeft;
    case Qt::Key_Up:
      return keys::kUp;
    case Qt::Key_Right:
      return keys::kRight;
    case Qt::Key_Down:
      return keys::kDown;
    case Qt::Key_Shift:
      return keys::kShift;
    case Qt::Key_Control:
      return keys::kControl;
    case Qt::Key_Escape:
      return keys::kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 0x0D;
    case Qt::Key_Tab:
      return 0x09;
    case Qt::Key_Backspace:
      return 0x08;
    case Qt::Key_PageUp:
      return 0x21;
    case Qt::Key_PageDown:
      return 0x22;
    case Qt::Key_End:
      return 0x23;
    case Qt::Key_Home:
      return 0x24;
    case Qt::Key_Insert:
      return 0x2D;
    case Qt::Key_Delete:
      return 0x2E;
    default:
      return -1;
  }
}

CZentorView::CZentorView(Shell& shell, QWidget* parent)
    : QWidget(parent),
      shell_(shell),
      scene_(makeSceneState()),
      store_(std::make_unique<ModelStore>()),
      shapes_(std::make_unique<CollisionShapes>()),
      effects_(std::make_unique<EffectsRuntime>(timeOfDaySeed())) {
  surface_ = new QWindow;
  surface_->setSurfaceType(QSurface::OpenGLSurface);
  surface_->setFormat(viewFormat());
  // The keyboard focus stays with the view as a widget of the main window. A child window
  // given the X focus on a click races the window manager, which gives it to the main
  // window, and then the keys reach neither.
  surface_->setFlag(Qt::WindowDoesNotAcceptFocus);
  surface_->installEventFilter(this);
  container_ = QWidget::createWindowContainer(surface_, this);
  container_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);
}

CZentorView::~CZentorView() {
  // The container destroys the child window after this; nothing may reach the view then.
  surface_->removeEventFilter(this);
  releaseContext();
  context_.reset();
  spareSurface_.reset();
}

SceneState& CZentorView::scene() {
  return *scene_;
}

ModelStore& CZentorView::modelStore() {
  return *store_;
}

int CZentorView::pixelWidth() const {
  return static_cast<int>(width() * devicePixelRatioF());
}

int CZentorView::pixelHeight() const {
  return static_cast<int>(height() * devicePixelRatioF());
}

// The context needs the child window's surface, which the container makes when it is shown,
// before the view's own show event. As before the window was the view's own, the start-up
// scene is set up inside the first show (a message it gives comes before the event loop).
void CZentorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setUpOnce();
}

void CZentorView::windowExposed() {
  if (!surface_->isExposed()) return;
  setUpOnce();
  presentFrame();
}

void CZentorView::setUpOnce() {
  if (setUpTried_ || !surface_->handle()) return;
  setUpTried_ = true;
  setUpContext();
}

void CZentorView::setUpContext() {
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(viewFormat());
  if (!context->create()) {
    std::fprintf(stderr, "vantorix: the view has no OpenGL context\n");
    return;
  }
  context_ = std::move(context);
  if (!makeCurrent() || !createFrameTarget(target_, pixelWidth(), pixelHeight())) {
    showMessage(shell_, "The OpenGL driver offers no usable frame buffer.", "Vantorix",
                MessageIcon::Error);
    return;
  }
  contextLive_ = true;
  scene_->view.renderContext = context_.get();
  StartUpOptions options;
  options.sceneFile = startUpSceneFile_;
  startUpScene(*scene_, *store_, shell_, *shapes_, options);
  loadParticleSprites(*effects_);
  fitToWindow();
  Q_EMIT contextReady(this);
}

void CZentorView::releaseContext() {
  if (!contextLive_) return;
  if (makeCurrent()) {
    destroyFrameTarget(target_);
    context_->doneCurrent();
  } else {
    target_ = FrameTarget{};  // not current anywhere: the buffers go with the context
  }
  contextLive_ = false;
  frameReady_ = false;
  scene_->view.renderContext = nullptr;
}

// The frame is drawn in device pixels; Qt hands sizes in device-independent ones.
void CZentorView::fitToWindow() {
  if (!restoreContext()) return;
  const int w = pixelWidth();
  const int h = pixelHeight();
  // The set-up made the buffers at this size already; making them again costs a
  // multisampled colour and depth buffer and a float accumulation texture.
  if (target_.width != w || target_.height != h || target_.drawFramebuffer == 0) {
    createFrameTarget(target_, w, h);
    frameReady_ = false;  // the new buffers hold no frame yet
  }
  applyProjection(scene_->view, w, h);
  scene_->view.clientWidth = w;
  scene_->view.clientHeight = h;
}

void CZentorView::resizeEvent(QResizeEvent* event) {
  container_->setGeometry(rect());
  if (contextLive_) fitToWindow();
  QWidget::resizeEvent(event);
}

bool CZentorView::makeCurrent() {
  if (!context_) return false;
  if (surface_->handle()) return context_->makeCurrent(surface_);
  // Closing the main window takes the child window's surface with it, also while the
  // start-up scene is still loading behind a message (logging out then): the context and its
  // objects live on, current on a small off-screen surface until the window has one again.
  if (!spareSurface_) {
    spareSurface_ = std::make_unique<QOffscreenSurface>();
    spareSurface_->setFormat(context_->format());
    spareSurface_->create();
  }
  return context_->makeCurrent(spareSurface_.get());
}

bool CZentorView::restoreContext() {
  if (!contextLive_ || !makeCurrent()) return false;
  bindFrameTarget(target_);
  return true;
}

bool CZentorView::renderOneFrame() {
  // While a video export writes frames, it draws them itself; a frame of the window between
  // two of them would move the animation on by a step the video never shows.
  if (rendering_ || !contextLive_ || !isVisible() ||
      flagOn(scene_->exportSettings.videoExporting)) {
    return false;
  }
  if (!restoreContext()) return false;
  rendering_ = true;
  FrameContext frame{*scene_, shell_, target_};
  frame.store = store_.get();
  frame.shapes = shapes_.get();
  frame.effectsRuntime = effects_.get();
  frame.pacedSince = &pacedSince_;
  renderFrame(frame);
  shell_.keysRead();
  rendering_ = false;
  frameReady_ = true;
  if (presentFrame()) ++framesShown_;
  return true;
}

// Copies the finished frame to the window. Also called from an expose, which may come
// while a stage's chooser is open: the stage's own buffers are bound again when it goes on.
bool CZentorView::presentFrame() {
  if (!frameReady_ || !surface_->isExposed() || !makeCurrent()) return false;
  copyFinishedFrame(target_, context_->defaultFramebufferObject(), pixelWidth(), pixelHeight());
  context_->swapBuffers(surface_);
  return true;
}

std::vector<uint8_t> CZentorView::readFinishedFrame() {
  if (!restoreContext()) return {};
  return readFrameBgr(target_);
}

void CZentorView::chooseBackgroundColour() {
  if (!contextLive_) return;
  runBackgroundColourCommand(*scene_, shell_);
  restoreContext();
}

// The child window gets the mouse (and, where the platform sends them there, keys) that the
// view would get; a click gives the view the focus, as a click on any widget does.
bool CZentorView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != surface_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Expose:
      windowExposed();
      break;
    case QEvent::PlatformSurface:
      // The context must not stay current on a window the server is about to forget.
      if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
          context_ && QOpenGLContext::currentContext() == context_.get()) {
        context_->doneCurrent();
      }
      break;
    case QEvent::KeyPress:
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::KeyRelease:
      keyReleaseEvent(static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::FocusOut:
      focusOutEvent(static_cast<QFocusEvent*>(event));
      break;
    case QEvent::MouseButtonPress:
      setFocus(Qt::MouseFocusReason);
      mousePressEvent(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonRelease:
      mouseReleaseEvent(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseMove:
      mouseMoveEvent(static_cast<QMouseEvent*>(event));
      return true;
    default:
      break;
  }
  return false;
}

void CZentorView::keyPressEvent(QKeyEvent* event) {
  const int vk = virtualKeyFromQt(event->key());
  if (vk < 0) return QWidget::keyPressEvent(event);
  if (!event->isAutoRepeat()) shell_.recordKey(vk, true);
}

void CZentorView::keyReleaseEvent(QKeyEvent* event) {
  const int vk = virtualKeyFromQt(event->key());
  if (vk < 0) return QWidget::keyReleaseEvent(event);
  if (!event->isAutoRepeat()) shell_.recordKey(vk, false);
}

void CZentorView::focusOutEvent(QFocusEvent* event) {
  // A key released while another window has the focus must not stay held down.
  for (int vk = 0; vk < kKeyTableSize; ++vk) shell_.recordKey(vk, false);
  shell_.keysRead();
  QWidget::focusOutEvent(event);
}

namespace {

// Client position in device pixels, as the drag's turn rates are measured in them.
QPoint devicePosition(const QMouseEvent* event, qreal ratio) {
  return (event->position() * ratio).toPoint();
}

}  // namespace

// Qt grabs the mouse while a button is held, so a drag keeps its events outside the view.
void CZentorView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = devicePosition(event, devicePixelRatioF());
  if (event->button() == Qt::LeftButton) {
    mouseButtonDown(*scene_, MouseButton::Left, p.x(), p.y());
  } else if (event->button() == Qt::RightButton) {
    mouseButtonDown(*scene_, MouseButton::Right, p.x(), p.y());
  } else {
    QWidget::mousePressEvent(event);
  }
}

void CZentorView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    mouseButtonUp(*scene_, MouseButton::Left);
  } else if (event->button() == Qt::RightButton) {
    mouseButtonUp(*scene_, MouseButton::Right);
  } else {
    QWidget::mouseReleaseEvent(event);
  }
}

void CZentorView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = devicePosition(event, devicePixelRatioF());
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  mouseMoved(*scene_, p.x(), p.y(), shift);
}
