// ViewCulling: telling, before a draw, that it cannot put a pixel on the screen.
//
// A mesh is bounded by the box of its vertices. A box lies outside the view when all eight of
// its corners, carried into clip space, are beyond the same one of the six sides of the view
// volume; since clip space is reached by a linear map, every point of the box is beyond that
// side too, and GL clipping would discard every triangle. The test never culls what could
// show: a box that straddles a side, or lies behind the eye across several sides, is kept.
//
// A closed model (see assets/MeshShell) seen from outside shows only faces that look towards
// the eye, so the faces seen from behind may be left out. That holds while the whole box lies
// beyond the near side of the view volume (the eye is then outside every shell, and no shell
// is cut open by the near plane), nothing is blended, and the projection is an ordinary
// perspective or parallel one; which side GL calls front then follows from the model's
// winding and the handedness of the model-view.
#pragma once

#include "assets/MeshShell.h"

namespace vantorix {

struct ModelData;

struct MeshBox {
  float low[3] = {0.0f, 0.0f, 0.0f};
  float high[3] = {0.0f, 0.0f, 0.0f};
  bool empty = true;  // no vertex: nothing to draw
};

// The box of every vertex of the objects the record holds.
MeshBox meshBox(const ModelData& model);

// `a` x `b` for column-order 4 x 4 matrices, as glMultMatrix would compose them.
void multiplyMatrices(const float a[16], const float b[16], float product[16]);

// Whether the box, carried by `clipFromModel` (projection x model-view, column order), lies
// wholly beyond one side of the view volume. A NaN anywhere keeps the box.
bool boxOutsideView(const MeshBox& box, const float clipFromModel[16]);

enum class HiddenFaces {
  None,   // every face may show: draw them all
  Back,   // faces GL sees clockwise never show (glCullFace(GL_BACK))
  Front,  // faces GL sees counter-clockwise never show (glCullFace(GL_FRONT))
};

// Which faces of an opaque model with that winding and box, drawn with the given projection
// and model-view (column order), can never show. Anything unsure gives None.
HiddenFaces hiddenFaces(ShellWinding winding, const MeshBox& box, const float projection[16],
                        const float modelView[16]);

}  // namespace vantorix
