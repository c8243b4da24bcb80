// Draws the pictures of the main frame: the three toolbar strips (normal, hot, disabled),
// the program icon and the bulb of the tip dialog; and, for the desktop, the program icon
// and the scene file icon at each size asked for, in a hicolor theme tree under icons/.
// Run by the build:
//   vantorix_make_pictures <output folder> [icon size ...]
// Every toolbar picture is drawn from the same shapes with one of three palettes, so the
// hot and disabled looks always match the normal one.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Side of one toolbar cell and of the grid every picture is drawn on: the drawing functions use
// fixed coordinates in 0..48, toolbarStrip steps by it and onIconGrid scales from it.
constexpr int kCell = 48;  // toolbar button picture, pixels

// Colours by role rather than by picture, so one drawing function gives the normal, hot or
// disabled look just by being handed another palette; a glow with alpha 0 means no halo is drawn.
struct Palette {
  QColor outline, paper, body, accent, record, go, stop, glow;
};

Palette normalPalette() {
  return {QColor(0x1d, 0x24, 0x33), QColor(0xee, 0xf1, 0xf6), QColor(0x3a, 0x78, 0xb8),
          QColor(0xf0, 0xa8, 0x30), QColor(0xd8, 0x3a, 0x3a), QColor(0x3a, 0xa6, 0x55),
          QColor(0xc8, 0x3c, 0x3c), QColor(0, 0, 0, 0)};
}

Palette hotPalette() {
  return {QColor(0x0c, 0x12, 0x20), QColor(0xff, 0xff, 0xff),      QColor(0x4f, 0x9c, 0xf0),
          QColor(0xff, 0xc4, 0x40), QColor(0xff, 0x4a, 0x4a),      QColor(0x46, 0xd0, 0x68),
          QColor(0xf0, 0x48, 0x48), QColor(0xff, 0xe0, 0x80, 0x70)};
}

Palette disabledPalette() {
  return {QColor(0x8c, 0x8f, 0x96), QColor(0xe4, 0xe5, 0xe8), QColor(0xb4, 0xb7, 0xbd),
          QColor(0xc8, 0xca, 0xce), QColor(0xbe, 0xc0, 0xc4), QColor(0xbe, 0xc0, 0xc4),
          QColor(0xb4, 0xb7, 0xbd), QColor(0, 0, 0, 0)};
}

QPen outlinePen(const Palette& p, qreal width = 2.0) {
  return QPen(p.outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Both camera pictures put the dot at (38, 9) with radius 5.5, top right and clear of the camera
// body.
void drawRecordDot(QPainter& g, const Palette& p, QPointF centre, qreal radius) {
  g.setPen(outlinePen(p, 1.5));
  g.setBrush(p.record);
  g.drawEllipse(centre, radius, radius);
}

// Shared by both camera pictures, which draw their extras over it: the body spans x 5..33, the
// viewfinder continues from x 33 to 43, and two paper-filled circles sit above the body.
void drawCameraBody(QPainter& g, const Palette& p) {
  g.setPen(outlinePen(p));
  g.setBrush(p.body);
  g.drawRoundedRect(QRectF(5, 17, 28, 20), 4, 4);
  QPolygonF viewfinder({QPointF(33, 23), QPointF(43, 17), QPointF(43, 37), QPointF(33, 31)});
  g.drawPolygon(viewfinder);
  g.setBrush(p.paper);
  g.drawEllipse(QPointF(13, 14), 5, 5);
  g.drawEllipse(QPointF(25, 14), 5, 5);
}

// The page path cuts its top right corner from (29, 5) to (37, 13), and the polyline below then
// draws the fold inside that cut.
void drawNew(QPainter& g, const Palette& p) {
  QPainterPath page;
  page.moveTo(11, 5);
  page.lineTo(29, 5);
  page.lineTo(37, 13);
  page.lineTo(37, 43);
  page.lineTo(11, 43);
  page.closeSubpath();
  g.setPen(outlinePen(p));
  g.setBrush(p.paper);
  g.drawPath(page);
  g.drawPolyline(QPolygonF({QPointF(29, 5), QPointF(29, 13), QPointF(37, 13)}));
  g.setPen(QPen(p.body, 2, Qt::SolidLine, Qt::RoundCap));
  for (int y : {20, 26, 32}) g.drawLine(QPointF(16, y), QPointF(y == 32 ? 24 : 32, y));
  QPainterPath sparkle;  // four-pointed star: "something new"
  QPointF c(35, 36);
  sparkle.moveTo(c + QPointF(0, -9));
  // Each curve uses the centre as its control point, so the four sides bow inward while the tips
  // stay 9 pixels from (35, 36).
  sparkle.quadTo(c, c + QPointF(9, 0));
  sparkle.quadTo(c, c + QPointF(0, 9));
  sparkle.quadTo(c, c + QPointF(-9, 0));
  sparkle.quadTo(c, c + QPointF(0, -9));
  g.setPen(outlinePen(p, 1.5));
  g.setBrush(p.accent);
  g.drawPath(sparkle);
}

void drawControlDeck(QPainter& g, const Palette& p) {
  g.setPen(outlinePen(p));
  g.setBrush(p.body);
  g.drawRoundedRect(QRectF(5, 7, 38, 34), 5, 5);
  // Knob x for each of the three sliders at y 16, 24 and 32; each knob is a 6 x 8 rectangle
  // centred on (x, y).
  const qreal knobs[] = {30, 16, 24};
  for (int i = 0; i < 3; ++i) {
    qreal y = 16 + i * 8;
    g.setPen(QPen(p.paper, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(11, y), QPointF(37, y));
    g.setPen(outlinePen(p, 1.5));
    g.setBrush(p.accent);
    g.drawRoundedRect(QRectF(knobs[i] - 3, y - 4, 6, 8), 2, 2);
  }
}

void drawKeyframes(QPainter& g, const Palette& p) {
  g.setPen(outlinePen(p));
  g.setBrush(p.paper);
  g.drawRoundedRect(QRectF(4, 14, 40, 20), 3, 3);
  g.setPen(QPen(p.outline, 1));
  // Ticks every 4 pixels from x 8 to 40, longer at multiples of 8: the tick at x 8 runs from y 30
  // up to 26, the one at x 12 only to 28.
  for (int x = 8; x <= 40; x += 4) g.drawLine(QPointF(x, 30), QPointF(x, x % 8 == 0 ? 26 : 28));
  g.setPen(outlinePen(p, 1.5));
  g.setBrush(p.accent);
  for (qreal x : {12.0, 24.0, 36.0}) {
    QPolygonF diamond({QPointF(x, 17), QPointF(x + 5, 22), QPointF(x, 27), QPointF(x - 5, 22)});
    g.drawPolygon(diamond);
  }
  g.setPen(QPen(p.record, 2.5, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(QPointF(30, 9), QPointF(30, 39));
  g.setPen(outlinePen(p, 1.5));
  g.setBrush(p.record);
  g.drawPolygon(QPolygonF({QPointF(26, 7), QPointF(34, 7), QPointF(30, 12)}));
}

void drawRecordCamera(QPainter& g, const Palette& p) {
  drawCameraBody(g, p);
  drawRecordDot(g, p, QPointF(38, 9), 5.5);
}

void drawBackgroundColour(QPainter& g, const Palette& p) {
  QPainterPath palette;
  palette.addEllipse(QRectF(4, 8, 40, 32));
  QPainterPath thumb;
  thumb.addEllipse(QRectF(10, 27, 9, 8));
  QPainterPath notch;
  // The notch ellipse starts at x -2, past the palette's left edge, so subtracting it bites a gap
  // out of that side; the thumb hole and the gap show the transparent background.
  notch.addEllipse(QRectF(-2, 20, 14, 12));
  g.setPen(outlinePen(p));
  g.setBrush(p.paper);
  g.drawPath(palette.subtracted(thumb).subtracted(notch));
  const QColor blobs[] = {p.record, p.accent, p.go, p.body};
  const QPointF centres[] = {QPointF(16, 17), QPointF(27, 14), QPointF(36, 21), QPointF(31, 31)};
  g.setPen(outlinePen(p, 1.2));
  for (int i = 0; i < 4; ++i) {
    g.setBrush(blobs[i]);
    g.drawEllipse(centres[i], 4.5, 4.5);
  }
}

void drawAbout(QPainter& g, const Palette& p) {
  g.setPen(outlinePen(p));
  g.setBrush(p.body);
  g.drawEllipse(QPointF(24, 24), 19, 19);
  g.setPen(Qt::NoPen);
  g.setBrush(p.paper);
  g.drawEllipse(QPointF(24, 14), 3.5, 3.5);
  g.drawRoundedRect(QRectF(20.5, 20, 7, 17), 2.5, 2.5);
}

void drawPlay(QPainter& g, const Palette& p) {
  g.setPen(outlinePen(p));
  g.setBrush(p.go);
  g.drawPolygon(QPolygonF({QPointF(13, 7), QPointF(40, 24), QPointF(13, 41)}));
}

void drawStop(QPainter& g, const Palette& p) {
  g.setPen(outlinePen(p));
  g.setBrush(p.stop);
  g.drawRoundedRect(QRectF(9, 9, 30, 30), 4, 4);
}

void drawInstantCameraRecord(QPainter& g, const Palette& p) {
  drawCameraBody(g, p);
  // Drawn after the body and before the dot, so the bolt lies over the camera and the dot stays on
  // top.
  QPolygonF bolt({QPointF(24, 22), QPointF(16, 33), QPointF(21, 33), QPointF(17, 44),
                  QPointF(29, 30), QPointF(23, 30), QPointF(27, 22)});
  g.setPen(outlinePen(p, 1.5));
  g.setBrush(p.accent);
  g.drawPolygon(bolt);
  drawRecordDot(g, p, QPointF(38, 9), 5.5);
}

using DrawPicture = void (*)(QPainter&, const Palette&);

// Left to right as the toolbar shows them; separators take no picture.
const DrawPicture kToolbarPictures[] = {
    drawNew,   drawControlDeck, drawKeyframes, drawRecordCamera,       drawBackgroundColour,
    drawAbout, drawPlay,        drawStop,      drawInstantCameraRecord};

// The strip is kCell times the picture count wide, 48 x 9 = 432 by 48 pixels, one cell per entry
// of kToolbarPictures in order.
QImage toolbarStrip(const Palette& p) {
  const int count = int(std::size(kToolbarPictures));
  QImage strip(kCell * count, kCell, QImage::Format_ARGB32_Premultiplied);
  // Filled transparent first, since a new QImage holds uninitialised pixels and the pictures do
  // not cover the whole cell.
  strip.fill(Qt::transparent);
  QPainter g(&strip);
  g.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < count; ++i) {
    // save and restore around each cell make every translate start from the origin and drop each
    // picture's pen and brush; without them the offsets would add up, and cell 2 would land at 144
    // instead of 96.
    g.save();
    g.translate(i * kCell, 0);
    // Only the hot palette has a glow with alpha above 0; its halo fades from the glow colour at
    // the cell centre to transparent at radius 24.
    if (p.glow.alpha() > 0) {
      QRadialGradient glow(QPointF(24, 24), 24);
      glow.setColorAt(0, p.glow);
      glow.setColorAt(1, Qt::transparent);
      g.setPen(Qt::NoPen);
      g.setBrush(glow);
      g.drawEllipse(QPointF(24, 24), 24, 24);
    }
    kToolbarPictures[i](g, p);
    g.restore();
  }
  return strip;
}

// Drawn on a 48 x 48 grid and scaled, so every size shows the same picture.
QImage onIconGrid(int size, const std::function<void(QPainter&)>& draw) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter g(&icon);
  g.setRenderHint(QPainter::Antialiasing);
  // Scales the 48 grid to the requested side, for example 16 / 48 = 1/3, so a 16-pixel icon shows
  // the same drawing shrunk.
  g.scale(size / qreal(kCell), size / qreal(kCell));
  draw(g);
  return icon;
}

// A ringed planet; `box` is the square it fills on the 48 grid.
void drawRingedPlanet(QPainter& g, QRectF box) {
  const Palette p = normalPalette();
  // Only the box width is read, so the box must be square; k turns 48-grid numbers into box units,
  // e.g. 25 / 48 is about 0.52 for the scene file icon, giving a planet radius of about 6.8.
  const qreal k = box.width() / 48.0;
  const QPointF centre = box.center();
  QRadialGradient planet(centre - QPointF(5 * k, 5 * k), 20 * k);
  planet.setColorAt(0, QColor(0x8c, 0xc8, 0xff));
  planet.setColorAt(1, p.body.darker(150));
  g.setPen(Qt::NoPen);
  g.setBrush(planet);
  g.drawEllipse(centre, 13 * k, 13 * k);
  g.setBrush(Qt::NoBrush);
  g.setPen(QPen(p.accent, 2.5 * k));
  g.save();
  g.translate(centre);
  g.rotate(-20);
  // Qt arc angles are in sixteenths of a degree: starting at 180 degrees and spanning 180 draws
  // the lower half of the ring, which is drawn after the planet so it passes in front.
  g.drawArc(QRectF(-21 * k, -6 * k, 42 * k, 12 * k), 180 * 16, 180 * 16);  // the front half
  g.restore();
}

QImage programIcon(int size) {
  return onIconGrid(size, [](QPainter& g) {
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x10, 0x14, 0x2a));
    g.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    drawRingedPlanet(g, QRectF(0, 0, 48, 48));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    for (QPointF star : {QPointF(8, 9), QPointF(39, 7), QPointF(41, 38), QPointF(7, 40)})
      g.drawEllipse(star, 1, 1);
  });
}

// A page with a folded corner and a night sky holding the planet: a scene of the program.
QImage sceneFileIcon(int size) {
  return onIconGrid(size, [](QPainter& g) {
    const Palette p = normalPalette();
    QPainterPath page;
    page.moveTo(8, 2);
    page.lineTo(31, 2);
    page.lineTo(41, 12);
    page.lineTo(41, 46);
    page.lineTo(8, 46);
    page.closeSubpath();
    g.setPen(outlinePen(p, 1.5));
    g.setBrush(p.paper);
    g.drawPath(page);
    g.drawPolyline(QPolygonF({QPointF(31, 2), QPointF(31, 12), QPointF(41, 12)}));
    QPainterPath sky;
    sky.addRoundedRect(QRectF(12, 16, 25, 25), 3, 3);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x10, 0x14, 0x2a));
    g.drawPath(sky);
    // The clip is set only after the sky is filled, so the sky itself is unclipped and only the
    // planet and ring are cut to its rounded square.
    g.setClipPath(sky);  // the ring reaches past the sky's edge
    drawRingedPlanet(g, QRectF(12, 16, 25, 25));
  });
}

QImage tipBulb() {
  QImage bulb(kCell, kCell, QImage::Format_ARGB32_Premultiplied);
  bulb.fill(Qt::transparent);
  QPainter g(&bulb);
  g.setRenderHint(QPainter::Antialiasing);
  Palette p = normalPalette();
  QRadialGradient glass(QPointF(20, 15), 18);
  glass.setColorAt(0, QColor(0xff, 0xfb, 0xd8));
  glass.setColorAt(1, QColor(0xf6, 0xd0, 0x48));
  QPainterPath shape;
  shape.addEllipse(QRectF(11, 4, 26, 26));
  shape.addRect(QRectF(18, 24, 12, 10));
  g.setPen(outlinePen(p));
  g.setBrush(glass);
  // simplified() merges the circle and the neck rectangle into one outline, so the pen does not
  // trace the rectangle's top edge inside the glass.
  g.drawPath(shape.simplified());
  g.setBrush(QColor(0xa8, 0xad, 0xb8));
  g.drawRoundedRect(QRectF(17, 34, 14, 9), 2, 2);
  g.setPen(QPen(p.outline, 1.2));
  g.drawLine(QPointF(17, 38.5), QPointF(31, 38.5));
  g.setPen(QPen(QColor(0xc0, 0x80, 0x10), 1.5));
  g.drawPolyline(QPolygonF(
      {QPointF(20, 24), QPointF(22, 18), QPointF(24, 22), QPointF(26, 18), QPointF(28, 24)}));
  return bulb;
}

bool save(const QImage& image, const QString& folder, const QString& name) {
  QString path = folder + '/' + name;
  // mkpath creates every missing parent folder of the full path, including ones named inside name
  // such as icons/hicolor/...; failing to make the folder or write the PNG prints the path and
  // returns false.
  if (QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG")) return true;
  std::fprintf(stderr, "vantorix_make_pictures: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

// icons/hicolor/<size>x<size>/{apps,mimetypes}/..., the layout the icon theme installs.
bool saveDesktopIcons(const QString& folder, int size) {
  // %1 appears twice and arg fills both, so size 32 gives icons/hicolor/32x32/; the && skips the
  // scene file icon when the program icon fails.
  const QString sized = QString("icons/hicolor/%1x%1/").arg(size);
  return save(programIcon(size), folder, sized + "apps/vantorix.png") &&
         save(sceneFileIcon(size), folder, sized + "mimetypes/application-x-vantorix-scene.png");
}

// Exits with 2 on a usage error or a bad icon size, 1 when a picture fails to save, and 0
// otherwise; the fixed pictures are written before any icon size is read.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vantorix_make_pictures <output folder> [icon size ...]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  QString folder = QString::fromLocal8Bit(argv[1]);
  bool ok = save(toolbarStrip(normalPalette()), folder, "toolbar_normal.png") &&
            save(toolbarStrip(hotPalette()), folder, "toolbar_hot.png") &&
            save(toolbarStrip(disabledPalette()), folder, "toolbar_disabled.png") &&
            save(programIcon(kCell), folder, "vantorix.png") &&
            save(tipBulb(), folder, "tip_bulb.png");
  for (int i = 2; ok && i < argc; ++i) {
    // atoi gives 0 for text that is not a number, which the range check then rejects, e.g. abc
    // becomes 0 and the program exits with 2; pictures already saved stay on disk.
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "vantorix_make_pictures: icon size %s is not 8..1024\n", argv[i]);
      return 2;
    }
    ok = saveDesktopIcons(folder, size);
  }
  return ok ? 0 : 1;
}
