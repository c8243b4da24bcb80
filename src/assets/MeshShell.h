// MeshShell: whether a model's faces close around solid shells, and which way round they run.
//
// Corners are taken by position, so objects and vertices that merely share a point join up,
// and corners a hundred-thousandth of the model's size apart count as one point. The surface is
// closed when every edge belongs to exactly two faces that run along it in opposite directions;
// faces joined by such edges make one shell. Each shell then encloses a volume, and the sign of
// that volume tells whether its faces run counter-clockwise or clockwise seen from outside. Looking
// at such a model from outside every shell, the nearest face along any line of sight is always one
// seen from its outer side, so a draw may leave out the faces seen from behind without changing a
// pixel.
//
// Anything else gets ShellWinding::Open: an edge with one face or with three, two faces
// running the same way along an edge, a face with two corners on one point, a position
// that is not a number, shells turned different ways, or a shell too flat to tell its side.
// GL-free and Qt-free.
#pragma once

#include <cstdint>

namespace vantorix {

struct ModelData;

enum class ShellWinding : uint8_t {
  Open,              // not closed, or not known to be: every face must be drawn
  CounterClockwise,  // every shell's faces run counter-clockwise seen from outside
  Clockwise,         // every shell's faces run clockwise seen from outside
};

// Over the objects the record holds. Linear in the number of faces (hashing).
ShellWinding closedShellWinding(const ModelData& model);

// The record's winding, worked out the first time it is asked for and kept in the record.
// Whoever changes the record's faces or vertices other than through the 3DS reader forgets
// it (model.shellWinding.reset()).
ShellWinding shellWindingOf(ModelData& model);

}  // namespace vantorix
