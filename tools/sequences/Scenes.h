// The ready-made scenes, in the order they are written.
#pragma once

#include <vector>

#include "Composer.h"

namespace sequences {

const std::vector<SceneDescription>& sceneDescriptions();

}  // namespace sequences
