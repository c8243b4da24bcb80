// Finding the catalogue: beside the executable (a build folder), then in the installed data
// folder relative to it, and a message naming both when neither has it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ProgramDirectory.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

// Each test works in its own fresh folder under /tmp, removed with everything in it afterwards.
class ProgramDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array; it returns
    // null on failure, and the ASSERT then ends the test before root is used.
    char pattern[] = "/tmp/vantorix-programdir-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = made;
  }
  void TearDown() override {
    // The error_code overload reports a failed removal instead of throwing from TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void makeCatalogue(const fs::path& folder) {
    // A catalogue is the three folders Models, Textures and SkyBox side by side; holdsCatalogue
    // needs all three, each as a folder.
    for (const char* name : {"Models", "Textures", "SkyBox"}) fs::create_directories(folder / name);
  }

  fs::path root;
};

TEST_F(ProgramDirectoryTest, FolderOrderAndWhereTheCatalogueIsFound) {
  struct Case {
    const char* name;
    bool besideExecutable;
    bool installed;
    const char* expectFound;  // relative to root; nullptr: nothing found
    // Number of entries expected in lookedIn.
    size_t expectTried;
  };
  // The folder beside the executable is tried first, and the search stops at the first catalogue,
  // so a hit there records one folder; otherwise the share/vantorix folder beside bin is tried
  // second.
  const Case cases[] = {
      {"build folder", true, false, "prefix/bin", 1},
      {"build folder wins over an installed copy", true, true, "prefix/bin", 1},
      {"installed", false, true, "prefix/share/vantorix", 2},
      {"nowhere", false, false, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that a catalogue made by an earlier case cannot be found.
    fs::remove_all(root / "prefix");
    const fs::path bin = root / "prefix" / "bin";
    fs::create_directories(bin);
    if (c.besideExecutable) makeCatalogue(bin);
    if (c.installed) makeCatalogue(root / "prefix" / "share" / "vantorix");

    const ProgramDirectorySearch search = findProgramDirectory(bin.string());
    EXPECT_EQ(search.found, c.expectFound ? (root / c.expectFound).string() : std::string());
    // ASSERT, because the index reads below need that many entries.
    ASSERT_EQ(search.lookedIn.size(), c.expectTried);
    EXPECT_EQ(search.lookedIn[0], bin.string());
    if (c.expectTried > 1) {
      // Normalised: no "bin/.." in what the user is shown or what is made current.
      EXPECT_EQ(search.lookedIn[1], (root / "prefix" / "share" / "vantorix").string());
    }
  }
}

TEST_F(ProgramDirectoryTest, TrailingSlashOfTheExecutableFolderChangesNothing) {
  const fs::path bin = root / "bin";
  fs::create_directories(bin);
  makeCatalogue(root / "share" / "vantorix");
  // With a trailing slash the installed folder is still found one level up from bin, and the
  // folder listed as tried has no slash.
  const ProgramDirectorySearch search = findProgramDirectory(bin.string() + "/");
  EXPECT_EQ(search.found, (root / "share" / "vantorix").string());
  EXPECT_EQ(search.lookedIn[0], bin.string());
}

TEST_F(ProgramDirectoryTest, PartOfACatalogueIsNoCatalogue) {
  const fs::path folder = root / "partial";
  fs::create_directories(folder / "Models");
  fs::create_directories(folder / "Textures");
  EXPECT_FALSE(holdsCatalogue(folder.string()));
  // A file where a folder belongs does not count either.
  std::ofstream(folder / "SkyBox") << "not a folder";
  EXPECT_FALSE(holdsCatalogue(folder.string()));
  // The file must go first, because create_directories fails where a non-folder already holds the
  // name.
  fs::remove(folder / "SkyBox");
  fs::create_directories(folder / "SkyBox");
  EXPECT_TRUE(holdsCatalogue(folder.string()));
}

TEST_F(ProgramDirectoryTest, MessageIsOneLineNamingEveryFolderTried) {
  const fs::path bin = root / "opt" / "bin";
  fs::create_directories(bin);
  // Nothing is made under opt/bin, so both folders are tried and reported.
  const std::string message = missingCatalogueMessage(findProgramDirectory(bin.string()));
  EXPECT_EQ(message.find('\n'), std::string::npos);
  // The folder beside the executable is followed by a space, so it appears whole rather than as
  // the start of a longer path.
  EXPECT_NE(message.find(bin.string() + " "), std::string::npos) << message;
  EXPECT_NE(message.find((root / "opt" / "share" / "vantorix").string()), std::string::npos)
      << message;
  // rfind from position 0 can only match at the start, so this checks that the message begins with
  // "vantorix: ".
  EXPECT_EQ(message.rfind("vantorix: ", 0), 0u) << message;
}

}  // namespace
}  // namespace vantorix
