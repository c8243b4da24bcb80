// MaterialTextures: gives a freshly loaded model the textures of its materials.
#pragma once

#include <functional>
#include <string>

#include "assets/ModelData.h"

namespace vantorix {

// For each material i in order: loads its map file into table entry i, hands its name to
// `addToMaterialList` (empty when the model's page does not exist) and sets its texture index
// to i. Map files are looked for in `modelFolder` first, where a model the user picked keeps
// its pictures, then relative to the current directory. An empty or unreadable map file
// leaves entry i as it was. Materials from the 101st on get no texture: the table has 100
// entries. Needs a current GL context.
void BindMaterialTextures(ModelData& model, ModelTextureTable& table,
                          const std::function<void(const std::string&)>& addToMaterialList,
                          const std::string& modelFolder = {});

}  // namespace vantorix
