/*
 * Checks the table of images built into the program: its names come in a fixed order, each entry's
 * bytes form a well-formed PNG of the expected size, each equals its committed file in the source
 * tree, and lookup matches names exactly. A small hand-written PNG chunk walker does the format
 * check, and one test feeds it damaged copies of the logo to show that it rejects them.
 */
#include "app/embedded_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "core/vexa_crc32.h"
#include "tests/support/temp_dir.h"

namespace {

// PNG stores lengths, sizes and CRCs big-endian; the caller must make sure four bytes are readable
// at p.
uint32_t big_endian_32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

struct png_facts {
  std::string error;  // empty when the file is a well-formed PNG
  uint32_t width = 0;
  uint32_t height = 0;
};

// Walks the chunks by hand: the signature, IHDR first, every chunk's CRC, and
// IEND as the very last bytes. A cut, padded or garbled array fails here.
png_facts read_png(const unsigned char* bytes, size_t size) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png_facts facts;
  if (size < 8 || memcmp(bytes, signature, 8) != 0) {
    facts.error = "no PNG signature";
    return facts;
  }
  size_t at = 8;
  bool first = true;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12 bytes
  // besides its data.
  while (at + 12 <= size) {
    const uint32_t length = big_endian_32(bytes + at);
    // Written as size - at - 12 rather than at + 12 + length, so a huge length cannot overflow;
    // the loop condition keeps size - at at 12 or more.
    if (length > size - at - 12) {
      facts.error = "chunk runs past the end";
      return facts;
    }
    const std::string type(reinterpret_cast<const char*>(bytes + at + 4), 4);
    const unsigned char* data = bytes + at + 8;
    // The CRC covers the type and the data but not the length, which is why it runs over length +
    // 4 bytes starting at the type.
    if (crc32(bytes + at + 4, length + 4) != big_endian_32(data + length)) {
      facts.error = "bad CRC in chunk " + type;
      return facts;
    }
    // IHDR data is 13 bytes, and its first eight hold the width and the height.
    if (first && (type != "IHDR" || length != 13)) {
      facts.error = "first chunk is not IHDR";
      return facts;
    }
    if (first) {
      facts.width = big_endian_32(data);
      facts.height = big_endian_32(data + 4);
    }
    first = false;
    at += 12 + length;
    if (type == "IEND") {
      // After IEND the walk must stand exactly at the end of the array, so any trailing byte is an
      // error.
      if (at != size) facts.error = "bytes after IEND";
      return facts;
    }
  }
  // Reached when fewer than 12 bytes remain before any IEND, for example when the last byte of the
  // file is cut off.
  facts.error = "no IEND";
  return facts;
}

struct expected_image {
  const char* name;
  const char* file;  // below the source tree
  uint32_t width;
  uint32_t height;
};

// What the window relies on: which picture each name is and its size (the
// status bar places its icons at an 18-pixel pitch, so they are 16 x 16).
const expected_image kExpected[] = {
    {"logo", "app/images/logo.png", 150, 60},
    {"scroll_lock", "app/images/scroll_lock.png", 16, 16},
    {"status_unarmed", "app/images/status_unarmed.png", 16, 16},
    {"status_asleep", "app/images/status_asleep.png", 16, 16},
    {"status_burning_hands", "app/images/status_burning_hands.png", 16, 16},
    {"status_shocking_grasp", "app/images/status_shocking_grasp.png", 16, 16},
    {"status_sickening_touch", "app/images/status_sickening_touch.png", 16, 16},
    {"app_icon_16", "desktop/icons/hicolor/16x16/apps/tolvik.png", 16, 16},
    {"app_icon_32", "desktop/icons/hicolor/32x32/apps/tolvik.png", 32, 32},
    {"app_icon_48", "desktop/icons/hicolor/48x48/apps/tolvik.png", 48, 48},
    {"app_icon_256", "desktop/icons/hicolor/256x256/apps/tolvik.png", 256, 256},
};

TEST(EmbeddedImage, TableHoldsTheImagesInBootOrder) {
  // The table and kExpected must match in both count and order.
  ASSERT_EQ(embedded_image_count, static_cast<int>(std::size(kExpected)));
  for (int i = 0; i < embedded_image_count; ++i) {
    EXPECT_STREQ(embedded_images[i].name, kExpected[i].name) << "entry " << i;
  }
}

TEST(EmbeddedImage, EachIsAWellFormedPngOfItsSizeAndEqualsTheCommittedFile) {
  for (const expected_image& want : kExpected) {
    SCOPED_TRACE(want.name);
    const embedded_image* image = find_embedded_image(want.name);
    ASSERT_NE(image, nullptr);
    const png_facts facts = read_png(image->bytes, image->size);
    EXPECT_EQ(facts.error, "");
    EXPECT_EQ(facts.width, want.width);
    EXPECT_EQ(facts.height, want.height);
    // The file is read from the source tree; read_file gives an empty string when the file is
    // missing, which the next assertion catches.
    const std::string file = read_file(std::string(TOLVIK_SOURCE_DIR) + "/" + want.file);
    ASSERT_FALSE(file.empty()) << want.file;
    // The embedded bytes must equal the committed file byte for byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->bytes), image->size), file);
  }
}

TEST(EmbeddedImage, PngCheckRejectsDamagedFiles) {
  const embedded_image* logo = find_embedded_image("logo");
  ASSERT_NE(logo, nullptr);
  const std::string good(reinterpret_cast<const char*>(logo->bytes), logo->size);
  std::string flipped = good;
  // The signature and the 25-byte IHDR chunk end at byte 33, so byte 40 falls in the header of the
  // next chunk, and that chunk's CRC no longer matches.
  flipped[40] = static_cast<char>(flipped[40] ^ 0x01);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"padded", good + '\0'},
      {"one bit flipped", flipped},
      {"no signature", good.substr(8)},
  };
  for (const auto& c : cases) {
    // Each damaged copy only has to produce some error: the padded copy trips the check after
    // IEND, and the copy cut short runs out before IEND.
    EXPECT_NE(read_png(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()).error, "") << c.what;
  }
}

TEST(EmbeddedImage, LookupIsExact) {
  std::set<std::string> names;
  for (int i = 0; i < embedded_image_count; ++i) names.insert(embedded_images[i].name);
  // The set drops duplicates, so a smaller size means a name appears twice.
  EXPECT_EQ(names.size(), static_cast<size_t>(embedded_image_count)) << "names repeat";
  EXPECT_EQ(find_embedded_image("Logo"), nullptr);
  EXPECT_EQ(find_embedded_image("log"), nullptr);
  EXPECT_EQ(find_embedded_image(""), nullptr);
  // A null name must give null rather than being read.
  EXPECT_EQ(find_embedded_image(nullptr), nullptr);
}

}  // namespace
