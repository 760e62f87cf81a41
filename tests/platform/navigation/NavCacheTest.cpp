/*
 * Exercises the on-disk cache of navigation meshes through NavSurface::build. A first build writes
 * a file, a second one with the same geometry and settings loads it, and a change of settings
 * builds anew. Damaged files must lead to a single log line, a fresh mesh and a replacement file
 * that loads the next time.
 */
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>

#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "NavTestWorld.h"
#include "platform/navigation/NavCacheFile.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty cache folder and a silent log. build() and file() both read
// geometry_ and settings_ at the time of the call, so a test that edits settings_ moves on to
// another key for both.
class NavCache : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes running at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("hs_navcache_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    log_.setEcho(false);
  }
  void TearDown() override { fs::remove_all(folder_); }

  NavSurface build() { return NavSurface::build(geometry_, settings_, log_, {folder_}); }
  fs::path file() const {
    return NavCacheFile::pathFor(folder_, NavCacheFile::key(geometry_, settings_));
  }
  std::string damagedLine() const {
    return "navigation: cache file " + file().string() + " is damaged or out of date; rebuilding";
  }

  fs::path folder_;
  Log log_;
  NavGeometry geometry_ = navtest::floorWithBlock();
  NavBuildSettings settings_;
};

// Even the small test floor, which builds in a moment, is saved: and nothing but the file itself
// is left in the folder.
TEST_F(NavCache, SecondBuildLoadsTheSavedMesh) {
  const NavSurface first = build();
  EXPECT_EQ(first.origin(), NavSurface::Origin::Built);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
  // Comparing the whole listing also catches a temporary file left beside the real one.
  EXPECT_EQ(files, std::vector<fs::path>{file()});

  const NavSurface second = build();
  EXPECT_EQ(second.origin(), NavSurface::Origin::Cache);
  const Vec3 from{-6.0f, 0.0f, 0.5f}, to{6.0f, 0.0f, 0.5f};
  EXPECT_EQ(second.findPath(from, to), first.findPath(from, to));
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(NavCache, OtherSettingsDoNotReuseTheFile) {
  build();
  settings_.agentRadius = 0.6f;
  const NavSurface wider = build();
  EXPECT_EQ(wider.origin(), NavSurface::Origin::Built);
  // An empty log shows that the other file counted as a plain miss, not as damage.
  EXPECT_TRUE(log_.lines().empty());
}

// Reads the payload, changes it and writes it back under a correct checksum: a file that only
// the tile checks can catch.
void rewritePayload(const fs::path& path, std::uint64_t key,
                    const std::function<void(std::vector<unsigned char>&)>& change) {
  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
  // the file as it stands.
  std::vector<unsigned char> payload;
  ASSERT_EQ(NavCacheFile::read(path, key, payload), NavCacheFile::Read::Ok);
  change(payload);
  ASSERT_TRUE(NavCacheFile::write(path, key, payload));
}

// Copies bytes instead of writing through a cast pointer, since the offset need not be aligned for
// T.
template <class T> void poke(std::vector<unsigned char>& bytes, std::size_t offset, T value) {
  ASSERT_LE(offset + sizeof(T), bytes.size());
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

TEST_F(NavCache, DamagedFileIsRebuiltWithOneLine) {
  using Bytes = std::vector<unsigned char>;
  constexpr std::size_t kHeader = 40;  // the cache file's own header
  struct Case {
    const char* name;
    std::function<void(const fs::path&, std::uint64_t)> damage;
  };
  // Edits the raw file without mending its checksum, whereas editTile below changes the payload
  // and has a valid file written around it.
  auto editFile = [](std::function<void(Bytes&)> change) {
    return [change](const fs::path& path, std::uint64_t) {
      std::ifstream in(path, std::ios::binary);
      Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      in.close();
      change(bytes);
      // The temporary stream is flushed and closed at the end of this statement, before the next
      // build opens the file.
      std::ofstream(path, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
  };
  auto editTile = [](std::function<void(Bytes&)> change) {
    return [change](const fs::path& path, std::uint64_t key) { rewritePayload(path, key, change); };
  };
  // Rounds the header size up to a multiple of 4, as Detour lays out its tile data: 100 stays 100,
  // 101 becomes 104.
  const std::size_t tileHeader = (sizeof(dtMeshHeader) + 3) & ~std::size_t{3};

  const Case cases[] = {
      {"empty", editFile([](Bytes& b) { b.clear(); })},
      {"cut short", editFile([](Bytes& b) { b.resize(b.size() / 2); })},
      {"flipped payload byte", editFile([](Bytes& b) { b[kHeader + b.size() / 3] ^= 0x5a; })},
      {"other key", editFile([](Bytes& b) { b[16] ^= 1; })},
      {"trailing garbage", editFile([](Bytes& b) { b.insert(b.end(), 64, 0xee); })},
      {"huge polygon count", editTile([](Bytes& t) {
         poke<int>(t, offsetof(dtMeshHeader, polyCount), 0x7fffffff);
       })},
      {"no links", editTile([](Bytes& t) { poke<int>(t, offsetof(dtMeshHeader, maxLinkCount), 0); })},
      {"vertex index out of range", editTile([tileHeader](Bytes& t) {
         int vertCount = 0;
         std::memcpy(&vertCount, t.data() + offsetof(dtMeshHeader, vertCount), sizeof vertCount);
         // The vertices come first, three floats or 12 bytes each, and the polygons follow them.
         const std::size_t firstPoly = tileHeader + ((12u * vertCount + 3u) & ~3u);
         // Index 65534 is far beyond the vertices of this small floor, so following it would read
         // outside the tile.
         poke<unsigned short>(t, firstPoly + offsetof(dtPoly, verts), 0xfffe);
       })},
  };
  for (const Case& c : cases) {
    // Starting from an empty folder and log makes build() write a sound file for each case and
    // keeps the line count at one.
    fs::remove_all(folder_);
    log_.clear();
    build();
    ASSERT_TRUE(fs::exists(file())) << c.name;
    c.damage(file(), NavCacheFile::key(geometry_, settings_));

    const NavSurface rebuilt = build();  // and the bad file is replaced
    EXPECT_EQ(rebuilt.origin(), NavSurface::Origin::Built) << c.name;
    EXPECT_FALSE(rebuilt.findPath({-6, 0, 0.5f}, {6, 0, 0.5f}).empty()) << c.name;
    ASSERT_EQ(log_.lines().size(), 1u) << c.name;
    EXPECT_EQ(log_.lines()[0].text, damagedLine()) << c.name;

    // The third build proves that the replacement was saved: it loads from the cache and adds no
    // second line.
    EXPECT_EQ(build().origin(), NavSurface::Origin::Cache) << c.name;
    EXPECT_EQ(log_.lines().size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace hs
