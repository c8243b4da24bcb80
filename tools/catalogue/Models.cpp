// The built-in craft and props, modelled from lathes, extrusions, lofts and mirrored parts in
// model space (y up, nose along +z). Objects are split by part so that the model pages can
// take the larger craft apart one object at a time.
#include "Generators.h"
#include "Mesh.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace catalogue {

namespace {

constexpr float kPi = 3.14159265358979f;

// Converts degrees to radians with the file's float pi; 90 gives about 1.5708. Only the
// deflector's strut and rib angles go through it, and the other builders multiply by kPi
// themselves.
float radians(float degrees) {
  return degrees * kPi / 180.0f;
}

// Turns a part built around the z axis so that its axis becomes y.
Part upright(const Part& p) {
  // rotateX(-90) sends +z to +y and +y to -z, so a lathe profile's z is read as height. For
  // example, the tree trunk profile running from 0 to 6.2 ends up standing 6.2 units tall. The
  // turn has determinant +1, so the winding is kept.
  return transformed(p, rotateX(-90));
}

// Rotation taking +z to the direction d.
Mat4 orientZ(Vec3 d) {
  // Normalising first lets callers pass an unscaled offset such as b - a. A zero vector comes back
  // as (0, 1, 0), so a zero-length bar points up.
  d = normalize(d);
  // The helper axis must not be parallel to d, or the cross product below collapses. Directions
  // within about 18 degrees of vertical (|d.y| > 0.95) use x instead of y.
  Vec3 up = std::fabs(d.y) > 0.95f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  Vec3 x = normalize(cross(up, d));
  // d × x completes a right-handed set with x × y = d. The columns therefore have determinant +1,
  // and the winding survives the transform.
  Vec3 y = cross(d, x);
  Mat4 m;
  // Column-major, so each basis vector fills one column and apply() sends local x, y and z onto
  // it. Case d = (0, 0, 5): x = (1, 0, 0) and y = (0, 1, 0), which is the identity. Case d = (0,
  // 1, 0): local x goes to +z, y to +x and z to +y.
  m.m[0] = x.x, m.m[1] = x.y, m.m[2] = x.z;
  m.m[4] = y.x, m.m[5] = y.y, m.m[6] = y.z;
  m.m[8] = d.x, m.m[9] = d.y, m.m[10] = d.z;
  // The translation column keeps Mat4's default zeros, so this is a pure rotation. Callers add a
  // translate() on the left.
  return m;
}

// A bar of rectangular section from a to b.
Part strut(Vec3 a, Vec3 b, float width, float thickness) {
  float len = length(b - a);
  // The box is built along +z from 0 to the bar's length, centred on the axis. width runs along
  // the local x that orientZ picks and thickness along its y. For a level bar that makes width
  // horizontal.
  Part p = box({-width / 2, -thickness / 2, 0}, {width / 2, thickness / 2, len});
  // The box is first turned onto b - a and then moved so that its base sits at a. Every strut and
  // rod in this file relies on this order.
  return transformed(p, translate(a) * orientZ(b - a));
}

// A round rod from a to b.
Part rod(Vec3 a, Vec3 b, float radius, int segments = 10) {
  // The same frame as strut: a cylinder from z 0 to the length, turned onto b - a and then moved
  // to a, with caps by default.
  Part p = cylinderZ(radius, 0, length(b - a), segments);
  return transformed(p, translate(a) * orientZ(b - a));
}

// A flat plate from a planform given in (x, z), between heights y0 and y1.
Part plate(std::vector<Vec2> planformXZ, float y0, float y1) {
  std::vector<Vec2> xy;
  // The planform's second coordinate is negated so that rotateX(-90) turns it back into +z.
  // Negating mirrors the polygon, so the points are walked in reverse to restore the
  // counter-clockwise order that extrude needs. A point (12, 0.5) becomes (12, -0.5) here and ends
  // at x 12, z 0.5.
  for (auto it = planformXZ.rbegin(); it != planformXZ.rend(); ++it) xy.push_back({it->x, -it->y});
  // After the turn, the extrusion depth y0..y1 becomes height y. The planform must run
  // counter-clockwise in (x, z).
  return transformed(extrude(xy, y0, y1), rotateX(-90));
}

// A hull of revolution along z from a (z, radius) profile, tail first.
Part hull(const std::vector<Vec2>& profile, int segments = 24) {
  // A full 360-degree lathe with 24 segments unless the caller passes fewer. Small parts such as
  // nozzles and bullets pass 8 to 16.
  return lathe(profile, segments);
}

Part moved(const Part& p, Vec3 t) {
  return transformed(p, translate(t));
}
Part scaled(const Part& p, Vec3 s) {
  // A negative factor is a mirror, and transformed reverses the winding for it. The lower
  // star-destroyer wedge, scaled by (1, -1, 1), keeps outward faces this way.
  return transformed(p, scaling(s));
}

Part both(const Part& p) {
  // The original plus its copy mirrored in x, in one part. A part that already straddles x = 0
  // would be doubled onto itself, so callers build the +x side only.
  Part out = p;
  out.append(mirroredX(p));
  return out;
}

// A lumpy rock: a sphere pushed in and out by noise.
Part rock(float radius, uint32_t seed) {
  // 20 segments by 14 rings. The uv the sphere gives are left in place; asteroids() overwrites
  // them with a projection.
  Part p = sphere(radius, 20, 14);
  for (Vec3& v : p.v) {
    // The displacement depends only on each vertex's direction. Coincident vertices, such as a
    // seam or pole repeated in the sphere's list, move to the same place, so the surface stays
    // closed.
    Vec3 n = normalize(v);
    // Noise is sampled on the unit sphere scaled by 1.5, so the seed alone sets the lump pattern.
    // The 0.35 factor sets how far the radius swings around 1.
    float k = 1.0f + 0.35f * fbm(n.x * 1.5f, n.y * 1.5f, n.z * 1.5f, seed, {4});
    v = n * (radius * k);
  }
  return p;
}

void finish(Model& m, Output& out, const std::string& path) {
  // Each builder ends here, handing the finished model and its path to out.model.
  out.model(path, m);
}

// ----- Star ships -----------------------------------------------------------------------------

Part saucer(float radius, float below, float above, float dome, int segments = 48) {
  // The profile runs (height, radius) from -below to above + dome. Radius 0 at both ends closes
  // the underside and the dome. The widest ring, at height 0, has the full radius.
  std::vector<Vec2> profile = {{-below, 0},
                               {-below, radius * 0.18f},
                               {-below * 0.75f, radius * 0.6f},
                               {-below * 0.3f, radius * 0.93f},
                               {0, radius},
                               {above * 0.35f, radius * 0.96f},
                               {above * 0.8f, radius * 0.6f},
                               {above, radius * 0.2f},
                               {above + dome, 0}};
  // upright makes the lathe axis vertical, so the saucer lies in the x-z plane.
  Part p = upright(lathe(profile, segments));
  // Top-down planar mapping: u from x over ±radius, and v from z reversed, so the front rim (z =
  // +radius) gets v = 0. With radius 30, the centre maps to (0.5, 0.5). The upper and lower faces
  // share one image.
  projectUv(p, 0, -radius, radius, 2, radius, -radius);
  return p;
}

Part nacelle(float length, float radius) {
  // Runs from z 0 to length with radius 0 at both ends. The back is a flat disc of 0.7r bevelled
  // out to full radius by 5% of the length, and the front narrows to 0.8r before closing.
  return hull({{0, 0},
               {0, radius * 0.7f},
               {length * 0.05f, radius},
               {length * 0.9f, radius},
               {length, radius * 0.8f},
               {length, 0}},
              16);
}

Part nacelleCap(float length, float radius) {
  // Starts with the same ring the nacelle ends on (z = length, radius 0.8r) and domes forward to
  // length + 0.6r. Given the same length, radius and placement, it sits exactly on the nacelle's
  // front.
  return hull({{length, 0},
               {length, radius * 0.8f},
               {length + radius * 0.5f, radius * 0.5f},
               {length + radius * 0.6f, 0}},
              16);
}

// The navigational deflector of the galaxy-class hull: a concave dish in a deep collar, a
// backing shell that runs into the secondary hull, an emitter spike held by four struts, ribs
// across the dish and two mounting struts. Built facing +z around the origin, dish radius 4.
struct Deflector {
  // Kept as separate parts so each craft chooses the grouping. The galaxy and classic builders
  // merge the housing into the hull object and the dish pieces into one blue object.
  // deflectorSection gives every piece its own object.
  Part dish, ribs, housing, mounts, emitter, struts, tip;
};

Deflector deflectorAssembly() {
  const float r = 4.0f;
  // Height of the concave face at a given radius: -0.8 at the centre rising to 0.3 at the rim. At
  // radius 2 it is -0.8 + 1.1 × 0.25 = -0.525.
  auto depth = [&](float rad) { return -0.8f + 1.1f * (rad / r) * (rad / r); };
  Deflector d;
  // Back of the dish to its rim, then the concave face back to the centre.
  std::vector<Vec2> dishProfile = {{-1.6f, 0}, {-1.5f, r * 0.5f}, {-0.2f, r}, {0.3f, r}};
  // Starts at i = 7 because the rim point (0.3, r) equals depth(r) and is already in the profile.
  // The last point has radius 0, which closes the dish centre. The profile doubles back along z,
  // so the lathe gets both the back shell and the concave front.
  for (int i = 7; i >= 0; --i) dishProfile.push_back({depth(r * i / 8.0f), r * i / 8.0f});
  d.dish = lathe(dishProfile, 40);
  // A front-on projection over the dish radius, so the texture lies across the face like a
  // picture. The other deflector parts keep their lathe coordinates.
  projectUv(d.dish, 0, -r, r, 1, -r, r);
  // Collar: a thick ring standing proud of the dish rim, closed on itself.
  d.housing = lathe({{-1.2f, r * 0.97f},
                     {-1.2f, r * 1.28f},
                     {0.2f, r * 1.32f},
                     {0.9f, r * 1.18f},
                     {0.9f, r * 1.02f},
                     {-1.2f, r * 0.97f}},
                    40);
  // The backing shell is closed at both ends. Its widest point, 1.28r at z -1.2, matches the
  // collar's outer back corner, so the shell meets the collar there.
  d.housing.append(
      hull({{-4.5f, 0}, {-4.5f, r * 0.7f}, {-3, r * 1.05f}, {-1.2f, r * 1.28f}, {-1.1f, 0}}, 32));
  // Two mounting struts from the top of the collar, raked back into the hull.
  d.mounts = both(strut({1.4f, r * 1.1f, -0.6f}, {0.5f, r * 1.55f, -4.5f}, 0.6f, 0.5f));
  // The base sits at depth(0) - 0.1 = -0.9, a little behind the dish centre, so no gap shows where
  // the spike meets the dish. The spike narrows to a point at z 3.0.
  d.emitter = hull(
      {{depth(0) - 0.1f, 0}, {depth(0) - 0.1f, 0.9f}, {0.2f, 0.7f}, {2.4f, 0.28f}, {3.0f, 0}}, 16);
  // Centred on the emitter's point at z 3.0.
  d.tip = moved(sphere(0.45f, 16, 10), {0, 0, 3.0f});
  // Four struts at 45, 135, 225 and 315 degrees, from radius 1.15r = 4.6 on the collar face (z
  // 0.8) in to the emitter axis at z 2.0.
  for (int k = 0; k < 4; ++k) {
    float a = radians(45.0f + 90.0f * k);
    Vec3 rim{std::cos(a) * r * 1.15f, std::sin(a) * r * 1.15f, 0.8f};
    d.struts.append(rod(rim, {0, 0, 2.0f}, 0.12f, 6));
  }
  // Three ribs 120 degrees apart starting straight up (90 degrees), from a quarter of the radius
  // out to just inside the rim.
  for (int k = 0; k < 3; ++k) {
    float a = radians(90.0f + 120.0f * k);
    Vec3 dir{std::cos(a), std::sin(a), 0};
    Vec3 from = dir * (r * 0.25f), to = dir * (r * 0.97f);
    // Each end is lifted 0.12 above the face. The face curves upward faster than linearly, so the
    // straight rib between the ends stays in front of the dish along its whole length. The ends
    // run from about z -0.61 to z 0.36.
    from.z = depth(r * 0.25f) + 0.12f;
    to.z = depth(r * 0.97f) + 0.12f;
    d.ribs.append(strut(from, to, 0.3f, 0.25f));
  }
  return d;
}

// Where the deflector sits on the galaxy-class secondary hull: under its bow, tilted down a
// little. The separate deflector model uses the same frame so it lands on the body's.
Mat4 deflectorPlacement() {
  // The scale is applied first, then an 8-degree tilt about x, then a move to (0, -3, 11). The
  // dish radius shrinks from 4 to 3.2. The galaxy builder and deflectorSection both call this, so
  // the separate deflector file lands on the body.
  return translate({0, -3.0f, 11.0f}) * rotateX(8) * scaling({0.8f, 0.8f, 0.8f});
}

// Classic starship: round saucer ahead and above a cylindrical secondary hull, two nacelles on
// swept pylons above and behind.
void classicStarship(Output& out, const std::string& path, const std::string& skin, bool zUp) {
  Model m;
  // Up::Z makes the writer store z-up with the nose along -y. Up::Y keeps model space.
  m.fileUp = zUp ? Model::Up::Z : Model::Up::Y;
  // Only the hull material carries the skin texture; glow and blue are flat colours.
  m.material("Hull", rgb8(210, 214, 220), skin);
  m.material("Glow", rgb8(255, 80, 40));
  m.material("Blue", rgb8(90, 150, 255));
  // Radius 30 with the rim at height 10 and its centre 18 ahead of the origin.
  m.object("Saucer", "Hull", moved(saucer(30, 2.6f, 3.2f, 1.6f), {0, 10, 18}));
  Part neck =
      transformed(box({-2.2f, -1.2f, 0}, {2.2f, 1.2f, 12}), translate({0, 2, 4}) * rotateX(-40));
  m.object("Neck", "Hull", neck);
  // The same deflector as the galaxy class, smaller, at the bow of the secondary hull.
  Deflector d = deflectorAssembly();
  // Scale 0.68 and move to z 8.6. The dish radius becomes 2.72, which fits the secondary hull's
  // front, closing at z 8 to 8.5.
  Mat4 at = translate({0, 0, 8.6f}) * scaling({0.68f, 0.68f, 0.68f});
  // The secondary hull runs from z -32 to 8.5 with a widest radius of 5.5 and is closed at both
  // ends.
  Part engineer = hull({{-32, 0}, {-32, 3}, {-30, 5}, {-10, 5.5f}, {4, 5}, {8, 3.5f}, {8.5f, 0}});
  engineer.append(transformed(d.housing, at));
  m.object("Engineer", "Hull", engineer);
  // The emitter, struts, ribs and tip join the dish in one blue object. The deflector mounts are
  // not used on this craft.
  Part dish = d.dish;
  for (const Part* p : {&d.emitter, &d.struts, &d.ribs, &d.tip}) dish.append(*p);
  m.object("Dish", "Blue", transformed(dish, at));
  // The pylon runs from the hull at (3, 2, -18) up and back to (11, 13, -28), on the +x side.
  // both() adds the other side.
  Part pylon = strut({3, 2, -18}, {11, 13, -28}, 1.2f, 3.0f);
  m.object("Pylons", "Hull", both(pylon));
  // The nacelle spans z 0 to 40 and, moved by -50, runs from -50 to -10 on the axis x 11, y 13.
  // The pylon's top end at z -28 lies inside that span.
  Part nac = moved(nacelle(40, 2.6f), {11, 13, -50});
  m.object("Nacelles", "Hull", both(nac));
  // The same length, radius and offset as the nacelle, so the cap closes its front at z -10.
  m.object("Bussard", "Glow", both(moved(nacelleCap(40, 2.6f), {11, 13, -50})));
  finish(m, out, path);
}

// Galaxy-class shape: a wide elliptical saucer, a long sloping secondary hull with its deflector
// and nacelles low and wide on pylons swept back.
void galaxyStarship(Output& out, const std::string& path, const std::string& skin, bool zUp,
                    bool bodyOnly, bool sleek) {
  Model m;
  m.fileUp = zUp ? Model::Up::Z : Model::Up::Y;
  m.material("Hull", rgb8(200, 204, 212), skin);
  m.material("Glow", rgb8(255, 70, 40));
  m.material("Blue", rgb8(80, 140, 255));
  // The saucer is lengthened along z only: 15% normally, 35% for the sleek version.
  float stretch = sleek ? 1.35f : 1.15f;
  // bodyOnly leaves out the saucer so that the secondary hull can be shown on its own.
  if (!bodyOnly) {
    Part s = scaled(saucer(30, 2.4f, 3.4f, 1.4f, 56), {1.0f, 1.0f, stretch});
    m.object("Saucer", "Hull", moved(s, {0, 6, sleek ? 22.0f : 18.0f}));
  }
  // Secondary hull: a loft of rounded sections that deepens towards the front.
  std::vector<Section> secs;
  // zs, hs and ws are read together by index. Each section is a 20-point ellipse, because loft
  // needs an equal point count in every section.
  const float zs[] = {-40, -30, -15, 0, 8, 12};
  const float hs[] = {3.5f, 6, 8, 9, 8, 4};
  const float ws[] = {3, 5, 6.5f, 7, 6.5f, 4};
  for (int i = 0; i < 6; ++i) {
    std::vector<Vec2> ring = ellipse(20, ws[i], hs[i] * 0.55f);
    // Shifting down by 0.3 × height lets the hull hang below its axis. At z 0 (width 7, height 9),
    // the ellipse's vertical radius is 4.95 about y -2.7.
    for (Vec2& q : ring) q.y += -hs[i] * 0.3f;
    secs.push_back({ring, zs[i]});
  }
  Deflector d = deflectorAssembly();
  Mat4 at = deflectorPlacement();
  Part engineer = loft(secs);
  engineer.append(transformed(d.housing, at));
  // Unlike the classic craft, this hull also carries the mounting struts. They take the same
  // placement as the rest of the deflector.
  engineer.append(transformed(d.mounts, at));
  m.object("Engineer", "Hull", engineer);
  Part dish = d.dish;
  for (const Part* p : {&d.emitter, &d.struts, &d.ribs, &d.tip}) dish.append(*p);
  // Object names stay within the 10 characters the writer's MeshObject allows.
  m.object("Deflect", "Blue", transformed(dish, at));
  // Pylons run from under the hull at (4, -2, -20) out to (18, 2, -30), 1.4 by 4.5 in section.
  Part pylon = strut({4, -2, -20}, {18, 2, -30}, 1.4f, 4.5f);
  m.object("Pylons", "Hull", both(pylon));
  float nacLen = sleek ? 52.0f : 44.0f;
  // Squashing y to 0.8 flattens the nacelle to an ellipse 2.8 wide by 2.24 high.
  Part nac = scaled(moved(nacelle(nacLen, 2.8f), {0, 0, 0}), {1.0f, 0.8f, 1.0f});
  // From z -46 the nacelle reaches -2 (length 44) or +6 (length 52, sleek). The pylon tips at z
  // -30 stay inside it.
  m.object("Nacelles", "Hull", both(moved(nac, {18, 3, -46})));
  // Same scale and offset as the nacelle, so the cap meets its front ring.
  m.object("Bussard", "Glow",
           both(moved(scaled(nacelleCap(nacLen, 2.8f), {1, 0.8f, 1}), {18, 3, -46})));
  finish(m, out, path);
}

void deflectorSection(Output& out) {
  Model m;
  // Stored z-up, as are the galaxy files written with zUp true. The separate deflector therefore
  // shares their orientation as well as their placement.
  m.fileUp = Model::Up::Z;
  m.material("Dish", rgb8(120, 180, 255), "Textures/Deflector.jpg");
  m.material("Hull", rgb8(190, 194, 200));
  m.material("Glow", rgb8(255, 200, 120));
  Deflector d = deflectorAssembly();
  Mat4 at = deflectorPlacement();
  // Every deflector piece is its own object here, so the model page can take them apart one by
  // one. Only the housing and mounts are merged below.
  m.object("Dish", "Dish", transformed(d.dish, at));
  m.object("Ribs", "Hull", transformed(d.ribs, at));
  Part housing = d.housing;
  housing.append(d.mounts);
  m.object("Housing", "Hull", transformed(housing, at));
  m.object("Emitter", "Hull", transformed(d.emitter, at));
  m.object("Struts", "Hull", transformed(d.struts, at));
  m.object("Tip", "Glow", transformed(d.tip, at));
  finish(m, out, "Models/EnterpriseDeflectD.3ds");
}

// ----- Aircraft --------------------------------------------------------------------------------

std::vector<Vec2> ellipticWing(float span, float rootChord, int n) {
  // Elliptical planform, leading edge forward (+z), trailing edge straight-ish.
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    float t = float(i) / n, x = span * t;
    // The chord follows an ellipse across the span. The floor of 0.02 under the square root keeps
    // a tip chord of about 0.14 × root instead of 0, so the tip edge has length. With span 9, root
    // 4.2 and n 12, the root chord is 4.2 and the tip about 0.59.
    float chord = rootChord * std::sqrt(std::max(0.02f, 1 - t * t));
    // The leading edge lies 40% of the chord ahead of the spar line and the trailing edge 60%
    // behind. The root spans z +1.68 to -2.52 in the example.
    pts.push_back({x, chord * 0.4f});
  }
  // Both loops put a point at x = span, so the tip is a short edge and the outline has 2(n + 1)
  // points.
  for (int i = n; i >= 0; --i) {
    float t = float(i) / n, x = span * t;
    float chord = rootChord * std::sqrt(std::max(0.02f, 1 - t * t));
    pts.push_back({x, -chord * 0.6f});
  }
  // Counter-clockwise in (x, z): walk the leading edge outwards, the trailing edge back.
  std::vector<Vec2> ccw(pts.rbegin(), pts.rend());
  // pts runs out along the leading edge and back along the trailing edge, which is clockwise in
  // (x, z). The reversed copy is counter-clockwise, as plate() requires.
  return ccw;
}

void spitfire(Output& out, const std::string& path) {
  Model m;
  m.material("Camo", rgb8(90, 100, 60), "Textures/SpitfireTexture.jpg");
  m.material("Canopy", rgb8(150, 190, 220));
  m.material("Prop", rgb8(40, 40, 40));
  // Profile from tail (z -15) to nose (z 11), widest at 2.1 around z 3, with closed ends.
  Part fuselage = hull({{-15, 0},
                        {-15, 0.4f},
                        {-12, 1.0f},
                        {-4, 1.9f},
                        {3, 2.1f},
                        {8, 1.9f},
                        {10.5f, 1.5f},
                        {11, 0}},
                       20);
  // The section is narrowed to 85% and made 10% taller, so it is no longer round.
  fuselage = scaled(fuselage, {0.85f, 1.1f, 1});
  // Side projection: u along the length (-15..11) and v over height (-3..3). Both flanks get the
  // same image.
  projectUv(fuselage, 2, -15, 11, 1, -3, 3);
  m.object("Fuselage", "Camo", fuselage);
  Part wing = plate(ellipticWing(9, 4.2f, 12), -0.25f, 0.25f);
  // The wing is rolled 5 degrees about z for dihedral, then dropped 1 and moved forward 2 before
  // it is mirrored.
  wing = transformed(wing, translate({0.8f, -1.0f, 2.0f}) * rotateZ(5));
  // Top-down mapping: u over x from -10 to 10 and v over z from -4 to 6, applied to the +x wing
  // before both().
  projectUv(wing, 0, -10, 10, 2, -4, 6);
  m.object("Wings", "Camo", both(wing));
  Part tail = plate(ellipticWing(3.2f, 2.0f, 8), -0.12f, 0.12f);
  m.object("Tailplane", "Camo", both(moved(tail, {0.3f, 0.3f, -13})));
  // rotateZ(90) turns the plate's span (x) into height (y), standing the fin up. It is then raised
  // 0.8 and set back to z -13.2. There is a single fin, so it is not mirrored.
  Part fin = transformed(plate(ellipticWing(3.4f, 2.4f, 8), -0.12f, 0.12f),
                         translate({0, 0.8f, -13.2f}) * rotateZ(90));
  m.object("Fin", "Camo", fin);
  Part canopy = scaled(sphere(1.0f, 16, 10), {0.8f, 0.9f, 2.4f});
  m.object("Canopy", "Canopy", moved(canopy, {0, 1.9f, 1}));
  // The spinner starts at z 11, where the fuselage closes, and comes to a point at 13.
  m.object("Spinner", "Prop", hull({{11, 0}, {11, 0.8f}, {12, 0.6f}, {13, 0}}, 16));
  // One blade 4.2 long up +y from the hub axis, 0.5 wide and 0.1 thick.
  Part blade = box({-0.25f, 0, -0.05f}, {0.25f, 4.2f, 0.05f});
  Part prop;
  for (int i = 0; i < 4; ++i)
    prop.append(
        transformed(blade, translate({0, 0, 11.6f}) * rotateZ(45.0f + 90.0f * i) * rotateY(20)));
  m.object("Propeller", "Prop", prop);
  // A single box under the belly on the +x side, y -2 to -1.3. It is not mirrored.
  Part radiator = box({1.0f, -2.0f, 0.5f}, {2.0f, -1.3f, 3.5f});
  m.object("Radiator", "Camo", radiator);
  finish(m, out, path);
}

void xwing(Output& out, const std::string& path) {
  Model m;
  m.material("Hull", rgb8(220, 220, 214), "Textures/XWDOWN.jpg");
  m.material("Engine", rgb8(255, 120, 90));
  m.material("Canopy", rgb8(60, 70, 80));
  // Long pointed nose and a box body.
  std::vector<Section> body;
  // Trapezoids with a bottom width of 2w and a top of 1.6w, listed counter-clockwise. They shrink
  // from the tail at z -8 to a 0.3 point at z 20.
  const float zs[] = {-8, 0, 6, 14, 20};
  const float ws[] = {2.4f, 2.4f, 1.8f, 1.0f, 0.3f};
  const float hs[] = {2.4f, 2.2f, 1.8f, 1.0f, 0.3f};
  for (int i = 0; i < 5; ++i)
    body.push_back({{{-ws[i], -hs[i] / 2},
                     {ws[i], -hs[i] / 2},
                     {ws[i] * 0.8f, hs[i] / 2},
                     {-ws[i] * 0.8f, hs[i] / 2}},
                    zs[i]});
  m.object("Fuselage", "Hull", loft(body));
  m.object("Canopy", "Canopy", moved(scaled(sphere(1, 12, 8), {1.0f, 0.7f, 2.2f}), {0, 1.2f, 2}));
  // Four wings in an X; each carries an engine and a cannon at its tip.
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the x sign and bit 1 the y sign: i = 0 (+, +), 1 (-, +), 2 (+, -), 3 (-,
    // -).
    float sx = (i & 1) ? -1.0f : 1.0f, sy = (i & 2) ? -1.0f : 1.0f;
    // The roll sign is sx × sy, so it flips whenever exactly one side is mirrored.
    Mat4 tilt = rotateZ(sx * sy * 14.0f);
    Part wing = plate({{0, 2}, {12, 0.5f}, {12, -2.5f}, {0, -6}}, -0.2f, 0.2f);
    Part engine =
        moved(hull({{-9, 0}, {-9, 1.1f}, {-8, 1.3f}, {3, 1.3f}, {4, 0}}, 14), {2.6f, 0.8f, 0});
    Part cannon = rod({12.2f, 0, -3}, {12.2f, 0, 12}, 0.25f, 8);
    Part glow = moved(hull({{-9.3f, 0}, {-9.3f, 1.0f}, {-9.0f, 0}}, 14), {2.6f, 0.8f, 0});
    // The tilt is applied first, then the sign flips. For i = 1 and 2 one factor is negative,
    // which is a mirror, and transformed reverses the winding. For i = 3 the two negative factors
    // amount to a rotation, so the winding is left as is.
    Mat4 place = scaling({sx, sy, 1}) * tilt;
    // A single-digit suffix keeps names such as Exhaust4 within the 10-character object name
    // limit.
    std::string n = std::to_string(i + 1);
    m.object("Wing" + n, "Hull", transformed(wing, place));
    m.object("Engine" + n, "Hull", transformed(engine, place));
    m.object("Cannon" + n, "Hull", transformed(cannon, place));
    m.object("Exhaust" + n, "Engine", transformed(glow, place));
  }
  finish(m, out, path);
}

void tieFighter(Output& out, const std::string& path, bool bomber) {
  Model m;
  // The bomber and fighter differ only in their hull texture file.
  m.material("Hull", rgb8(150, 156, 166),
             bomber ? "Textures/SpitfireTexture.jpg" : "Textures/coolshine.jpg");
  m.material("Panel", rgb8(50, 54, 62));
  m.material("Window", rgb8(30, 40, 50));
  // Projected front-on over the sphere's x-y extent, so the image faces forward.
  Part ball = sphere(3.2f, 24, 16);
  projectUv(ball, 0, -3.2f, 3.2f, 1, -3.2f, 3.2f);
  // The bomber offsets the cockpit to -x and 1 forward and sets a pod alongside at x 2.6.
  if (bomber) {
    m.object("Cockpit", "Hull", moved(ball, {-2.2f, 0, 1}));
    Part pod = hull({{-7, 0}, {-7, 2.4f}, {-5, 2.8f}, {4, 2.8f}, {7, 1.5f}, {7.5f, 0}}, 18);
    m.object("BombPod", "Hull", moved(pod, {2.6f, 0, 0}));
  } else {
    m.object("Cockpit", "Hull", ball);
  }
  // A thin cone 0.4 deep with radius 1.6. Its base sits 0.1 inside the ball's front: at z 3.1
  // against the sphere's 3.2, or 4.1 against 4.2 for the offset bomber cockpit.
  m.object("Window", "Window",
           moved(hull({{0, 0}, {0, 1.6f}, {0.4f, 0}}, 8),
                 {bomber ? -2.2f : 0.0f, 0, bomber ? 4.1f : 3.1f}));
  // Hexagonal wings on short arms at either side (bent hexagons for the bomber).
  float arm = bomber ? 6.5f : 5.5f;
  // The arm runs along +x from 2.5, inside the ball's radius of 3.2, out to arm. both() supplies
  // the left arm.
  Part armPart = rod({2.5f, 0, 0}, {arm, 0, 0}, 0.8f, 10);
  m.object("Arms", "Hull", both(moved(armPart, {bomber ? 0.4f : 0.0f, 0, 0})));
  // Starting at 90 degrees puts a vertex at the top of the hexagon.
  std::vector<Vec2> hexagon = regularPolygon(6, 8.0f, 90);
  Part wing;
  if (bomber) {
    // Bent wings: two halves angled inwards.
    std::vector<Vec2> half = {{0, -4}, {0, 4}, {-7, 8}, {-7, -8}};
    // The extruded polygon lies in x-y. rotateY(90) sends its x to -z and the extrusion depth to
    // x, so the panel stands in the y-z plane. This half spans y 0 to 7 and the lower half y -7 to
    // 0.
    Part top = transformed(extrude({{-8, 0}, {8, 0}, {4, 7}, {-4, 7}}, -0.2f, 0.2f), rotateY(90));
    Part bottom =
        transformed(extrude({{-4, -7}, {4, -7}, {8, 0}, {-8, 0}}, -0.2f, 0.2f), rotateY(90));
    // Opposite 18-degree turns about z swing each half's far edge (7 out from the join) about 2.2
    // towards +x. The halves meet along y = 0 and, after the move to +x, their edges lean away
    // from the cockpit.
    top = transformed(top, rotateZ(-18));
    bottom = transformed(bottom, rotateZ(18));
    wing.append(top);
    wing.append(bottom);
    (void)half;
  } else {
    // A flat hexagon 0.4 thick, stood up the same way as the bomber halves.
    wing = transformed(extrude(hexagon, -0.2f, 0.2f), rotateY(90));
  }
  // Radius 6.6 against the wing's 8, and 0.5 thick against 0.4, so the darker panel stands proud
  // on both faces. Only the fighter uses it.
  Part panel = transformed(extrude(regularPolygon(6, 6.6f, 90), -0.25f, 0.25f), rotateY(90));
  // Fighter: the wing's centre plane is at arm + 0.2, so its inner face (0.2 in) touches the arm's
  // end. Bomber: the arm ends at 6.9 and the wing centre is at 7.1.
  m.object("Wings", "Hull", both(moved(wing, {arm + (bomber ? 0.6f : 0.2f), 0, 0})));
  if (!bomber) m.object("Panels", "Panel", both(moved(panel, {arm + 0.2f, 0, 0})));
  finish(m, out, path);
}

void starDestroyer(Output& out) {
  Model m;
  m.material("Hull", rgb8(190, 194, 200), "Textures/coolshine.jpg");
  m.material("Engine", rgb8(140, 180, 255));
  // A long arrowhead: top and bottom halves lofted from triangles, a ridge along the middle.
  auto wedge = [](float height) {
    std::vector<Section> secs;
    for (int i = 0; i <= 6; ++i) {
      // Seven sections from z -60 (t = 0) to z 100 (t = 1). The half-width falls from 45.5 to 0.5;
      // the floor of 0.5 keeps the bow section from collapsing to a point.
      float t = float(i) / 6, z = -60 + 160 * t;
      float half = 45 * (1 - t) + 0.5f;
      // Height shrinks to 5% at the bow. At t = 0.5 (z 20) the half-width is 23 and the height is
      // 0.525 × height.
      float h = height * (1 - t * 0.95f);
      // A trapezoid with a flat base on y = 0 and a top 30% as wide, counter-clockwise. The base
      // depends only on t, so any two wedges share it.
      secs.push_back({{{-half, 0}, {half, 0}, {half * 0.3f, h}, {-half * 0.3f, h}}, z});
    }
    return loft(secs);
  };
  Part top = wedge(12);
  // Top-down mapping over the full extent: u over x from -45 to 45 and v over z from -60 to 100.
  projectUv(top, 0, -45, 45, 2, -60, 100);
  m.object("Upper", "Hull", top);
  // The lower wedge is shallower (7) and mirrored below y = 0. The two halves meet along the same
  // base outline.
  Part bottom = transformed(wedge(7), scaling({1, -1, 1}));
  projectUv(bottom, 0, -45, 45, 2, -60, 100);
  m.object("Lower", "Hull", bottom);
  // A planform narrowing forward from x ±10 at z -55 to ±7 at z -40. It rises from y 12, the upper
  // wedge's stern height, to 20.
  m.object("Tower", "Hull", plate({{-10, -55}, {10, -55}, {7, -40}, {-7, -40}}, 12, 20));
  // The bridge sits on the tower top (y 20) and is wider than the tower.
  m.object("Bridge", "Hull", box({-16, 20, -52}, {16, 24, -46}));
  // The domes are centred at y 24.5, just above the bridge top at 24, at x ±11.
  m.object("Domes", "Hull", both(moved(sphere(2.2f, 12, 8), {11, 24.5f, -49})));
  // The engine runs from z -64 to -56, so it straddles the stern at z -60. One is raised on the
  // centreline and a mirrored pair sits lower and wider.
  Part engine = hull({{-64, 0}, {-64, 5}, {-60, 6}, {-56, 6}, {-56, 0}}, 20);
  m.object("Engines", "Engine", moved(engine, {0, 4, 0}));
  m.object("Engines2", "Engine", both(moved(engine, {16, 3, 2})));
  finish(m, out, "Models/StarDestroyer.3ds");
}

void shuttle(Output& out) {
  Model m;
  // Stored z-up like the other Up::Z models.
  m.fileUp = Model::Up::Z;
  m.material("Body", rgb8(240, 240, 236), "Textures/White.jpg");
  m.material("Tiles", rgb8(40, 40, 44));
  m.material("Engine", rgb8(120, 120, 126));
  std::vector<Section> body;
  const float zs[] = {-17, -12, 4, 10, 14, 16.5f};
  const float ws[] = {2.6f, 2.8f, 2.8f, 2.4f, 1.5f, 0.4f};
  const float hs[] = {3.2f, 3.4f, 3.4f, 3.0f, 2.0f, 0.5f};
  for (int i = 0; i < 6; ++i) {
    // The width is doubled but the height is used as given, and the corner radius is 45% of the
    // smaller of the two. The first section is 5.2 by 3.2 with a corner radius of 1.17.
    std::vector<Vec2> ring = roundedRect(ws[i] * 2, hs[i], std::min(ws[i], hs[i]) * 0.45f, 3);
    body.push_back({ring, zs[i]});
  }
  m.object("Orbiter", "Body", loft(body));
  // A delta planform from x 0 to 10, reaching forward to z 8, on a plate 0.5 thick at y -1.5 to
  // -1.0.
  Part wing = plate({{0, 8}, {2, 8}, {10, -12}, {10, -16}, {0, -16}}, -1.5f, -1.0f);
  m.object("Wings", "Tiles", both(wing));
  // rotateZ(90) turns the planform's x (0 to 6.5) into height. The fin is then lifted 1.5.
  Part fin = transformed(plate({{0, -8}, {6.5f, -14}, {6.5f, -17}, {0, -17}}, -0.25f, 0.25f),
                         translate({0, 1.5f, 0}) * rotateZ(90));
  m.object("Fin", "Body", fin);
  Part bay = box({-2.2f, 1.68f, -11}, {2.2f, 1.75f, 6});
  m.object("BayDoors", "Body", bay);
  // The first profile point has radius 1.2, not 0, so the bell is open at z -19.5 and closed at
  // -17.
  Part nozzle = hull({{-19.5f, 1.2f}, {-17, 0.6f}, {-17, 0}}, 14);
  // One nozzle sits on the centreline, raised 0.8; the mirrored pair sits at x ±1.3, y -0.6.
  m.object("Engines", "Engine", moved(nozzle, {0, 0.8f, 0}));
  m.object("Engines2", "Engine", both(moved(nozzle, {1.3f, -0.6f, 0})));
  finish(m, out, "Models/Shuttle.3ds");
}

// ----- Colonial fleet ----------------------------------------------------------------------

void viper(Output& out) {
  Model m;
  m.material("Hull", rgb8(224, 222, 212), "Textures/vipertail.jpg");
  m.material("Engine", rgb8(255, 150, 80));
  m.material("Canopy", rgb8(50, 60, 70));
  std::vector<Section> body;
  const float zs[] = {-7, -3, 2, 7, 11};
  const float ws[] = {1.6f, 1.8f, 1.6f, 0.9f, 0.2f};
  // Twelve-point ellipses 90% as tall as wide, tapering to 0.2 at the nose (z 11).
  for (int i = 0; i < 5; ++i) body.push_back({ellipse(12, ws[i], ws[i] * 0.9f), zs[i]});
  m.object("Fuselage", "Hull", loft(body));
  m.object("Canopy", "Canopy",
           moved(scaled(sphere(1, 12, 8), {0.9f, 0.7f, 2.0f}), {0, 1.0f, 2.5f}));
  Part wing = plate({{0, 1}, {6, -3}, {6, -5}, {0, -5}}, -0.15f, 0.15f);
  m.object("Wings", "Hull", both(wing));
  // rotateZ(90) stands the fin planform up along +y.
  Part fin =
      transformed(plate({{0, -2}, {4.5f, -5.5f}, {4.5f, -7}, {0, -7}}, -0.12f, 0.12f), rotateZ(90));
  m.object("Fin", "Hull", fin);
  // Turning the upright fin by -120 degrees points it down to the right at -30 degrees. Its mirror
  // lands at 210, which gives three fins 120 degrees apart.
  m.object("Fins", "Hull", both(transformed(fin, rotateZ(-120))));
  Part engine = hull({{-8, 0}, {-8, 0.7f}, {-3, 0.8f}, {-2, 0}}, 12);
  // Engines follow the fin layout: one on top at y 0.9 and a mirrored pair at (±0.9, -0.6).
  // Exhaust discs, just behind their backs at z -8, are added for the pair only.
  m.object("Engines", "Hull", moved(engine, {0, 0.9f, 0}));
  m.object("Engines2", "Hull", both(moved(engine, {0.9f, -0.6f, 0})));
  m.object("Exhaust", "Engine",
           both(moved(hull({{-8.2f, 0}, {-8.2f, 0.6f}, {-8, 0}}, 12), {0.9f, -0.6f, 0})));
  finish(m, out, "Models/Viper.3ds");
}

void raptor(Output& out) {
  Model m;
  m.material("Hull", rgb8(110, 116, 104), "Textures/raptorHull.jpg");
  m.material("Engine", rgb8(255, 160, 90));
  m.material("Window", rgb8(40, 50, 60));
  std::vector<Section> body;
  const float zs[] = {-8, -4, 3, 7, 9};
  const float ws[] = {3.0f, 3.4f, 3.4f, 2.6f, 1.2f};
  const float hs[] = {2.6f, 3.0f, 3.0f, 2.4f, 1.0f};
  // Rounded rectangles twice the table values in each direction with a fixed corner radius of 0.8.
  // The widest half-width is 3.4.
  for (int i = 0; i < 5; ++i) body.push_back({roundedRect(ws[i] * 2, hs[i] * 2, 0.8f, 2), zs[i]});
  m.object("Body", "Hull", loft(body));
  m.object("Window", "Window", box({-2.2f, 1.4f, 6.6f}, {2.2f, 2.2f, 7.2f}));
  Part pod = hull({{-6, 0}, {-6, 1.3f}, {2, 1.3f}, {3, 0.9f}, {3.2f, 0}}, 14);
  // The pods' axis is at x ±4.6 with radius 1.3, so their inner edge sits at 3.3.
  m.object("Pods", "Hull", both(moved(pod, {4.6f, -0.5f, 0})));
  m.object("Exhaust", "Engine",
           both(moved(hull({{-6.3f, 0}, {-6.3f, 1.0f}, {-6, 0}}, 14), {4.6f, -0.5f, 0})));
  // The stubs span x 3.2 to 3.8, tying the body's flank (half-width up to 3.4) to the pods' inner
  // edge at 3.3.
  m.object("Stubs", "Hull", both(box({3.2f, -0.8f, -3}, {3.8f, 0.0f, 1})));
  finish(m, out, "Models/RaptorMK1.3ds");
}

void colonialOne(Output& out) {
  Model m;
  m.material("Hull", rgb8(232, 232, 228), "Textures/Col-One-Tex.jpg");
  m.material("Engine", rgb8(255, 170, 100));
  std::vector<Section> body;
  const float zs[] = {-40, -36, -10, 20, 34, 40};
  const float rs[] = {5.5f, 6.5f, 7, 6.8f, 4.5f, 1.0f};
  // Ellipses 10% taller than wide, 24 points each, from the blunt stern at z -40 to a 1.0 nose at
  // z 40.
  for (int i = 0; i < 6; ++i) body.push_back({ellipse(24, rs[i], rs[i] * 1.1f), zs[i]});
  Part b = loft(body);
  // Side projection: u along the length (z -40..40) and v over height (-8..8).
  projectUv(b, 2, -40, 40, 1, -8, 8);
  m.object("Hull", "Hull", b);
  Part spine = box({-1.2f, 7, -30}, {1.2f, 9.5f, 18});
  m.object("Spine", "Hull", spine);
  Part engines = hull({{-48, 0}, {-48, 2.2f}, {-40, 2.6f}, {-38, 0}}, 16);
  // The engines run from z -48 to -38, reaching 2 units past the stern. A mirrored pair sits at x
  // ±3.5 and a third at y 4. Only the pair gets exhaust discs.
  m.object("Engines", "Hull", both(moved(engines, {3.5f, 0, 0})));
  m.object("Engine3", "Hull", moved(engines, {0, 4, 0}));
  m.object("Exhaust", "Engine",
           both(moved(hull({{-48.3f, 0}, {-48.3f, 2.0f}, {-48, 0}}, 16), {3.5f, 0, 0})));
  finish(m, out, "Models/Colonial-One.3ds");
}

// The battlestar in four parts that share one frame, so loaded into slots at the same place
// they assemble: the head's upper and lower halves, the central base with its flight pods, and
// the engine block.
void battlestarParts(Output& out) {
  // Both halves share the outline where they meet (y = 0), so they close into one head.
  // Armour bands step in a little at each plate edge; the flanks are bevelled.
  struct Band {
    // One armour band: the z where it starts and its half-width w and height h, as the outline
    // lambda takes them.
    float z, w, h;
  };
  const Band bands[] = {{40, 10, 7},       {47, 11, 7.6f},   {55, 12, 8},
                        {65, 11.8f, 7.8f}, {75, 11, 7},      {84, 10, 6.5f},
                        {92, 9, 6},        {97, 7.5f, 4.5f}, {100, 6, 3}};
  // Linear blend between the band pair whose span holds z. For z 50, between the bands at 47 and
  // 55, t = 3/8. A z before the first band extrapolates from the first pair. Past the last band,
  // the last band is returned unchanged, with its own z.
  auto bandAt = [&](float z) {
    const size_t n = sizeof(bands) / sizeof(bands[0]);
    for (size_t i = 0; i + 1 < n; ++i)
      if (z <= bands[i + 1].z) {
        float t = (z - bands[i].z) / (bands[i + 1].z - bands[i].z);
        return Band{z, mixf(bands[i].w, bands[i + 1].w, t), mixf(bands[i].h, bands[i + 1].h, t)};
      }
    return bands[n - 1];
  };
  // The outline has a flat base from -w to +w on y = 0, vertical flanks to 0.3h, a bevel, and a
  // flat top from -0.5w to 0.5w at height h. Both halves build it from the same w, so their seams
  // match.
  auto outline = [](float w, float h, bool upper) {
    // Counter-clockwise seen from the front, flat along y = 0.
    std::vector<Vec2> s = {{-w, 0},
                           {w, 0},
                           {w, h * 0.3f},
                           {w * 0.88f, h * 0.62f},
                           {w * 0.68f, h * 0.9f},
                           {w * 0.5f, h},
                           {-w * 0.5f, h},
                           {-w * 0.68f, h * 0.9f},
                           {-w * 0.88f, h * 0.62f},
                           {-w, h * 0.3f}};
    if (upper) return s;
    std::vector<Vec2> lower;
    // The points are walked in reverse while y is negated and scaled to 0.8. The mirror and the
    // reversal cancel, so the lower outline is still counter-clockwise seen from the front.
    for (auto it = s.rbegin(); it != s.rend(); ++it) lower.push_back({it->x, -it->y * 0.8f});
    // Moves the last two points, the ones on y = 0, to the front, so the flat edge occupies
    // indices 0 and 1 as in the upper outline.
    std::rotate(lower.begin(), lower.end() - 2, lower.end());
    return lower;
  };
  auto half = [&](bool upper) {
    std::vector<Section> secs;
    const size_t n = sizeof(bands) / sizeof(bands[0]);
    for (size_t i = 0; i < n; ++i) {
      const Band& b = bands[i];
      // Each plate ends in a small step: the next band starts slightly smaller.
      if (i > 0 && i + 1 < n) {
        secs.push_back({outline(b.w, b.h, upper), b.z - 0.35f});
        secs.push_back({outline(b.w * 0.96f, b.h * 0.95f, upper), b.z});
      } else {
        secs.push_back({outline(b.w, b.h, upper), b.z});
      }
    }
    // Faceting with a tile of 36 maps each plate from its own face and shades it flat, plate by
    // plate.
    return facetedBoxMapped(loft(secs), 36.0f);
  };
  // Raised plates and ribs along the top of the upper half, a keel under the lower one.
  auto topPlates = [&] {
    Part p;
    for (int i = 0; i < 4; ++i) {
      // Four plates 9 long, starting at z 44, 56.5, 69 and 81.5.
      float z0 = 44 + i * 12.5f, z1 = z0 + 9;
      // Sitting at 94% of the lower of the two end heights sinks each plate into the hull. Band
      // heights never exceed 8, so the 0.9 thickness still stands proud.
      float y = std::min(bandAt(z0).h, bandAt(z1).h) * 0.94f;
      // The half-width of 0.45w stays inside the outline's flat top, which spans 0.5w, so the
      // plate never overhangs the bevel.
      float w = 0.45f * std::min(bandAt(z0).w, bandAt(z1).w);
      p.append(box({-w, y, z0}, {w, y + 0.9f, z1}));
    }
    // A fixed-size ridge along the centre from z 42 to 62.
    p.append(box({-1.2f, 6.6f, 42}, {1.2f, 8.8f, 62}));
    return facetedBoxMapped(p, 36.0f);
  };
  auto flankRibs = [&](bool upper) {
    Part p;
    for (int i = 0; i < 5; ++i) {
      float z = 48 + i * 9.0f;
      // Ribs are 2 long, at z 48 to 84 in steps of 9. The inner face is 0.4 inside 97% of the
      // narrower end, so it is buried in the flank, and the rib stands 1.2 beyond. Upper ribs rise
      // from y 0 and lower ones hang below it.
      float w = std::min(bandAt(z).w, bandAt(z + 2).w) * 0.97f, h = bandAt(z).h * 0.45f;
      p.append(box({w - 0.4f, upper ? 0.0f : -h * 0.8f, z}, {w + 1.2f, upper ? h : 0.0f, z + 2}));
    }
    return facetedBoxMapped(both(p), 36.0f);
  };
  {
    Model m;
    m.material("Armour", rgb8(160, 158, 152), "Textures/BSG-Head.jpg");
    // The two head halves share one frame and the y = 0 seam, so loaded at the same place they
    // close into one head.
    m.object("HeadTop", "Armour", half(true));
    m.object("Plates", "Armour", topPlates());
    m.object("Ribs", "Armour", flankRibs(true));
    finish(m, out, "Models/BSG-Head.3ds");
  }
  {
    Model m;
    m.material("Armour", rgb8(124, 126, 124), "Textures/BSG-Head-Bottom.jpg");
    m.object("HeadBase", "Armour", half(false));
    // A keel box under the lower half, y -6.9 to -4.8, from z 46 to 84.
    m.object("Keel", "Armour", facetedBoxMapped(box({-3, -6.9f, 46}, {3, -4.8f, 84}), 36.0f));
    m.object("Ribs", "Armour", flankRibs(false));
    finish(m, out, "Models/BSG-Head-Bottom.3ds");
  }
  {
    Model m;
    m.material("Armour", rgb8(150, 150, 146), "Textures/BSG-Base.jpg");
    std::vector<Section> secs;
    const float zs[] = {-30, -20, 20, 40};
    const float ws[] = {14, 16, 14, 9};
    // Rounded rectangles 2w wide and 1.2w high with a fixed corner radius of 3. The widest is at z
    // -20.
    for (int i = 0; i < 4; ++i) secs.push_back({roundedRect(ws[i] * 2, ws[i] * 1.2f, 3, 2), zs[i]});
    Part body = loft(secs);
    projectUv(body, 0, -16, 16, 2, -30, 40);
    m.object("Body", "Armour", body);
    Part pod = box({22, -3, -25}, {30, 3, 45});
    // The pods span x 22 to 30 on each side. The arms below run from x 14, inside the body's
    // half-width of 14 to 16, out to the pods.
    m.object("FlightPods", "Armour", both(pod));
    m.object("PodArms", "Armour", both(box({14, -2, -5}, {22, 2, 15})));
    m.object("Tower", "Armour", box({-3, 7, -10}, {3, 13, 5}));
    finish(m, out, "Models/BSG-Base.3ds");
  }
  {
    Model m;
    m.material("Armour", rgb8(132, 134, 132), "Textures/BSG-Engine.jpg");
    m.material("Glow", rgb8(255, 150, 80));
    Part block = box({-16, -9, -60}, {16, 9, -30});
    m.object("Block", "Armour", block);
    // Open bells from radius 3.2 at z -68, closed flat at -60 where the block's rear face is.
    Part nozzle = hull({{-68, 3.2f}, {-64, 3.6f}, {-60, 3.6f}, {-60, 0}}, 16);
    Part nozzles, glows;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        // A 3 × 2 grid: x -10, 0 and 10 by y -4 and 4.
        Vec3 at{-10.0f + 10.0f * c, -4.0f + 8.0f * r, 0};
        nozzles.append(moved(nozzle, at));
        // Glow discs at z -66 to -65.5, radius 2.6, sit inside each bell ahead of its open mouth.
        glows.append(moved(hull({{-66, 0}, {-66, 2.6f}, {-65.5f, 0}}, 16), at));
      }
    m.object("Nozzles", "Armour", nozzles);
    m.object("Glow", "Glow", glows);
    finish(m, out, "Models/BSG-Engine.3ds");
  }
}

// ----- Daleks and the police box -----------------------------------------------------------

void dalek(Output& out, const std::string& path, const std::string& skin, Rgb colour, float scale) {
  Model m;
  m.material("Casing", colour, skin);
  // The Bumps material takes the casing colour scaled by 0.7.
  m.material("Bumps", colour * 0.7f);
  m.material("Metal", rgb8(150, 150, 156));
  m.material("Lights", rgb8(255, 240, 160));
  // Skirt: an octagon that narrows upwards, lofted.
  std::vector<Section> skirt;
  const float ys[] = {0, 1.2f, 8, 9};
  const float rs[] = {5.2f, 5.2f, 3.6f, 3.4f};
  for (int i = 0; i < 4; ++i) {
    // The octagon's first vertex is at 22.5 degrees. The loft's z axis is the table height ys,
    // which rotateX(-90) turns into y.
    std::vector<Vec2> oct = regularPolygon(8, rs[i], 22.5f);
    // The upper two sections are shifted 0.8 in y, which becomes -0.8 in z after the turn. The top
    // of the skirt therefore sits back from the front, where the arms point at +z.
    for (Vec2& q : oct) q.y += (i >= 2 ? 0.8f : 0.0f);
    skirt.push_back({oct, ys[i]});
  }
  Part sk = transformed(loft(skirt), rotateX(-90));
  m.object("Skirt", "Casing", sk);
  Part bumps;
  for (int side = 0; side < 8; ++side) {
    // Seven sides × 4 rows × 2 bumps gives 56 spheres.
    if (side == 2) continue;  // the front panel holds the arms
    float a = (22.5f + 45.0f * side) * kPi / 180.0f;
    for (int row = 0; row < 4; ++row) {
      float y = 1.8f + row * 1.6f;
      // The bump radius shrinks with height: 5.08 on the lowest row (y 1.8) and 4.23 on the top
      // row (y 6.6). Each pair is set ±0.2 radians either side of the side's angle.
      float r = 5.1f - (y / 9.0f) * 1.6f + 0.3f;
      bumps.append(
          moved(sphere(0.55f, 10, 6), {std::cos(a + 0.2f) * r, y, std::sin(a + 0.2f) * r}));
      bumps.append(
          moved(sphere(0.55f, 10, 6), {std::cos(a - 0.2f) * r, y, std::sin(a - 0.2f) * r}));
    }
  }
  bumps = transformed(bumps, rotateY(0));
  m.object("Bumps", "Bumps", bumps);
  // After upright the shoulder spans y 9 to 10.8, starting at radius 3.8. The first profile point
  // is not at radius 0, so its bottom is open. The neck (10.8 to 12.4) and dome (12.4 to 15)
  // continue it.
  m.object("Shoulder", "Metal",
           upright(moved(hull({{0, 3.8f}, {1.8f, 3.6f}, {1.8f, 0}}, 24), {0, 0, 9})));
  m.object("Neck", "Casing",
           upright(hull({{10.8f, 0}, {10.8f, 3.0f}, {12.4f, 2.6f}, {12.4f, 0}}, 24)));
  m.object(
      "Dome", "Metal",
      upright(hull({{12.4f, 0}, {12.4f, 2.6f}, {13.6f, 2.4f}, {14.6f, 1.6f}, {15.0f, 0}}, 24)));
  // The eyestalk runs forward from the dome at y 14, z 1.5 to z 5. The eye sphere sits just past
  // its end.
  m.object("Eyestalk", "Metal", rod({0, 14.0f, 1.5f}, {0, 14.2f, 5.0f}, 0.2f));
  m.object("Eye", "Lights", moved(sphere(0.45f, 10, 6), {0, 14.2f, 5.1f}));
  m.object("Lamps", "Lights",
           both(moved(cylinderZ(0.3f, 0, 1.0f, 8), {1.6f, 14.9f, 0}).v.empty()
                    ? Part{}
                    : transformed(cylinderZ(0.3f, 0, 1.0f, 8),
                                  translate({1.6f, 14.6f, 0}) * rotateX(-90))));
  // Plunger and gun stick out forward at height 10, at x -1.2 and +1.2. The cup caps the plunger's
  // end at z 8.
  m.object("Plunger", "Metal", rod({-1.2f, 10, 3.4f}, {-1.2f, 10, 8.0f}, 0.2f));
  m.object("Cup", "Bumps", moved(hull({{0, 0}, {0, 0.8f}, {0.5f, 0}}, 12), {-1.2f, 10, 8.0f}));
  m.object("Gun", "Metal", rod({1.2f, 10, 3.4f}, {1.2f, 10, 7.0f}, 0.15f));
  // The scale runs last, over the vertices the model already holds, so every object keeps its
  // proportions. A uniform positive factor (1.4 for one model) leaves the winding unchanged.
  Mat4 s = scaling({scale, scale, scale});
  for (MeshObject& o : m.objects)
    for (Vec3& v : o.v) v = s.apply(v);
  finish(m, out, path);
}

void tardis(Output& out) {
  Model m;
  m.material("Blue", rgb8(30, 60, 140), "Textures/TardisImage.jpg");
  m.material("Lamp", rgb8(255, 250, 220));
  Part body = box({-4, 0, -4}, {4, 16, 4});
  // Each face shows the whole door picture.
  for (size_t i = 0; i < body.v.size(); ++i) {
    Vec3 v = body.v[i];
    bool side = std::fabs(std::fabs(v.x) - 4) < 1e-3f && body.uv[i].y <= 1.0f;
    (void)side;
  }
  Part faces;
  for (int k = 0; k < 4; ++k) {
    // Each wall is a slab 0.2 thick at z 3.8 to 4. It is mapped front-on over its own 8 × 16 face,
    // so each side shows the whole image once.
    Part f = box({-4, 0, 3.8f}, {4, 16, 4});
    projectUv(f, 0, -4, 4, 1, 0, 16);
    // Turns of 0, 90, 180 and 270 degrees about y set the slab on each side.
    faces.append(transformed(f, rotateY(90.0f * k)));
  }
  m.object("Box", "Blue", faces);
  // A plinth 0.6 high, 0.3 wider than the walls all round.
  m.object("Corners", "Blue", box({-4.3f, 0, -4.3f}, {4.3f, 0.6f, 4.3f}));
  // The roof plate overhangs the walls by 0.4 at y 16 to 16.8. A smaller tier and the lamp stack
  // on it up to 18.8.
  Part roof = plate({{-4.4f, -4.4f}, {4.4f, -4.4f}, {4.4f, 4.4f}, {-4.4f, 4.4f}}, 16, 16.8f);
  m.object("Roof", "Blue", roof);
  m.object("Top", "Blue",
           plate({{-3.2f, -3.2f}, {3.2f, -3.2f}, {3.2f, 3.2f}, {-3.2f, 3.2f}}, 16.8f, 17.4f));
  m.object("Lamp", "Lamp",
           upright(hull({{17.4f, 0}, {17.4f, 0.5f}, {18.4f, 0.5f}, {18.8f, 0}}, 12)));
  finish(m, out, "Models/Tardis.3ds");
}

// ----- Stations, scenery and props ---------------------------------------------------------

void spaceStation(Output& out) {
  Model m;
  m.material("Hull", rgb8(186, 188, 184), "Textures/SpaceStationTexture.jpg");
  m.material("Solar", rgb8(40, 60, 130));
  // A wheel: the rim is a torus made by lathing a circle around the y axis.
  std::vector<Vec2> circle;
  for (int i = 0; i <= 16; ++i) {
    float a = 2 * kPi * i / 16;
    circle.push_back({4.0f * std::sin(a), 36.0f + 4.0f * std::cos(a)});
  }
  // Lathe needs increasing z for outward faces; the circle profile runs round, so fix up by
  // building two halves (outer and inner) with the winding each needs.
  std::vector<Vec2> outer, inner;
  // Two half circles of radius 4 about radius 36, each running with increasing lathe z for its own
  // half. The outer one goes from (-4, 36) over (0, 40) to (4, 36); the inner one from (4, 36)
  // under (0, 32) to (-4, 36).
  for (int i = 0; i <= 8; ++i) {
    float a = kPi * i / 8 - kPi / 2;
    outer.push_back({4.0f * std::sin(a), 36.0f + 4.0f * std::cos(a)});
    inner.push_back({-4.0f * std::sin(a), 36.0f - 4.0f * std::cos(a)});
  }
  Part rim = lathe(outer, 64);
  Part rimInner = lathe(inner, 64);
  // Swapping two corners reverses each inner triangle's winding, as the comment above describes.
  for (auto& t : rimInner.tri) std::swap(t[1], t[2]);
  rim.append(rimInner);
  // upright turns the ring's axis to y, so the wheel lies flat in x-z.
  m.object("Ring", "Hull", upright(rim));
  Part spokes;
  for (int k = 0; k < 4; ++k) {
    float a = kPi / 2 * k;
    // The spokes lie in the wheel plane, from radius 5 inside the hub (radius 6) to 33, one unit
    // into the rim's inner side at 32.
    spokes.append(rod({std::cos(a) * 5, 0, std::sin(a) * 5},
                      {std::cos(a) * 33, 0, std::sin(a) * 33}, 1.4f, 10));
  }
  m.object("Spokes", "Hull", spokes);
  // After upright the hub runs from y -14 to 14. The dock continues up from 14 to 22.
  m.object("Hub", "Hull",
           upright(hull({{-14, 0}, {-14, 3}, {-10, 6}, {10, 6}, {14, 3}, {14, 0}}, 24)));
  m.object("Dock", "Hull", upright(hull({{14, 0}, {14, 2.2f}, {22, 2.2f}, {22, 0}}, 16)));
  Part panel = box({-12, -0.1f, -3}, {12, 0.1f, 3});
  // Two crossed panels hang at y -20, held by the mast running down from the hub at y -14.
  m.object("Solar", "Solar", moved(panel, {0, -20, 0}));
  m.object("Solar2", "Solar", moved(transformed(panel, rotateY(90)), {0, -20, 0}));
  m.object("Mast", "Hull", rod({0, -14, 0}, {0, -21, 0}, 0.8f));
  finish(m, out, "Models/SpaceStation.3ds");
}

void sportsCar(Output& out) {
  Model m;
  m.material("Paint", rgb8(200, 20, 24), "Textures/CarTexture.jpg");
  m.material("Glass", rgb8(40, 50, 60));
  m.material("Tyre", rgb8(30, 30, 30));
  m.material("Chrome", rgb8(200, 200, 206));
  m.material("Lamps", rgb8(255, 250, 220));
  // Body: side profile extruded across the width, then the cabin lofted on top.
  std::vector<Vec2> side = {{-9, 0.6f}, {9.5f, 0.6f}, {10, 1.4f},    {9.6f, 2.1f},
                            {4, 2.6f},  {-6, 2.8f},   {-9.2f, 2.6f}, {-9.4f, 1.4f}};
  std::vector<Vec2> sideYZ;
  // x in the profile is length (z), y is height; extrude across x.
  for (Vec2 q : side) sideYZ.push_back({q.x, q.y});
  // The side profile is in (length, height), counter-clockwise. It is extruded across z ±3.4, and
  // rotateY(-90) then turns the profile's x into z (nose at +z) and the extrusion into x.
  Part body = transformed(extrude(sideYZ, -3.4f, 3.4f), rotateY(-90));
  // Side projection: u along the length (-10..10) and v over height (0..3).
  projectUv(body, 2, -10, 10, 1, 0, 3);
  m.object("Body", "Paint", body);
  std::vector<Section> cabin;
  // The cabin's base is at y 2.5, just under the body's top (2.6 to 2.8). The two middle sections
  // rise to 4.1 while the end sections stay low, which slopes the screens.
  cabin.push_back({{{-3.2f, 2.5f}, {3.2f, 2.5f}, {2.6f, 2.6f}, {-2.6f, 2.6f}}, -5.0f});
  cabin.push_back({{{-3.1f, 2.5f}, {3.1f, 2.5f}, {2.4f, 4.1f}, {-2.4f, 4.1f}}, -2.5f});
  cabin.push_back({{{-3.1f, 2.5f}, {3.1f, 2.5f}, {2.4f, 4.1f}, {-2.4f, 4.1f}}, 0.5f});
  cabin.push_back({{{-3.2f, 2.5f}, {3.2f, 2.5f}, {2.8f, 2.6f}, {-2.8f, 2.6f}}, 3.5f});
  m.object("Cabin", "Glass", loft(cabin));
  // A 1.2-wide cylinder along z turned by rotateY(90), so its axle lies along x.
  Part wheel = transformed(cylinderZ(1.4f, -0.6f, 0.6f, 18), rotateY(90));
  Part wheels;
  // Wheel centres are at height 1.4, equal to their radius, so the tyres touch y 0. They sit at z
  // 6.2 and -6.0 on x ±3.2.
  for (float z : {6.2f, -6.0f}) wheels.append(both(moved(wheel, {3.2f, 1.4f, z})));
  m.object("Wheels", "Tyre", wheels);
  // A disc at x 0.6 to 0.7 after the turn, which lands just outside the tyre's face at 3.8 once
  // moved to x 3.2.
  Part hub = transformed(cylinderZ(0.8f, 0.6f, 0.7f, 12), rotateY(90));
  Part hubs;
  for (float z : {6.2f, -6.0f}) hubs.append(both(moved(hub, {3.2f, 1.4f, z})));
  m.object("Hubs", "Chrome", hubs);
  m.object("Lamps", "Lamps", both(box({2.0f, 1.5f, 9.7f}, {3.0f, 2.0f, 9.95f})));
  // The spoiler sits on the two struts at y 3.3 over the tail.
  m.object("Spoiler", "Paint", box({-3.2f, 3.3f, -9.4f}, {3.2f, 3.5f, -8.2f}));
  m.object("Struts", "Paint", both(box({1.8f, 2.7f, -9.0f}, {2.1f, 3.3f, -8.6f})));
  finish(m, out, "Models/SportsCar.3ds");
}

void photonTorpedo(Output& out) {
  Model m;
  m.material("Glow", rgb8(255, 160, 60), "Textures/Yellow.jpg");
  m.material("Core", rgb8(255, 250, 220));
  std::vector<Vec2> profile;
  for (int i = 0; i <= 16; ++i) {
    float t = float(i) / 16, z = -3.0f + 6.0f * t;
    // The radius follows a sine raised to 0.8 along the length, peaking at 1.2 at z 0. At t = 0.25
    // (z -1.5) it is about 0.91.
    profile.push_back({z, 1.2f * std::pow(std::sin(kPi * t), 0.8f)});
  }
  m.object("Shell", "Glow", hull(profile, 20));
  m.object("Core", "Core", sphere(0.6f, 12, 8));
  Part spikes;
  for (int k = 0; k < 4; ++k)
    spikes.append(
        transformed(strut({0, 0, 0}, {0, 2.2f, 0}, 0.15f, 0.15f), rotateZ(90.0f * k + 45)));
  m.object("Flare", "Glow", spikes);
  finish(m, out, "Models/PhotonTorpedo.3ds");
}

void laserBeam(Output& out) {
  Model m;
  m.material("Beam", rgb8(255, 60, 40), "Textures/Yellow.jpg");
  m.material("Core", rgb8(255, 230, 220));
  m.object("Beam", "Beam",
           hull({{-12, 0}, {-12, 0.35f}, {-11, 0.5f}, {11, 0.5f}, {12, 0.35f}, {12, 0}}, 10));
  // The core is thinner (0.15 against 0.5) but half a unit longer at each end, so its points show
  // beyond the beam.
  m.object("Core", "Core", hull({{-12.5f, 0}, {-12, 0.15f}, {12, 0.15f}, {12.5f, 0}}, 8));
  finish(m, out, "Models/LaserBeam.3ds");
}

void bullets(Output& out) {
  {
    Model m;
    m.material("Brass", rgb8(230, 190, 80), "Textures/Yellow.jpg");
    m.material("Tip", rgb8(190, 120, 60));
    // The case runs from z -1.5 to 0.3. The tip starts there at 0.33, just under the case radius
    // of 0.35, and narrows to a point at 1.6.
    m.object("Case", "Brass", hull({{-1.5f, 0}, {-1.5f, 0.35f}, {0.3f, 0.35f}, {0.3f, 0}}, 12));
    m.object("Tip", "Tip",
             hull({{0.3f, 0}, {0.3f, 0.33f}, {0.9f, 0.28f}, {1.4f, 0.12f}, {1.6f, 0}}, 12));
    finish(m, out, "Models/Bullet.3ds");
  }
  {
    Model m;
    m.material("Tracer", rgb8(255, 220, 120), "Textures/Yellow.jpg");
    m.object("Tracer", "Tracer",
             hull({{-2.5f, 0}, {-2.2f, 0.25f}, {1.5f, 0.3f}, {2.2f, 0.2f}, {2.5f, 0}}, 12));
    // A triangular fin, very thin, at the back on +x. both() adds its mirror.
    m.object("Fins", "Tracer", both(plate({{0, -1.2f}, {0.6f, -2.4f}, {0, -2.4f}}, -0.03f, 0.03f)));
    finish(m, out, "Models/Bullet2.3ds");
  }
}

void tree(Output& out) {
  Model m;
  m.material("Bark", rgb8(110, 80, 50), "Textures/jupiter.jpg");
  // Bark and leaves share one texture file and differ in colour.
  m.material("Leaves", rgb8(50, 110, 50), "Textures/jupiter.jpg");
  m.object("Trunk", "Bark",
           upright(hull({{0, 0}, {0, 1.0f}, {1, 0.8f}, {6, 0.6f}, {6.2f, 0}}, 12)));
  Part crown;
  for (int k = 0; k < 4; ++k) {
    // Four cones, each 4.5 tall, stacked 3.2 apart from y 4, so each overlaps the next. Radii go
    // 5.5, 4.4, 3.3, 2.2.
    float base = 4.0f + k * 3.2f, r = 5.5f - k * 1.1f;
    crown.append(
        upright(hull({{base, 0}, {base, r}, {base + 0.6f, r * 0.9f}, {base + 4.5f, 0}}, 16)));
  }
  m.object("Crown", "Leaves", crown);
  finish(m, out, "Models/Tree.3ds");
}

void blocks(Output& out) {
  Model m;
  m.material("Metal", rgb8(170, 190, 210), "Textures/coolshine.jpg");
  // A fixed seed gives the same blocks on every run. Adding or reordering draws changes all later
  // blocks.
  Rng rng(321);
  for (int i = 0; i < 6; ++i) {
    float sx = rng.range(2, 5), sy = rng.range(2, 6), sz = rng.range(2, 5);
    // The braced list draws its three values in order, x then y then z.
    Vec3 c{rng.range(-8, 8), rng.range(-4, 6), rng.range(-8, 8)};
    // The box spans -s to s, so each full size is 4 to 10 on x and z and 4 to 12 on y.
    Part b = box({-sx, -sy, -sz}, {sx, sy, sz});
    b = transformed(b, translate(c) * rotateY(rng.range(0, 90)) * rotateX(rng.range(-20, 20)));
    m.object("Block" + std::to_string(i + 1), "Metal", b);
  }
  finish(m, out, "Models/Blocks.3ds");
}

void asteroids(Output& out) {
  Model m;
  m.material("Rock", rgb8(130, 124, 116), "Textures/Moon.jpg");
  Rng rng(555);
  for (int i = 0; i < 5; ++i) {
    // Rock 1 is fixed at radius 6 at the origin, and the conditionals skip its draws. The random
    // sequence therefore starts with rock 2.
    float r = i == 0 ? 6.0f : rng.range(1.5f, 3.5f);
    Vec3 c =
        i == 0 ? Vec3{0, 0, 0} : Vec3{rng.range(-12, 12), rng.range(-6, 6), rng.range(-12, 12)};
    // Each rock gets its own noise seed, 900 plus its index.
    Part p = rock(r, 900 + uint32_t(i));
    // Projected before the squash and move, over the rock's own radius.
    projectUv(p, 0, -r, r, 1, -r, r);
    m.object("Rock" + std::to_string(i + 1), "Rock", moved(scaled(p, {1.0f, 0.8f, 1.2f}), c));
  }
  finish(m, out, "Models/Asteroids.3ds");
}

// A slab of desert cut by a winding canyon, as a height-field mesh.
void grandCanyon(Output& out) {
  Model m;
  // Stored z-up like the other Up::Z models.
  m.fileUp = Model::Up::Z;
  m.material("Rock", rgb8(190, 120, 80), "Textures/Moon.jpg");
  const int n = 64;
  const float size = 200;
  Part p;
  // A 65 × 65 grid of vertices over 200 × 200 units. Each gets uv (u, v), so the texture covers
  // the slab once.
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / n, v = float(j) / n;
      float x = (u - 0.5f) * size, z = (v - 0.5f) * size;
      // The canyon's centre line wanders across u as v runs along the slab, made from two sine
      // waves.
      float centre = 0.5f + 0.15f * std::sin(v * 7.0f) + 0.05f * std::sin(v * 19.0f);
      float d = std::fabs(u - centre);
      // depth is 1 within 0.04 of the centre line and falls to 0 by 0.18.
      float depth = 1.0f - smoothstep(0.04f, 0.18f, d);
      // Part stepped, part sloped. On the floor (depth 1) it gives 0, so y is -40. On the plateau
      // (depth 0) it gives 1, so y is 0. Halfway (1 - depth = 0.5) it gives 0.24 + 0.2 = 0.44, so
      // y is -22.4 before the noise.
      float terraces = std::floor((1 - depth) * 5) / 5 * 0.6f + (1 - depth) * 0.4f;
      float rough = fbm(u * 6, v * 6, 0.3f, 2600, {5}) * 4;
      float y = -40 + terraces * 40 + rough;
      p.vertex({x, y, z}, {u, v});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // In row-major order with n + 1 vertices per row: b is right of a, d is the next row's
      // vertex under a, and c is diagonal. For n 64, a = 0 gives b 1, c 66 and d 65.
      int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      // The order a, c, b gives an upward (+y) normal with this x-z layout.
      p.triangle(a, c, b);
      p.triangle(a, d, c);
    }
  m.object("Canyon", "Rock", p);
  finish(m, out, "Models/GrandCanyon.3ds");
}

void tubes(Output& out) {
  Model m;
  m.material("Metal", rgb8(180, 196, 214), "Textures/coolshine.jpg");
  Part pipes;
  // Three 40-long pipes along x, y and z cross at the origin.
  pipes.append(rod({-20, 0, 0}, {20, 0, 0}, 2.0f, 16));
  pipes.append(rod({0, -20, 0}, {0, 20, 0}, 2.0f, 16));
  pipes.append(rod({0, 0, -20}, {0, 0, 20}, 2.0f, 16));
  m.object("Pipes", "Metal", pipes);
  Part joints;
  // A large sphere covers the crossing and smaller ones cap the six pipe ends.
  joints.append(sphere(3.2f, 16, 10));
  for (Vec3 e : {Vec3{20, 0, 0}, Vec3{-20, 0, 0}, Vec3{0, 20, 0}, Vec3{0, -20, 0}, Vec3{0, 0, 20},
                 Vec3{0, 0, -20}})
    joints.append(moved(sphere(2.6f, 12, 8), e));
  m.object("Joints", "Metal", joints);
  Part rings;
  for (Vec3 e : {Vec3{10, 0, 0}, Vec3{-10, 0, 0}})
    rings.append(transformed(cylinderZ(2.6f, -0.6f, 0.6f, 16), translate(e) * rotateY(90)));
  for (Vec3 e : {Vec3{0, 0, 10}, Vec3{0, 0, -10}})
    rings.append(moved(cylinderZ(2.6f, -0.6f, 0.6f, 16), e));
  m.object("Rings", "Metal", rings);
  finish(m, out, "Models/Tubes.3ds");
}

// Brickwork repeats every kBrickTile units on walls, crenels, keep and towers alike, so the
// courses line up from one part to the next.
constexpr float kBrickTile = 10.0f;

// A round tower's bricks: around by arc length (a whole number of repeats, so the wrap does
// not show), up by height.
Part brickTower(float radius, float height) {
  // A closed cylinder, lathed and stood up, from y 0 to height.
  Part t = upright(hull({{0, 0}, {0, radius}, {height, radius}, {height, 0}}, 16));
  // The number of repeats around the tower is a whole count, at least 1. For radius 4 the
  // circumference is about 25.1, which gives 3.
  float repeats = std::max(1.0f, std::round(2 * kPi * radius / kBrickTile));
  // The lathe's u is multiplied by the repeat count, and v is the absolute height over the tile.
  // Courses on every tower therefore start at y 0 and line up with the walls.
  for (size_t i = 0; i < t.v.size(); ++i) t.uv[i] = {t.uv[i].x * repeats, t.v[i].y / kBrickTile};
  return t;
}

void castle(Output& out) {
  Model m;
  m.material("Stone", rgb8(170, 110, 90), "Textures/Bricks.jpg");
  m.material("Roof", rgb8(90, 40, 40));
  const float half = 20, height = 10, thick = 2;
  Part walls;
  // Four 2-thick walls on a 40 × 40 square, 10 high. The east and west walls run the full length
  // and overlap the others at the corners.
  walls.append(box({-half, 0, -half}, {half, height, -half + thick}));
  walls.append(box({-half, 0, half - thick}, {half, height, half}));
  walls.append(box({-half, 0, -half}, {-half + thick, height, half}));
  walls.append(box({half - thick, 0, -half}, {half, height, half}));
  m.object("Walls", "Stone", facetedBoxMapped(walls, kBrickTile));
  Part battlements;
  for (int i = 0; i < 10; ++i) {
    // Ten merlons per wall, 2 wide with 2-wide gaps, from -18 to 20.
    float t = -half + 2 + i * 4;
    battlements.append(box({t, height, -half}, {t + 2, height + 1.5f, -half + thick}));
    battlements.append(box({t, height, half - thick}, {t + 2, height + 1.5f, half}));
    battlements.append(box({-half, height, t}, {-half + thick, height + 1.5f, t + 2}));
    battlements.append(box({half - thick, height, t}, {half, height + 1.5f, t + 2}));
  }
  m.object("Crenels", "Stone", facetedBoxMapped(battlements, kBrickTile));
  Part towers, roofs;
  for (int k = 0; k < 4; ++k) {
    // Towers of radius 4 stand on the four wall corners, with bits 0 and 1 of k picking the x and
    // z signs. Their roof cones overhang by 0.8, from y 16 to 23.
    Vec3 c{(k & 1) ? half : -half, 0, (k & 2) ? half : -half};
    towers.append(moved(brickTower(4, 16), c));
    roofs.append(moved(upright(hull({{16, 0}, {16, 4.8f}, {23, 0}}, 16)), c));
  }
  m.object("Towers", "Stone", towers);
  m.object("Roofs", "Roof", roofs);
  m.object("Keep", "Stone", facetedBoxMapped(box({-7, 0, -7}, {7, 18, 7}), kBrickTile));
  // The gate slab stands 0.3 proud of the front wall's face at z 20.
  m.object("Gate", "Roof", box({-3, 0, half - 0.1f}, {3, 6, half + 0.3f}));
  finish(m, out, "Models/Castle.3ds");
}

void skyscraper(Output& out) {
  Model m;
  m.material("Glass", rgb8(140, 170, 200), "Textures/coolshine.jpg");
  m.material("Frame", rgb8(80, 84, 90));
  Part tower;
  float w = 10, y = 0;
  const float heights[] = {40, 30, 20, 12};
  // Each tier starts where the last ended and is 78% as wide. Half-widths are 10, 7.8, 6.08 and
  // 4.75, and the top is at y 102.
  for (float h : heights) {
    Part tier = box({-w, y, -w}, {w, y + h, w});
    // Each tier is mapped front-on over its own face, so the glass texture fits it once whatever
    // its size.
    projectUv(tier, 0, -w, w, 1, y, y + h);
    tower.append(tier);
    y += h;
    w *= 0.78f;
  }
  m.object("Tower", "Glass", tower);
  // The spire rises from the top tier at y 102 to 120.
  m.object("Spire", "Frame", upright(hull({{y, 0}, {y, 1.2f}, {y + 18, 0}}, 10)));
  m.object("Base", "Frame", box({-13, 0, -13}, {13, 3, 13}));
  finish(m, out, "Models/SkyScraper.3ds");
}

// Shown in front of the eye while a model is flown: a cockpit frame around the view. The frame
// lies in the x-y plane; the window pass turns x into the view's vertical.
void window(Output& out) {
  Model m;
  m.material("Frame", rgb8(120, 140, 170), "Textures/coolshine.jpg");
  std::vector<Vec2> outer = {{-8, -12}, {8, -12}, {8, 12}, {-8, 12}};
  Part frame;
  // Four bars leave a 9.2 × 16.4 opening centred on the origin.
  frame.append(box({-8, -12, -0.3f}, {-4.6f, 12, 0.3f}));
  frame.append(box({4.6f, -12, -0.3f}, {8, 12, 0.3f}));
  frame.append(box({-4.6f, -12, -0.3f}, {4.6f, -8.2f, 0.3f}));
  frame.append(box({-4.6f, 8.2f, -0.3f}, {4.6f, 12, 0.3f}));
  // Transposed mapping: u runs along y and v along x, over the frame's full extent.
  projectUv(frame, 1, -12, 12, 0, -8, 8);
  (void)outer;
  m.object("Frame", "Frame", frame);
  finish(m, out, "Models/Window.3ds");
}

// The star sprite's square, facing the viewer, drawn from both sides.
void square(Output& out) {
  Model m;
  m.material("Sprite", rgb8(255, 255, 255), "Textures/Star.jpg");
  Part p;
  int a = p.vertex({-4, 0, -4}, {0, 0}), b = p.vertex({4, 0, -4}, {1, 0}),
      c = p.vertex({4, 0, 4}, {1, 1}), d = p.vertex({-4, 0, 4}, {0, 1});
  // Both quads use the same four corners and uv with opposite winding. This one faces +y and the
  // next faces -y, so the sprite shows from either side.
  p.quad(a, d, c, b);
  p.quad(a, b, c, d);
  m.object("Square", "Sprite", p);
  finish(m, out, "Models/Square.3ds");
}

// A flat screen for the logo pictures; with the "flip up" turn its front faces the viewer.
void rectangle(Output& out) {
  Model m;
  // Stored z-up like the other Up::Z models.
  m.fileUp = Model::Up::Z;
  m.material("Screen", rgb8(255, 255, 255), "Textures/ResetLogo.jpg");
  m.material("Bezel", rgb8(60, 64, 70));
  Part p;
  // u runs from 0 at x 16 to 1 at x -16, reversed against x.
  int a = p.vertex({16, -8, 0}, {0, 0}), b = p.vertex({-16, -8, 0}, {1, 0}),
      c = p.vertex({-16, 8, 0}, {1, 1}), d = p.vertex({16, 8, 0}, {0, 1});
  p.quad(a, d, c, b);  // facing -z, the side the viewer sees
  m.object("Screen", "Screen", p);
  // The bezel spans z 0.05 to 1, just clear of the screen plane, and reaches one unit past the
  // screen on each edge.
  m.object("Bezel", "Bezel", box({-17, -9, 0.05f}, {17, 9, 1.0f}));
  finish(m, out, "Models/Rectangle.3ds");
}

}  // namespace

std::vector<ModelEntry> modelEntries() {
  std::vector<ModelEntry> all;
  // The flag is true for exactly these seven paths, which are the ones built with Model::Up::Z. A
  // model moved between up axes must move between these lists too.
  for (const char* p : {"Models/1701D3DS.3ds", "Models/EnterpriseBaseD2.3ds",
                        "Models/Enterprise-D-Lights2.3ds", "Models/EnterpriseDeflectD.3ds",
                        "Models/Shuttle.3ds", "Models/GrandCanyon.3ds", "Models/Rectangle.3ds"})
    all.push_back({p, true});
  // Each path written by addModelJobs appears once across the two lists. The two x-wing paths hold
  // the same model.
  for (const char* p :
       {"Models/Enterprise.3ds",    "Models/EnterpriseD.3ds",     "Models/EnterpriseE.3ds",
        "Models/Spitfire.3ds",      "Models/X-wing.3ds",          "Models/x-wing.3ds",
        "Models/TieFighterMk1.3ds", "Models/TieBomberMk1.3ds",    "Models/StarDestroyer.3ds",
        "Models/Viper.3ds",         "Models/RaptorMK1.3ds",       "Models/Colonial-One.3ds",
        "Models/BSG-Head.3ds",      "Models/BSG-Head-Bottom.3ds", "Models/BSG-Base.3ds",
        "Models/BSG-Engine.3ds",    "Models/Dalek.3ds",           "Models/DalekMK1.3ds",
        "Models/EmpDalek.3ds",      "Models/Tardis.3ds",          "Models/SpaceStation.3ds",
        "Models/SportsCar.3ds",     "Models/PhotonTorpedo.3ds",   "Models/LaserBeam.3ds",
        "Models/Bullet.3ds",        "Models/Bullet2.3ds",         "Models/Tree.3ds",
        "Models/Blocks.3ds",        "Models/Asteroids.3ds",       "Models/Tubes.3ds",
        "Models/Castle.3ds",        "Models/SkyScraper.3ds",      "Models/Window.3ds",
        "Models/Square.3ds"})
    all.push_back({p, false});
  return all;
}

void addModelJobs(std::vector<Job>& jobs) {
  // The jobs group the builders into three batches, each writing its files through the Output it
  // is given.
  jobs.push_back({"starships", 4, [](Output& o) {
                    classicStarship(o, "Models/Enterprise.3ds", "Textures/EnterpriseTexture.jpg",
                                    false);
                    galaxyStarship(o, "Models/1701D3DS.3ds", "Textures/Saucer-UpEnterprise.jpg",
                                   true, false, false);
                    // The same shape under three paths with different skins, plus a body-only file
                    // without the saucer. The sleek flag is set only for the last.
                    galaxyStarship(o, "Models/EnterpriseBaseD2.3ds",
                                   "Textures/Saucer-UpEnterprise.jpg", true, true, false);
                    galaxyStarship(o, "Models/EnterpriseD.3ds", "Textures/EnterpriseDTexture.jpg",
                                   false, false, false);
                    galaxyStarship(o, "Models/Enterprise-D-Lights2.3ds", "Textures/Multicolour.jpg",
                                   true, false, false);
                    galaxyStarship(o, "Models/EnterpriseE.3ds", "Textures/EnterpriseETexture.jpg",
                                   false, false, true);
                    deflectorSection(o);
                    starDestroyer(o);
                    spaceStation(o);
                  }});
  jobs.push_back({"fighters", 4, [](Output& o) {
                    spitfire(o, "Models/Spitfire.3ds");
                    xwing(o, "Models/X-wing.3ds");
                    // The same model is written again under a second file name, differing only in
                    // letter case.
                    xwing(o, "Models/x-wing.3ds");
                    tieFighter(o, "Models/TieFighterMk1.3ds", false);
                    tieFighter(o, "Models/TieBomberMk1.3ds", true);
                    viper(o);
                    raptor(o);
                    colonialOne(o);
                    battlestarParts(o);
                    shuttle(o);
                  }});
  jobs.push_back(
      {"props", 4, [](Output& o) {
         // One builder gives three variants, differing in skin, colour and, for the last, a 1.4
         // scale.
         dalek(o, "Models/DalekMK1.3ds", "Textures/White.jpg", rgb8(200, 200, 204), 1.0f);
         dalek(o, "Models/Dalek.3ds", "Textures/BSG-Base.jpg", rgb8(150, 40, 40), 1.0f);
         dalek(o, "Models/EmpDalek.3ds", "Textures/raptorHull.jpg", rgb8(220, 200, 150), 1.4f);
         tardis(o);
         sportsCar(o);
         photonTorpedo(o);
         laserBeam(o);
         bullets(o);
         tree(o);
         blocks(o);
         asteroids(o);
         grandCanyon(o);
         tubes(o);
         castle(o);
         skyscraper(o);
         window(o);
         square(o);
         rectangle(o);
       }});
}

}  // namespace catalogue
