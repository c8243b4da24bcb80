#include "render/StoreMesh.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/ModelData.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr float kMaterialColourFade = 68.0f;  // below this fade material colours stay off
constexpr int kFirstSlot1Record = 11;         // add-on parts and bullets: records 11..20
constexpr int kLastSlot1Record = 20;          // take slot 1's colour rules

}  // namespace

CornerRules slotCornerRules(const ModelSlot& slot) {
  return {flagOn(slot.textureCoordinates) && flagOn(slot.userSkinLoaded),
          slot.fade >= kMaterialColourFade};
}

void DrawStoreMesh(const SceneState& scene, const ModelStore& store, int record) {
  if (record < 1 || record > kModelStoreSize) return;
  const ModelData& model = store.record(record);
  const bool slot1Rules = record >= kFirstSlot1Record && record <= kLastSlot1Record;
  const CornerRules rules = slot1Rules ? slotCornerRules(scene.slots[0]) : CornerRules{false, true};
  const int n = objectsHeld(model);
  for (int i = 0; i < n; ++i) {
    const ModelObject& object = model.objects[i];
    if (object.hasTexture) glEnable(GL_TEXTURE_2D);
    drawObjectFaces(model, object, rules);
  }
}

int objectsHeld(const ModelData& model) {
  return std::clamp(model.objectCount, 0, static_cast<int>(model.objects.size()));
}

void drawObjectFaces(const ModelData& model, const ModelObject& object, const CornerRules& rules) {
  static_assert(sizeof(ModelFace) == 3 * sizeof(GLuint), "faces are read as a GL index array");
  static_assert(
      sizeof(ModelVec3) == 3 * sizeof(GLfloat) && sizeof(ModelTexCoord) == 2 * sizeof(GLfloat),
      "vertices, normals and coordinates are read as GL arrays");
  const bool textured = object.hasTexture != 0;
  const bool hasCoordinates = !object.texCoords.empty();
  const bool sendCoordinates = hasCoordinates && (textured || rules.untexturedCoordinates);
  const ModelMaterial* material =
      !textured && rules.materialColours ? objectMaterial(model, object) : nullptr;
  const int faces = std::clamp(object.faceCount, 0, static_cast<int>(object.faces.size()));
  if (faces == 0) return;
  // One colour for the whole object: set once, it is the current colour of every corner.
  if (material) glColor3ub(material->diffuse[0], material->diffuse[1], material->diffuse[2]);
  // The object's own lists are the arrays: nothing is copied or kept between draws, so a
  // reload can never leave a stale copy behind. Coordinates go to unit 0, as glTexCoord would.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, object.vertices.data());
  glNormalPointer(GL_FLOAT, 0, object.normals.data());
  if (sendCoordinates) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, object.texCoords.data());
  }
  glDrawElements(GL_TRIANGLES, faces * 3, GL_UNSIGNED_INT, object.faces.data());
  if (sendCoordinates) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace vantorix
