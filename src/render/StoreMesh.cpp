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
  const bool textured = object.hasTexture != 0;
  const bool hasCoordinates = !object.texCoords.empty();
  const bool sendCoordinates = hasCoordinates && (textured || rules.untexturedCoordinates);
  const ModelMaterial* material =
      !textured && rules.materialColours ? objectMaterial(model, object) : nullptr;
  const int faces = std::clamp(object.faceCount, 0, static_cast<int>(object.faces.size()));
  glBegin(GL_TRIANGLES);
  for (int f = 0; f < faces; ++f) {
    for (int32_t v : object.faces[f].corner) {
      const ModelVec3& n = object.normals[v];
      glNormal3f(n.x, n.y, n.z);
      if (sendCoordinates) glTexCoord2f(object.texCoords[v].u, object.texCoords[v].v);
      if (material) glColor3ub(material->diffuse[0], material->diffuse[1], material->diffuse[2]);
      const ModelVec3& p = object.vertices[v];
      glVertex3f(p.x, p.y, p.z);
    }
  }
  glEnd();
}

}  // namespace vantorix
