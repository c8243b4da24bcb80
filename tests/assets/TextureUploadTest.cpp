// Texture uploads in the headless GL context: picture textures, TGA textures, the blank
// texture and the material textures of a model.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "assets/BlankTexture.h"
#include "assets/ImageFixtures.h"
#include "assets/MaterialTextures.h"
#include "assets/PictureFixtures.h"
#include "assets/PictureTexture.h"
#include "assets/TgaTexture.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

using namespace testimage;

// Holds level 0's sizes and format, level 1's width to show whether mipmaps exist (GL reports 0
// for a level with no image), and both filters.
struct TextureFacts {
  GLint width, height, level1Width, minFilter, magFilter, internalFormat;
};

// Binds name to GL_TEXTURE_2D as it reads, so it changes the current binding.
TextureFacts factsOf(TextureName name) {
  TextureFacts f{};
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &f.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &f.height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &f.internalFormat);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &f.level1Width);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f.minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &f.magFilter);
  return f;
}

// width and height must be the texture's own level-0 size, because glGetTexImage writes the whole
// level into a buffer sized from them.
std::vector<uint8_t> rgbaOf(TextureName name, int width, int height) {
  std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows are packed tight, matching the buffer's width * height * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// Adds a per-process folder with a Textures subfolder to the headless GL fixture; without usable
// GL, SetUp returns before making it.
class TextureUpload : public HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    if (noUsableGl()) return;
    folder_ = ::testing::TempDir() + "vantorix_textures_" + std::to_string(getpid());
    // The Textures subfolder serves the relative-path test.
    std::filesystem::create_directories(folder_ + "/Textures");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes the bytes under the folder and returns the full path the loaders take.
  std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder_ + "/" + name;
    writeFile(path, bytes);
    return path;
  }

  std::string folder_;
};

// Under the doubling rule each side becomes the power of two above it (64 gives 128, 1 gives 2, 90
// gives 128, 3 gives 4). Under the nearest rule 64 stays 64 and 90 drops to 64. Neither rule
// builds mipmaps, so level 1 reports width 0, and both filter linearly.
TEST_F(TextureUpload, PictureSidesFiltersAndNoMipmaps) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool nearest;
    GLint width, height;
  };
  const std::vector<uint8_t> grey64(64 * 64 * 3, 128);
  const std::vector<uint8_t> grey90x3(90 * 3 * 3, 128);
  const Case cases[] = {
      {"a.jpg", jpeg(64, 64, grey64, 90), false, 128, 128},
      {"b.bmp", bmp(1, 1, {9, 9, 9}), false, 2, 2},
      {"c.gif", redPixelGif(), false, 2, 2},
      {"d.png", png(90, 3, grey90x3), false, 128, 4},
      {"e.jpg", jpeg(64, 64, grey64, 90), true, 64, 64},
      {"f.png", png(90, 3, grey90x3), true, 64, 4},
  };
  for (const Case& c : cases) {
    const std::string path = file(c.name, c.bytes);
    TextureName name = 0;
    const LoadResult result = c.nearest ? LoadPictureTextureNearest(path, name, true)
                                        : LoadPictureTexture(path, name, true);
    const bool ok = result.ok;
    // A successful load carries no messages.
    EXPECT_TRUE(result.messages.empty()) << c.name;
    ASSERT_TRUE(ok) << c.name;
    ASSERT_NE(name, 0u);
    const TextureFacts f = factsOf(name);
    EXPECT_EQ(f.width, c.width) << c.name;
    EXPECT_EQ(f.height, c.height) << c.name;
    EXPECT_EQ(f.level1Width, 0) << c.name;
    EXPECT_EQ(f.minFilter, GL_LINEAR);
    EXPECT_EQ(f.magFilter, GL_LINEAR);
  }
  // glGetError is read once after the loop, so a GL error raised by any upload in the table fails
  // the test.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureUpload, PictureIsUprightAndBlackIsTransparent) {
  // 1 x 2 picture: top pixel black, bottom pixel (0, 0, 1); texture 2 x 4.
  const std::string path = file("pair.bmp", bmp(1, 2, {0, 0, 0, 0, 0, 1}));
  TextureName name = 0;
  // The doubling rule turns the 1 x 2 picture into 2 x 4, which is the size rgbaOf must be given.
  ASSERT_TRUE(LoadPictureTexture(path, name, true).ok);
  const std::vector<uint8_t> texels = rgbaOf(name, 2, 4);
  const uint8_t* bottom = &texels[0];       // row 0
  const uint8_t* top = &texels[3 * 2 * 4];  // row 3
  // Blue 1 and alpha 255 show the bottom pixel is not taken for black; the top black pixel gets
  // alpha 0.
  EXPECT_EQ(bottom[2], 1);
  EXPECT_EQ(bottom[3], 255);
  EXPECT_EQ(top[2], 0);
  EXPECT_EQ(top[3], 0);
}

// A repeat takes the texels of the load before it but makes a texture of its own; a file
// written since, another side rule or another file is made anew.
TEST_F(TextureUpload, RepeatedPicturesShareTexelsNotTextures) {
  if (noUsableGl()) return;
  const RepeatedPictures repeats;
  const std::string path = file("one.bmp", bmp(1, 1, {10, 20, 30}));
  TextureName first = 0, second = 0;
  ASSERT_TRUE(LoadPictureTexture(path, first, true).ok);
  ASSERT_TRUE(LoadPictureTexture(path, second, true).ok);
  // The second load of the same path yields a distinct texture name with identical texels.
  EXPECT_NE(first, second);
  EXPECT_EQ(rgbaOf(second, 2, 2), rgbaOf(first, 2, 2));

  TextureName nearest = 0;
  // The nearest rule keeps the one-pixel side at 1, so it cannot be served from the doubling
  // rule's earlier result.
  ASSERT_TRUE(LoadPictureTextureNearest(path, nearest, true).ok);
  EXPECT_EQ(factsOf(nearest).width, 1) << "the nearest rule is not the doubling rule's repeat";

  // Written again with another colour and another size: the next load reads the file.
  const std::string other = file("one.bmp", bmp(2, 1, {200, 100, 50, 200, 100, 50}));
  // The path is the same as before, so only the file's new content can account for the new width.
  ASSERT_EQ(other, path);
  TextureName rewritten = 0;
  ASSERT_TRUE(LoadPictureTexture(path, rewritten, true).ok);
  // Two pixels under the doubling rule give width 4, and red 200 comes from the new colour, not
  // the earlier 10.
  EXPECT_EQ(factsOf(rewritten).width, 4);
  EXPECT_EQ(rgbaOf(rewritten, 4, 2)[0], 200);
}

// A picture one pixel wider than GL_MAX_TEXTURE_SIZE gets exactly that maximum; the skip above
// 16384 keeps the written BMP small.
TEST_F(TextureUpload, PictureWiderThanTheMaximumGetsTheMaximum) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize > 16384) GTEST_SKIP() << "maximum texture size " << maxSize;
  const std::string path =
      file("wide.bmp", bmp(maxSize + 1, 1, std::vector<uint8_t>((maxSize + 1) * 3, 200)));
  TextureName name = 0;
  ASSERT_TRUE(LoadPictureTexture(path, name, true).ok);
  EXPECT_EQ(factsOf(name).width, maxSize);
}

// The program never shows these messages (picture loads fail quietly); they name the file
// and the reason for the command-line tools.
TEST_F(TextureUpload, FailuresKeepTheNameAndSayWhy) {
  // The same short JPEG start the decoder test calls Damaged, with a few bytes after it.
  const std::string garbage = file("junk.jpg", {0xFF, 0xD8, 0xFF, 0, 1, 2});
  const std::string good = file("good.bmp", bmp(1, 1, {1, 2, 3}));
  const std::string text = file("notes.jpg", {'h', 'e', 'l', 'l', 'o'});
  std::vector<uint8_t> huge = bmp(1, 1, {1, 2, 3});
  huge[19] = huge[23] = 0x40;  // claims 16385 x 16385 pixels
  const std::string hugeFile = file("huge.bmp", huge);
  std::vector<uint8_t> tall = bmp(1, 1, {1, 2, 3});
  tall[23] = 0x10;  // claims 1 x 4097 pixels, holds one row
  const std::string tallFile = file("tall.bmp", tall);
  // The address wraps a path that exists, so the message must come from the address form, not from
  // a missing file.
  const std::string web = "http://example.com/" + good;
  struct Case {
    std::string path;
    std::string message;
  };
  // Each case maps one failure to its exact message. Open errors carry the system's reason; a
  // folder, a web address and an empty name are refused by kind. The size claims give either the
  // limit or the pixel-count message.
  const Case cases[] = {
      {folder_ + "/missing.jpg",
       "The file \"" + folder_ + "/missing.jpg\" could not be opened: No such file or directory."},
      {garbage, "The picture " + garbage + " is damaged and does not decode."},
      {folder_, "The file \"" + folder_ + "\" cannot be read: it is a folder, not a regular file."},
      {web, "The picture " + web + " is a web address; web addresses are not fetched."},
      {"", "No picture file was named."},  // a cancelled chooser
      {text, "The file " + text + " is not a picture this program reads (JPEG, BMP, GIF, PNG)."},
      {hugeFile, "The picture " + hugeFile + " is larger than 8192 x 8192 pixels."},
      {tallFile, "The picture " + tallFile + " claims more pixels than the file holds."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Seeded with 4242 so that any write to name on failure shows.
    TextureName name = 4242;
    // Both loaders run before the loop body; each must echo the path in result.file and report the
    // same single message.
    for (const LoadResult& result :
         {LoadPictureTexture(c.path, name, true), LoadPictureTextureNearest(c.path, name, true)}) {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(name, 4242u);
      EXPECT_EQ(result.file, c.path);
      ASSERT_EQ(result.messages.size(), 1u);
      EXPECT_EQ(result.messages[0].text, c.message);
    }
  }
}

// A load on first use makes the name at once and the texels at the first bind, the same
// texels the eager load makes: a picture wide enough to be stretched in several bands
// (1100 x 700 stretches to 2048 x 1024, four bands), a nearest-rule one, and a small one.
TEST_F(TextureUpload, FirstUseGivesTheEagerLoadsTexels) {
  if (noUsableGl()) return;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool nearest;
    GLint width, height;
  };
  // 1100 and 700 go to the powers of two above them, 2048 and 1024.
  const Case cases[] = {
      {"wide.bmp", bmp(1100, 700, pattern(1100 * 700 * 3, 7)), false, 2048, 1024},
      {"near.png", png(90, 3, pattern(90 * 3 * 3, 3)), true, 64, 4},
      {"dot.bmp", bmp(1, 2, {0, 0, 0, 9, 8, 7}), false, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name, c.bytes);
    TextureName eager = 0, later = 0;
    // Counts are compared with the value at the start, since earlier tests may leave names
    // waiting.
    const size_t waitingBefore = picturesWaitingForFirstUse();
    ASSERT_TRUE((c.nearest ? LoadPictureTextureNearest(path, eager, true)
                           : LoadPictureTexture(path, eager, true))
                    .ok);
    const LoadResult result = c.nearest ? LoadPictureTextureNearestOnFirstUse(path, later, true)
                                        : LoadPictureTextureOnFirstUse(path, later, true);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_NE(later, 0u);
    EXPECT_NE(later, eager);
    EXPECT_TRUE(glIsTexture(later));
    // glIsTexture is true yet level 0 has width 0: the name exists without texels.
    EXPECT_EQ(factsOf(later).width, 0) << "no texels before the first bind";
    // Each on-first-use load adds one waiting name, and the first bind removes it.
    EXPECT_EQ(picturesWaitingForFirstUse(), waitingBefore + 1);

    // bindPictureTexture both binds the name and uploads its texels, as the binding query and the
    // sizes after it show.
    bindPictureTexture(later);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<TextureName>(bound), later);
    EXPECT_EQ(picturesWaitingForFirstUse(), waitingBefore);
    const TextureFacts f = factsOf(later);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.minFilter, GL_LINEAR);
    EXPECT_EQ(f.magFilter, GL_LINEAR);
    // Compares the whole level byte for byte against the eager texture.
    EXPECT_TRUE(rgbaOf(later, c.width, c.height) == rgbaOf(eager, c.width, c.height));
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Pictures read ahead on the second thread end up as the eager load makes them, whichever
// order the names are bound in: some are decoded by then, one may be in hand, the rest are
// still queued and decoded by the binder. A damaged one stays empty; a name given texels
// elsewhere meanwhile is left alone; names waiting for nothing are passed over.
TEST_F(TextureUpload, ReadAheadGivesTheEagerLoadsTexelsInAnyOrder) {
  if (noUsableGl()) return;
  struct Picture {
    std::string path;
    TextureName eager = 0, later = 0;
    GLint width = 0, height = 0;
  };
  std::vector<Picture> pictures;
  // Six pictures of differing sizes (300 x 200, then 97 wider and 31 taller each time), each
  // loaded eagerly for reference and on first use for the check.
  for (int i = 0; i < 6; ++i) {
    const int w = 300 + 97 * i, h = 200 + 31 * i;
    Picture p;
    p.path = file("ahead" + std::to_string(i) + ".bmp", bmp(w, h, pattern(w * h * 3, i + 1)));
    ASSERT_TRUE(LoadPictureTexture(p.path, p.eager, true).ok);
    ASSERT_TRUE(LoadPictureTextureOnFirstUse(p.path, p.later, true).ok);
    // Sides come from the eager texture, so the later comparison uses whatever rule the eager load
    // applied.
    p.width = factsOf(p.eager).width;
    p.height = factsOf(p.eager).height;
    pictures.push_back(p);
  }
  const std::string damaged = file("ahead-junk.jpg", {0xFF, 0xD8, 0xFF, 0, 1, 2});
  const std::string kept = file("ahead-kept.bmp", bmp(1, 1, {1, 2, 3}));
  TextureName damagedName = 0, keptName = 0;
  ASSERT_TRUE(LoadPictureTextureOnFirstUse(damaged, damagedName, true).ok);
  ASSERT_TRUE(LoadPictureTextureOnFirstUse(kept, keptName, true).ok);

  // The list mixes a damaged file, a name that gets texels before binding, an eager name that
  // waits for nothing, all six waiting names, and one of them twice.
  std::vector<TextureName> names = {damagedName, keptName, pictures[0].eager};
  for (const Picture& p : pictures) names.push_back(p.later);
  names.push_back(pictures[2].later);  // twice
  readAheadForFirstUse(names);
  // keptName gets its own texels through plain GL after the read-ahead began; the binder must not
  // replace them.
  const uint8_t other[4] = {50, 60, 70, 255};
  glBindTexture(GL_TEXTURE_2D, keptName);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, other);

  // Binding in reverse order reaches pictures at different stages of reading.
  for (auto p = pictures.rbegin(); p != pictures.rend(); ++p) {
    SCOPED_TRACE(p->path);
    bindPictureTexture(p->later);
    // Asserted first so that rgbaOf's buffer matches the level size before texels are read.
    ASSERT_EQ(factsOf(p->later).width, p->width);
    EXPECT_TRUE(rgbaOf(p->later, p->width, p->height) == rgbaOf(p->eager, p->width, p->height));
  }
  bindPictureTexture(damagedName);
  // The damaged file leaves its name without texels.
  EXPECT_EQ(factsOf(damagedName).width, 0);
  bindPictureTexture(keptName);
  // 50 is the red byte set through glTexImage2D, so the bind left kept's texels alone.
  EXPECT_EQ(rgbaOf(keptName, 1, 1)[0], 50);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What the eager load refuses without decoding is refused at once, with its message, and the
// name kept. A file that turns out damaged at its first use, or is gone by then, leaves an
// empty texture; and a name whose texture got texels elsewhere in the meantime (a later
// context's texture of the same number) is left as it is.
TEST_F(TextureUpload, FirstUseFailuresNowAndLater) {
  if (noUsableGl()) return;
  // These four are refused at the call without decoding: a missing file, a folder, an empty name
  // and a web address.
  for (const std::string& path : {folder_ + "/missing.jpg", folder_, std::string(),
                                  std::string("http://example.com/a.jpg")}) {
    SCOPED_TRACE(path);
    TextureName name = 4242;
    TextureName eagerName = 4242;
    // Both loaders are called for the same path so their message texts can be compared.
    const LoadResult later = LoadPictureTextureOnFirstUse(path, name, true);
    const LoadResult eager = LoadPictureTexture(path, eagerName, true);
    EXPECT_FALSE(later.ok);
    // Failure leaves the caller's name untouched.
    EXPECT_EQ(name, 4242u);
    ASSERT_EQ(later.messages.size(), 1u);
    ASSERT_EQ(eager.messages.size(), 1u);
    EXPECT_EQ(later.messages[0].text, eager.messages[0].text);
  }

  const std::string damaged = file("junk.jpg", {0xFF, 0xD8, 0xFF, 0, 1, 2});
  const std::string gone = file("gone.bmp", bmp(1, 1, {1, 2, 3}));
  const std::string kept = file("kept.bmp", bmp(1, 1, {1, 2, 3}));
  TextureName damagedName = 0, goneName = 0, keptName = 0;
  // These three succeed at the call because nothing is decoded yet.
  ASSERT_TRUE(LoadPictureTextureOnFirstUse(damaged, damagedName, true).ok);
  ASSERT_TRUE(LoadPictureTextureOnFirstUse(gone, goneName, true).ok);
  ASSERT_TRUE(LoadPictureTextureOnFirstUse(kept, keptName, true).ok);
  // Removed after registering, so the failure can only come at the first bind.
  std::filesystem::remove(gone);
  const uint8_t other[4] = {50, 60, 70, 255};
  // Gives kept texels through plain GL first, as another texture of the same number would have
  // them.
  glBindTexture(GL_TEXTURE_2D, keptName);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, other);

  for (TextureName name : {damagedName, goneName}) {
    // Both late failures leave an empty level 0 rather than a GL error.
    bindPictureTexture(name);
    EXPECT_EQ(factsOf(name).width, 0);
  }
  bindPictureTexture(keptName);
  // Width 1 and red 50 show the 1 x 1 texels set above stayed; the picture's doubled 2 x 2 would
  // have replaced them.
  EXPECT_EQ(factsOf(keptName).width, 1);
  EXPECT_EQ(rgbaOf(keptName, 1, 1)[0], 50);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Relative paths resolve against the current directory at load time, and backslashes and
// upper-case spellings still find the file. EXPECT rather than ASSERT lets the directory be
// restored even when a load fails.
TEST_F(TextureUpload, RelativePathsFollowTheCurrentDirectory) {
  file("Textures/white.bmp", bmp(1, 1, {255, 255, 255}));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  TextureName name = 0;
  EXPECT_TRUE(LoadPictureTexture("Textures/white.bmp", name, false).ok);
  EXPECT_TRUE(LoadPictureTexture("Textures\\white.bmp", name, false).ok);
  EXPECT_TRUE(LoadPictureTexture("TEXTURES/WHITE.BMP", name, false).ok);  // case as on Windows
  std::filesystem::current_path(before);
  // Back in the old directory, the same relative path no longer resolves.
  EXPECT_FALSE(LoadPictureTexture("Textures/white.bmp", name, false).ok);
}

// A 24-bit colour file with a same-sized 8-bit colour-mapped alpha file becomes one 64 x 32 RGBA
// texture, without mipmaps when the last argument is false.
TEST_F(TextureUpload, TgaColourWithColourMappedAlpha) {
  const std::string colour =
      file("c.tga", tga(TgaForm::TrueColour, 64, 32, 24, pattern(64 * 32 * 3, 1)));
  const std::string alpha =
      file("a.tga", tga(TgaForm::ColourMapped, 64, 32, 8, pattern(64 * 32, 5)));
  const std::string smallAlpha =
      file("s.tga", tga(TgaForm::ColourMapped, 32, 32, 8, pattern(32 * 32, 5)));

  TgaTexture texture;
  ASSERT_TRUE(BuildTgaTexture(texture, colour.c_str(), alpha.c_str(), false));
  EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(texture.width, 64);
  EXPECT_EQ(texture.height, 32);
  EXPECT_EQ(texture.colourFile, colour);
  EXPECT_EQ(texture.alphaFile, alpha);
  const TextureFacts f = factsOf(texture.texture);
  EXPECT_EQ(f.width, 64);
  EXPECT_EQ(f.height, 32);
  EXPECT_EQ(f.level1Width, 0);
  const std::vector<uint8_t> texels = rgbaOf(texture.texture, 64, 32);
  const std::vector<uint8_t> c = pattern(64 * 32 * 3, 1), a = pattern(64 * 32, 5);
  // Red comes from the third byte of each source triple and blue from the first; the alpha of
  // pixel 100 is alpha byte 100.
  EXPECT_EQ(texels[0], c[2]);
  EXPECT_EQ(texels[2], c[0]);
  EXPECT_EQ(texels[4 * 100 + 3], a[100]);

  // The alpha file is 32 wide against the colour file's 64, so the build fails with a message
  // naming both files and leaves the texture name at 77.
  TgaTexture failed;
  failed.texture = 77;
  EXPECT_FALSE(BuildTgaTexture(failed, colour.c_str(), smallAlpha.c_str(), false));
  EXPECT_EQ(failed.failure, "Failed to load Texture (" + colour + ", " + smallAlpha +
                                "). Reason: Alpha size does not eqal RGB size.");
  EXPECT_EQ(failed.texture, 77u);
}

TEST_F(TextureUpload, TgaReasonsMipmapsAndOddWidths) {
  // 3 x 3 at 24 bits: rows of 9 bytes, not 4-byte aligned.
  const std::string odd = file("odd.tga", tga(TgaForm::TrueColour, 3, 3, 24, pattern(27)));
  const std::string rle = file("rle.tga", tga(TgaForm::RunLength, 3, 3, 24, pattern(27)));
  TgaTexture texture;
  // With mipmaps asked for, level 1 exists; the level-0 size is read back rather than assumed to
  // be 3 x 3.
  ASSERT_TRUE(BuildTgaTexture(texture, odd.c_str(), nullptr, true));
  EXPECT_GT(factsOf(texture.texture).level1Width, 0);  // mipmaps built
  const std::vector<uint8_t> texels =
      rgbaOf(texture.texture, factsOf(texture.texture).width, factsOf(texture.texture).height);
  EXPECT_FALSE(texels.empty());

  ASSERT_TRUE(BuildTgaTexture(texture, odd.c_str(), nullptr, false));
  // Without mipmaps, the 3 x 3 size stays.
  const std::vector<uint8_t> exact = rgbaOf(texture.texture, 3, 3);
  const std::vector<uint8_t> source = pattern(27);
  // Texel 4 is row 1, column 1: its RGBA begins at byte 16 and its source triple at byte 12, which
  // holds only if the 9-byte rows were read without padding.
  EXPECT_EQ(exact[4 * 4 + 0], source[3 * 4 + 2]);  // texel 4 of row 1 lands where it should
  EXPECT_EQ(exact[4 * 4 + 2], source[3 * 4 + 0]);

  // A run-length file is not read as colour; with no alpha file given, the message shows its name
  // as (null).
  EXPECT_FALSE(BuildTgaTexture(texture, rle.c_str(), nullptr, false));
  EXPECT_EQ(texture.failure,
            "Failed to load Texture (" + rle + ", (null)). Reason: Failed to load RGB file.");
  // The same run-length file given as alpha gives the alpha-file reason.
  EXPECT_FALSE(BuildTgaTexture(texture, odd.c_str(), rle.c_str(), false));
  EXPECT_EQ(texture.failure, "Failed to load Texture (" + odd + ", " + rle +
                                 "). Reason: Failed to load alpha file.");
}

TEST_F(TextureUpload, BlankTextureIsZeroedAndLinear) {
  TextureName table[4] = {};
  // Only table[2] gets a name; table[0] staying 0 shows the other entries are left alone.
  MakeBlankTexture(table, 512, 3, GL_RGB, 2);
  ASSERT_NE(table[2], 0u);
  EXPECT_EQ(table[0], 0u);
  const TextureFacts f = factsOf(table[2]);
  EXPECT_EQ(f.width, 512);
  EXPECT_EQ(f.height, 512);
  EXPECT_EQ(f.minFilter, GL_LINEAR);
  EXPECT_EQ(f.magFilter, GL_LINEAR);
  const std::vector<uint8_t> texels = rgbaOf(table[2], 512, 512);
  // The first byte and the blue of the last texel are both zero.
  EXPECT_EQ(texels[0], 0);
  EXPECT_EQ(texels[texels.size() - 2], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureUpload, MaterialTexturesFillTheirTableEntries) {
  file("skin.bmp", bmp(1, 1, {10, 20, 30}));
  ModelData model;
  // Three counted materials: one with a readable map, one without a map and one whose map is
  // missing; the fourth entry lies behind materialCount.
  model.materialCount = 3;
  model.materials.resize(4);
  model.materials[0].name = "Skin";
  model.materials[0].mapFileName = "skin.bmp";
  model.materials[1].name = "Paint";  // no map
  model.materials[2].name = "Lost";
  model.materials[2].mapFileName = "missing.jpg";
  model.materials[3].name = "Stale";  // behind the count
  ModelTextureTable table;
  // Entries 1 and 2 already hold names; neither a material without a map nor a missing file
  // replaces them.
  table.names[1] = 11;
  table.names[2] = 22;
  std::vector<std::string> listBox;
  const std::filesystem::path before = std::filesystem::current_path();
  // The map name is relative, so the directory is switched to the folder and restored straight
  // after.
  std::filesystem::current_path(folder_);
  BindMaterialTextures(model, table, [&](const std::string& n) { listBox.push_back(n); });
  std::filesystem::current_path(before);
  EXPECT_NE(table.names[0], 0u);
  EXPECT_EQ(table.names[1], 11u);
  EXPECT_EQ(table.names[2], 22u);
  // The callback gets every counted name in order, and Stale is skipped.
  EXPECT_EQ(listBox, (std::vector<std::string>{"Skin", "Paint", "Lost"}));
  // Each material's textureIndex is its own position, even where no texture was made.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(model.materials[i].textureIndex, i);
  BindMaterialTextures(model, table, nullptr);  // no page: nothing to list
}

}  // namespace
}  // namespace vantorix
