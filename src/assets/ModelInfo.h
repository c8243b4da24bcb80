// ModelInfo: `vantorix info`, a look into 3DS files without a display.
//
// Per file, in file order: each object's name, vertex, face and texture-coordinate counts,
// material index and material name; then each material's name, map file and diffuse colour.
// With tsv, one tab-separated line per item:
//   file<TAB>path
//   object<TAB>name<TAB>vertices<TAB>faces<TAB>texcoords<TAB>materialIndex<TAB>materialName
//   material<TAB>name<TAB>mapFile<TAB>red<TAB>green<TAB>blue
// (tabs and line breaks inside names are written as spaces). The loader's messages, which the
// desktop shows in boxes, go to `err` as "Caption: text". Qt-free.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vantorix {

// Returns 0 when every file loaded without a fault, 1 otherwise, 2 without files.
int runModelInfo(const std::vector<std::string>& files, bool tsv, std::ostream& out,
                 std::ostream& err);

// The command line after "info": [--format text|tsv] FILE.3ds [...]. Returns the exit code;
// 2 with a usage line on `err` for arguments it does not understand.
int runModelInfoCommand(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err);

}  // namespace vantorix
