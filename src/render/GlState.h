// GlState: the GL state at the seams between drawing stages, and the surface set-ups that the
// model slots, the static sets and the effects share.
//
// Every drawing stage of the stage table starts from the seam state (resetStageState) and
// sets whatever else it relies on itself, so what one stage leaves behind never changes how
// the next one looks. Only the polygon mode carries over on purpose: the wireframe switch sets
// it for every stage drawn after it.
#pragma once

namespace vantorix {

// The seam state: model-view matrix current and identity; texture unit 0 active with
// GL_MODULATE, texturing off on both units; texture generation off; colour tracking off with
// GL's default mode (ambient and diffuse of both faces) and the material at GL's defaults; lighting
// on with light 1 as the only light enabled; blending off with (source alpha, one minus source
// alpha); depth test on with GL_LEQUAL and depth writes on; fog off; face culling off; smooth
// shading; colour white.
void resetStageState();

// Sphere-mapped texture coordinates: the generation modes alone, or the modes and both
// generators switched on (off: both generators off).
void setSphereMapModes();
void enableSphereMap(bool on);

// Adds the draw onto the frame, scaled by its alpha.
void blendAdditive();

// The lit surface of a model by its internalColoursOff switch. Off: the surface tracks the
// current colour (colour material on the front diffuse), so each untextured object shows its
// material colour, and textures are filtered linearly. On: material colours do not reach the
// surface, which keeps `colour` (the model's fade colour) as its diffuse colour, and textures
// are filtered nearest. Lighting and texturing on either way.
void setUpModelSurface(float internalColoursOff, const float colour[4]);

}  // namespace vantorix
