// 3DS files nobody here wrote (Debian's gl-117-data and glmark2-data), read by Load3ds and by
// an independent reader, lib3ds: both must see the same objects with the same counts, and
// Load3ds must show no message.

#include <gtest/gtest.h>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "assets/Loader3ds.h"
#include "platform/HeadlessShell.h"

namespace vantorix {
namespace {

using ObjectCounts = std::tuple<std::string, int, int>;  // name, vertices, faces

std::vector<std::string> realModelFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"/usr/share/games/gl-117/models", "/usr/share/glmark2/models"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      if (entry.path().extension() == ".3ds") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<ObjectCounts> countsByLib3ds(const std::string& path) {
  std::vector<ObjectCounts> result;
  Lib3dsFile* file = lib3ds_file_load(path.c_str());
  if (file == nullptr) return result;
  for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) {
    result.emplace_back(mesh->name, static_cast<int>(mesh->points), static_cast<int>(mesh->faces));
  }
  lib3ds_file_free(file);
  std::sort(result.begin(), result.end());  // lib3ds keeps its meshes sorted by name
  return result;
}

TEST(RealFiles, LoadWithoutMessagesAndAgreeWithLib3ds) {
  const std::vector<std::string> files = realModelFiles();
  if (files.empty()) GTEST_SKIP() << "gl-117-data and glmark2-data are not installed";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    HeadlessShell shell;
    ModelData model;
    const LoadResult loaded = Load3ds(model, path);
    showLoadMessages(shell, loaded);
    EXPECT_TRUE(loaded.ok);
    for (const ShownMessage& m : shell.messages) ADD_FAILURE() << m.caption << ": " << m.text;

    std::vector<ObjectCounts> ours;
    for (int o = 0; o < model.objectCount; ++o) {
      const ModelObject& object = model.objects[o];
      ours.emplace_back(object.name, object.vertexCount, object.faceCount);
    }
    std::sort(ours.begin(), ours.end());
    const std::vector<ObjectCounts> theirs = countsByLib3ds(path);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(ours, theirs);
  }
}

}  // namespace
}  // namespace vantorix
