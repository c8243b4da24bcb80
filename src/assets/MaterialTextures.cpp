// MaterialTextures: the material list of a model, bound to its texture table.

#include "assets/MaterialTextures.h"

#include "assets/PictureTexture.h"

namespace vantorix {

void BindMaterialTextures(ModelData& model, ModelTextureTable& table,
                          const std::function<void(const std::string&)>& addToMaterialList,
                          const std::string& modelFolder) {
  for (int i = 0; i < model.materialCount; ++i) {
    ModelMaterial& material = model.materials[i];
    // Table entries exist only for indices below kModelTextureCount, so later materials and
    // materials without a map skip loading but still reach the list and get an index.
    if (i < kModelTextureCount && !material.mapFileName.empty()) {
      const bool besideModel =
          !modelFolder.empty() &&
          LoadPictureTexture(modelFolder + "/" + material.mapFileName, table.names[i], true).ok;
      // Runs only when the model folder is empty or its copy failed to load; then the bare name is
      // tried relative to the current directory.
      if (!besideModel) LoadPictureTexture(material.mapFileName, table.names[i], false);
    }
    if (addToMaterialList) addToMaterialList(material.name);
    // Set even past the table's end, where materialTexture answers 0.
    material.textureIndex = i;
  }
}

}  // namespace vantorix
