// ModelInfo: the listing of `vantorix info`.

#include "assets/ModelInfo.h"

#include <ostream>

#include "assets/Loader3ds.h"

namespace vantorix {

namespace {

// Turns the `vantorix info` command line into a listing of the objects and materials in each 3DS
// file. runModelInfoCommand parses the arguments into a format flag and a file list, then passes
// both to runModelInfo. runModelInfo loads each file with Load3ds, writes the loader's messages to
// err, and prints readable text or tab-separated lines to out. Each writer lists objects first,
// then materials, with objectMaterial supplying each object's material name. A file is listed even
// when its load fails, but the failure makes the exit code 1.
constexpr const char* kUsage = "usage: vantorix info [--format text|tsv] FILE.3ds [...]\n";

// One field of a tab-separated line: no tabs or line breaks inside.
std::string field(std::string text) {
  for (char& c : text) {
    // Replacing tabs and line breaks keeps each item on one line with a fixed number of columns.
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string materialNameOf(const ModelData& model, const ModelObject& object) {
  const ModelMaterial* material = objectMaterial(model, object);
  // An object with no material resolved by objectMaterial gets an empty name column.
  return material ? material->name : std::string();
}

void writeTsv(const std::string& path, const ModelData& model, std::ostream& out) {
  out << "file\t" << field(path) << "\n";
  for (int o = 0; o < model.objectCount; ++o) {
    const ModelObject& object = model.objects[o];
    out << "object\t" << field(object.name) << "\t" << object.vertexCount << "\t"
        << object.faceCount << "\t" << object.texCoordCount << "\t" << object.materialIndex << "\t"
        << field(materialNameOf(model, object)) << "\n";
  }
  for (int m = 0; m < model.materialCount; ++m) {
    const ModelMaterial& material = model.materials[m];
    // int{...} makes each diffuse component print as a number rather than as a character.
    out << "material\t" << field(material.name) << "\t" << field(material.mapFileName) << "\t"
        << int{material.diffuse[0]} << "\t" << int{material.diffuse[1]} << "\t"
        << int{material.diffuse[2]} << "\n";
  }
}

void writeText(const std::string& path, const ModelData& model, std::ostream& out) {
  out << path << ": " << model.objectCount << " objects, " << model.materialCount << " materials\n";
  for (int o = 0; o < model.objectCount; ++o) {
    const ModelObject& object = model.objects[o];
    out << "  object \"" << object.name << "\": " << object.vertexCount << " vertices, "
        << object.faceCount << " faces, " << object.texCoordCount
        << " texture coordinates, material " << object.materialIndex;
    const ModelMaterial* material = objectMaterial(model, object);
    out << (material ? " \"" + material->name + "\"" : std::string(" (none)")) << "\n";
  }
  for (int m = 0; m < model.materialCount; ++m) {
    const ModelMaterial& material = model.materials[m];
    out << "  material \"" << material.name << "\": map \"" << material.mapFileName
        << "\", diffuse " << int{material.diffuse[0]} << " " << int{material.diffuse[1]} << " "
        << int{material.diffuse[2]} << "\n";
  }
}

}  // namespace

int runModelInfo(const std::vector<std::string>& files, bool tsv, std::ostream& out,
                 std::ostream& err) {
  if (files.empty()) {
    err << kUsage;
    return 2;
  }
  bool allLoaded = true;
  for (const std::string& path : files) {
    ModelData model;
    const LoadResult loaded = Load3ds(model, path);
    writeLoadMessages(err, loaded);
    // A failed file does not stop the loop: later files are still listed, and the result stays
    // false.
    allLoaded = loaded.ok && allLoaded;
    if (tsv) {
      writeTsv(path, model, out);
    } else {
      writeText(path, model, out);
    }
  }
  out.flush();
  return allLoaded ? 0 : 1;
}

int runModelInfoCommand(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err) {
  bool tsv = false;
  std::vector<std::string> files;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string format;
    // A trailing "--format" with no value fails this test and falls through to the unknown-option
    // branch, returning 2.
    if (argument == "--format" && i + 1 < arguments.size()) {
      format = arguments[++i];
    } else if (argument.rfind("--format=", 0) == 0) {
      // Nine characters skip "--format=", so "--format=tsv" gives "tsv"; a bare "--format=" gives
      // an empty format, which is rejected below.
      format = argument.substr(9);
    } else if (argument == "--") {
      // Every argument after "--" is a file, even one that starts with '-'.
      files.insert(files.end(), arguments.begin() + i + 1, arguments.end());
      break;
    } else if (argument.size() > 1 && argument[0] == '-') {
      err << "vantorix info: unknown option " << argument << "\n" << kUsage;
      return 2;
    } else {
      files.push_back(argument);
      // File names skip the format check below.
      continue;
    }
    if (format != "tsv" && format != "text") {
      err << "vantorix info: unknown format " << format << "\n" << kUsage;
      return 2;
    }
    // When several formats are given, the last one wins.
    tsv = format == "tsv";
  }
  return runModelInfo(files, tsv, out, err);
}

}  // namespace vantorix
