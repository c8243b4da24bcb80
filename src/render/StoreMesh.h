// StoreMesh: the plain draw of a model store record, shared by the slots, the static sets,
// the add-on parts, the bullets, the flight mesh and the flight window.
//
// Every draw sends each object's triangles in one indexed draw straight from its lists, and
// trusts what the 3DS loader guarantees (faces name vertices of their object, coordinates
// cover every vertex).
// Needs a current GL context.
#pragma once

namespace vantorix {

struct SceneState;
struct ModelStore;
struct ModelData;
struct ModelObject;
struct ModelSlot;

// How the corners of untextured objects are sent.
struct CornerRules {
  bool untexturedCoordinates;  // send the object's own coordinates, when it has them
  bool materialColours;        // take the material's diffuse colour, when it has one
};

// A slot's rules: coordinates while its "Texture Co-ordinats" and a loaded skin are both on;
// material colours from a fade of 68 on.
CornerRules slotCornerRules(const ModelSlot& slot);

// Any record other than a slot's, untransformed and without binding. The add-on parts and
// the bullets (records 11..20) colour and map their untextured objects by slot 1's fade,
// textureCoordinates and userSkinLoaded; every other record gives untextured objects their
// material colour whatever the fade and sends them no coordinates. A record number outside
// 1..23 draws nothing.
void DrawStoreMesh(const SceneState& scene, const ModelStore& store, int record);

// Objects the record really holds; a hand-built record may claim more than it has.
int objectsHeld(const ModelData& model);

// One object's faces as triangles: normals, the coordinates the rules allow, the material
// colour of untextured objects where the rules ask for it and the material exists.
void drawObjectFaces(const ModelData& model, const ModelObject& object, const CornerRules& rules);

}  // namespace vantorix
