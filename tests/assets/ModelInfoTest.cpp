// `vantorix info`: the listing of 3DS files, its tab-separated form and its exit codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "assets/ChunkBuilder.h"
#include "assets/ImageFixtures.h"
#include "assets/ModelInfo.h"

namespace vantorix {
namespace {

using namespace test3ds;

// Writes one 3DS file with two materials and two objects: Body refers to Hull Paint, and the
// object with a tab in its name refers to a material the file lacks.
class ModelInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file per process: ctest runs these tests side by side, and one's TearDown would
    // remove the file another is reading.
    ship_ = ::testing::TempDir() + "vantorix_info_ship_" + std::to_string(getpid()) + ".3ds";
    const Chunk file =
        mainChunk({version(3),
                   meshData({material({materialName("Hull Paint"), diffuse(200, 100, 50),
                                       textureMap1("hull.jpg")}),
                             material({materialName("Glass"), diffuse(0, 0, 255)}),
                             squareObject("Body", {faceMaterial("Hull Paint")}),
                             object("Can\topy",
                                    {triMesh({vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                              faces({{0, 1, 2}}, {faceMaterial("Missing")})})})})});
    testimage::writeFile(ship_, file.bytes());
  }
  // Each test's file is removed after it; TearDown runs even when an assertion failed.
  void TearDown() override { std::remove(ship_.c_str()); }

  std::string ship_;
};

// In tab-separated form the tab inside a name becomes a space so the fields stay split correctly.
// A missing material gives index -1 and an empty name, and a material without map leaves its map
// field empty.
TEST_F(ModelInfo, TabSeparatedLinesExactly) {
  std::ostringstream out, err;
  EXPECT_EQ(runModelInfo({ship_}, true, out, err), 0);
  EXPECT_EQ(out.str(), "file\t" + ship_ +
                           "\n"
                           "object\tBody\t4\t2\t4\t0\tHull Paint\n"
                           "object\tCan opy\t3\t1\t0\t-1\t\n"
                           "material\tHull Paint\thull.jpg\t200\t100\t50\n"
                           "material\tGlass\t\t0\t0\t255\n");
  EXPECT_EQ(err.str(), "");
}

// The text form keeps the name as it is inside quotes, says (none) for material -1, and prints an
// empty map as two quotes.
TEST_F(ModelInfo, TextListing) {
  std::ostringstream out, err;
  EXPECT_EQ(runModelInfo({ship_}, false, out, err), 0);
  EXPECT_EQ(out.str(), ship_ +
                           ": 2 objects, 2 materials\n"
                           "  object \"Body\": 4 vertices, 2 faces, 4 texture coordinates, "
                           "material 0 \"Hull Paint\"\n"
                           "  object \"Can\topy\": 3 vertices, 1 faces, 0 texture coordinates, "
                           "material -1 (none)\n"
                           "  material \"Hull Paint\": map \"hull.jpg\", diffuse 200 100 50\n"
                           "  material \"Glass\": map \"\", diffuse 0 0 255\n");
}

// A missing file and a non-3DS file each add one line to err and make the exit code 1, while the
// good file is still listed.
TEST_F(ModelInfo, MessagesGoToTheErrorStreamAndSetTheExitCode) {
  const std::string notPrimary = ::testing::TempDir() + "vantorix_info_bad.3ds";
  testimage::writeFile(notPrimary, {1, 2, 3, 4, 5, 6, 7});
  std::ostringstream out, err;
  EXPECT_EQ(runModelInfo({ship_, "/nonexistent/x.3ds", notPrimary}, true, out, err), 1);
  EXPECT_EQ(err.str(),
            "Error: Unable to find the file: /nonexistent/x.3ds!\n"
            "Error: " +
                notPrimary +
                " does not start with a PRIMARY chunk (0x4D4D): it is not a 3DS model.\n");
  // Each failed file still gets its file line in out, with nothing between it and the next file's
  // line.
  EXPECT_NE(out.str().find("file\t/nonexistent/x.3ds\nfile\t" + notPrimary + "\n"),
            std::string::npos);
  std::remove(notPrimary.c_str());
}

// Exit code 2 marks a usage error, with the usage text on err; tsv output is recognised by out
// starting with a file line. --format takes its value as the next argument or after =, and -- ends
// the options. A trailing --format with no value counts as a usage error.
TEST_F(ModelInfo, CommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    int code;
    bool tsv;
  };
  const Case cases[] = {
      {{"--format", "tsv", ship_}, 0, true},
      {{ship_, "--format=tsv"}, 0, true},
      {{"--format", "text", ship_}, 0, false},
      {{ship_}, 0, false},
      {{"--", ship_}, 0, false},
      {{}, 2, false},
      {{"--format", "xml", ship_}, 2, false},
      {{"--verbose", ship_}, 2, false},
      {{ship_, "--format"}, 2, false},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runModelInfoCommand(c.arguments, out, err), c.code);
    if (c.code == 0) {
      EXPECT_EQ(out.str().rfind("file\t", 0) == 0, c.tsv);
    } else {
      EXPECT_NE(err.str().find("usage: vantorix info"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vantorix
