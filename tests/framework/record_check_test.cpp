// The record checks walking records in a 32-bit image, as gaucheck reads a
// Windows module: element trees (depth, cycles, kinds, reads past the
// image) and mouse rectangle lists (balance, kinds, ends), through the host
// layout's offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/record_check.h"
#include "platform/little_endian.h"

namespace gauge {
namespace {

// Builds small 32-bit images in memory and checks the message the record checks give for each, an
// empty message meaning the records are accepted. Image plays two parts: its builders append
// records to a byte vector, and its offsets, word and pointer functions are what the checks read
// through. Byte 0 of the vector stands at kBase, and records refer to one another by address, not
// by host pointer. Many cases depend on which record is built last, since that one ends exactly
// where the image ends. The final test runs the same checks over ordinary objects of this process.
constexpr std::uint64_t kBase = 0x10000000;
// Element sizes in the host layout, by kind.
constexpr std::size_t kElementSize[] = {96, 236, 316, 192, 136, 268, 352};

// A little 32-bit image: bytes at kBase, records placed by the builders.
struct Image {
  // Grows with each builder call and may move, so builders hold on to addresses and never to
  // pointers into it.
  std::vector<std::uint8_t> bytes;

  const RecordOffsets& offsets() const { return kHostOffsets; }
  std::optional<std::uint32_t> word(std::uint64_t address) const {
    // The lower bound is tested first, because the unsigned subtraction would wrap for an address
    // below kBase. All four bytes must fit: in a 16-byte image the last readable word is at kBase
    // + 12.
    if (address < kBase || address - kBase + 4 > bytes.size()) return std::nullopt;
    return platform::read_le32(bytes, address - kBase);
  }
  // A pointer in the image is one 32-bit word, widened to 64 bits; a failed read stays empty.
  std::optional<std::uint64_t> pointer(std::uint64_t address) const { return word(address); }

  std::uint32_t reserve(std::size_t size) {
    // Taken before the resize, since the old end is where the new record starts. The added bytes
    // are zero, so a field no builder sets reads as 0 or null.
    const auto address = static_cast<std::uint32_t>(kBase + bytes.size());
    bytes.resize(bytes.size() + size, 0);
    return address;
  }
  void put(std::uint64_t address, std::uint32_t value) {
    // Lowest byte first, matching read_le32: 0x11223344 is stored as 44 33 22 11. There is no
    // bounds check, so the address must lie in room already reserved.
    for (int i = 0; i < 4; ++i) bytes[address - kBase + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  std::uint32_t element(std::uint32_t kind = kStaticImage) {
    // An unknown kind has no size in the table and gets the room of kind 0, enough for its kind
    // field to be written and then read by the check.
    const std::uint32_t e = reserve(kind < std::size(kElementSize) ? kElementSize[kind] : kElementSize[0]);
    put(e + kHostOffsets.element_kind, kind);
    return e;
  }
  // A next-element list of the children, ended by a null unless told not to.
  void children(std::uint32_t parent, const std::vector<std::uint32_t>& list, bool ended = true) {
    // Without the closing null the list stops at the image's end, provided nothing is reserved
    // afterwards.
    const std::uint32_t at = reserve(4 * (list.size() + (ended ? 1 : 0)));
    for (std::size_t i = 0; i < list.size(); ++i) put(at + 4 * i, list[i]);
    put(parent + kHostOffsets.element_next, at);
  }
  // Records `size` bytes apart whose first words are `firsts`.
  std::uint32_t list(std::size_t size, const std::vector<std::uint32_t>& firsts) {
    const std::uint32_t at = reserve(size * firsts.size());
    // Only the first word of each record is set, the one the checks take as key or end mark; the
    // rest stays zero.
    for (std::size_t i = 0; i < firsts.size(); ++i) put(at + i * size, firsts[i]);
    return at;
  }
  // An element of `kind` with one field set.
  std::uint32_t element_with(std::uint32_t kind, std::uint32_t field, std::uint32_t value) {
    const std::uint32_t e = element(kind);
    put(e + field, value);
    return e;
  }
  // A root with `levels` elements nested below it, one under the other.
  std::uint32_t chain(int levels) {
    const std::uint32_t root = element();
    std::uint32_t last = root;
    for (int i = 0; i < levels; ++i) {
      const std::uint32_t next = element();
      // The list is placed behind the new element and hooked into the one above, so each pass adds
      // exactly one level.
      children(last, {next});
      last = next;
    }
    return root;
  }
  // A needle whose scale table has room for `points` points and says `count`.
  std::uint32_t needle_scale(std::size_t points, std::uint32_t count) {
    const std::uint32_t e = element(kNeedle);
    // The table is reserved before put runs and is the last thing in the image. At 24 bytes a
    // point, 3 points take 72 bytes, so a count of 4 needs 96 and runs past the end.
    put(e + kHostOffsets.needle_nonlinearity, reserve(points * 24));
    put(e + kHostOffsets.needle_nonlinearity_count, count);
    return e;
  }
  std::uint32_t mouse_list(const std::vector<std::uint32_t>& kinds) {
    // The rectangles end the image, so a list without an end mark makes the next read fail.
    const std::uint32_t at = reserve(kHostOffsets.mouse_rect_size * kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) put(at + i * kHostOffsets.mouse_rect_size, kinds[i]);
    return at;
  }
};

struct TreeCase {
  const char* what;
  std::string expected;
  // A plain function pointer is enough because the lambdas capture nothing; everything they build
  // goes into the image passed in.
  std::uint32_t (*build)(Image&);  // returns the root
};

const TreeCase kTreeCases[] = {
    {"a sound tree", "",
     [](Image& m) {
       const std::uint32_t root = m.element(), a = m.element(kIcon), b = m.element(kNeedle), c = m.element(kSprite);
       m.children(root, {a, b});
       m.children(a, {c});
       return root;
     }},
    {"no root", "no root element", [](Image&) { return std::uint32_t{0}; }},
    {"an element listing itself", "an element is listed twice",
     [](Image& m) {
       const std::uint32_t root = m.element();
       // A cycle of one: the walk has to notice the repeat, as following the list would never
       // finish.
       m.children(root, {root});
       return root;
     }},
    {"one element under two parents", "an element is listed twice",
     [](Image& m) {
       // No cycle here, yet sharing is refused as well: an element may be reached only once in the
       // whole tree.
       const std::uint32_t root = m.element(), a = m.element(), b = m.element(), shared = m.element();
       m.children(root, {a, b});
       m.children(a, {shared});
       m.children(b, {shared});
       return root;
     }},
    {"an unknown kind", "element of unknown kind 7",
     [](Image& m) {
       const std::uint32_t root = m.element(), a = m.element(7);
       m.children(root, {a});
       return root;
     }},
    {"a child outside the image", "an element lies outside the image",
     [](Image& m) {
       const std::uint32_t root = m.element();
       // Far above the few bytes reserved from kBase, so the element's own fields cannot be read.
       m.children(root, {0x20000000});
       return root;
     }},
    {"a next list running off the image", "next-element list runs outside the image",
     [](Image& m) {
       const std::uint32_t root = m.element(), a = m.element();
       // The list is a single word at the very end, so the child is read but the word that should
       // close the list is not there.
       m.children(root, {a}, false);
       return root;
     }},
    {"32 levels below the root", "",
     [](Image& m) { return m.chain(kMaxElementDepth); }},
    {"33 levels below the root", "element tree nests more than 32 levels",
     [](Image& m) { return m.chain(kMaxElementDepth + 1); }},
};

// Fields that lead the host further: failure lists, a needle's scale, a
// string's buffer length and highlight list.
const TreeCase kFieldCases[] = {
    {"failure list ended by key 0", "",
     [](Image& m) {
       const std::uint32_t e = m.element();
       m.put(e + kHostOffsets.element_failures, m.list(12, {5, 7, 0}));
       return e;
     }},
    {"failure list running off the image", "failure list runs outside the image",
     [](Image& m) {
       const std::uint32_t e = m.element();
       // Two records of 12 bytes and no key 0: the third key would be read at the first byte past
       // the image.
       m.put(e + kHostOffsets.element_failures, m.list(12, {5, 7}));
       return e;
     }},
    {"failure list of 65 records", "failure list without an end within 64 entries",
     [](Image& m) {
       const std::uint32_t e = m.element();
       m.put(e + kHostOffsets.element_failures, m.list(12, std::vector<std::uint32_t>(65, 1)));
       // Lands directly behind the 65 records and ends the list, so the image does not run out and
       // the complaint can only be about the limit of 64.
       m.list(12, {0});
       return e;
     }},
    {"needle scale of 3 points", "",
     [](Image& m) { return m.needle_scale(3, 3); }},
    {"needle scale said longer than the image", "nonlinearity table runs outside the image",
     [](Image& m) { return m.needle_scale(3, 4); }},
    {"needle scale of 257 points", "needle with 257 nonlinearity points (at most 256)",
     [](Image& m) { return m.needle_scale(257, 257); }},
    {"no scale table, any count", "",
     [](Image& m) { return m.element_with(kNeedle, kHostOffsets.needle_nonlinearity_count, 0xFFFFFFFF); }},
    {"string of 1024 characters with highlights", "",
     [](Image& m) {
       const std::uint32_t e = m.element(kString);
       // The limit is inclusive: 1024 passes here and 1025 is refused in the next case.
       m.put(e + kHostOffsets.string_max_length, 1024);
       m.put(e + kHostOffsets.string_highlights, m.list(12, {1, 1, 0}));
       return e;
     }},
    {"string of 1025 characters", "string of 1025 characters (at most 1024)",
     [](Image& m) { return m.element_with(kString, kHostOffsets.string_max_length, 1025); }},
    {"highlight list without its end", "highlight list runs outside the image",
     [](Image& m) {
       const std::uint32_t e = m.element(kString);
       m.put(e + kHostOffsets.string_highlights, m.list(12, {1}));
       return e;
     }},
    {"a needle cut off by the image's end", "a needle lies outside the image",
     // A static image's room, read as a needle.
     [](Image& m) { return m.element_with(kStaticImage, kHostOffsets.element_kind, kNeedle); }},
};

TEST(RecordCheck, ElementFieldsInA32BitImage) {
  for (const TreeCase& c : kFieldCases) {
    // Each case needs its own image, because running off the end is judged by that image's size.
    Image image;
    image.reserve(16);
    const std::uint32_t root = c.build(image);
    EXPECT_EQ(check_element_tree(image, root), c.expected) << c.what;
  }
}

TEST(RecordCheck, ElementTreesInA32BitImage) {
  for (const TreeCase& c : kTreeCases) {
    Image image;
    image.reserve(16);  // nothing lives at the base itself
    const std::uint32_t root = c.build(image);
    EXPECT_EQ(check_element_tree(image, root), c.expected) << c.what;
  }
}

TEST(RecordCheck, EveryElementIsVisitedOnceInDrawingOrder) {
  Image image;
  const std::uint32_t root = image.element(), a = image.element(kIcon), b = image.element(kString),
                      c = image.element(kSlider);
  image.children(root, {a, c});
  image.children(a, {b});
  std::vector<std::pair<std::uint64_t, std::uint32_t>> seen;
  // The visitor is an optional last argument that receives each element's address and kind.
  EXPECT_EQ(check_element_tree(image, root, [&](std::uint64_t e, std::uint32_t kind) { seen.emplace_back(e, kind); }),
            "");
  // Parents come before their children, and a branch is finished before the next begins: b, the
  // child of a, is seen before c, the second child of the root.
  const std::vector<std::pair<std::uint64_t, std::uint32_t>> expected = {
      {root, kStaticImage}, {a, kIcon}, {b, kString}, {c, kSlider}};
  EXPECT_EQ(seen, expected);
}

struct MouseCase {
  const char* what;
  std::vector<std::uint32_t> kinds;
  std::string expected;
};

// Parents must balance before the list ends. In the first case the depth goes 1, 1, 2, 2, 1, 0 and
// the end mark is met at 0. The last case balances too but lacks the end mark, so it fails at the
// image's end.
const MouseCase kMouseCases[] = {
    {"nested and balanced", {kMouseParent, kMouseChild, kMouseParent, kMouseChild, kMouseEndOfParent,
                             kMouseEndOfParent, kMouseEndOfList}, ""},
    {"closing a parent never opened", {kMouseParent, kMouseEndOfParent, kMouseEndOfParent, kMouseEndOfList},
     "mouse list closes a parent it never opened"},
    {"ending inside a parent", {kMouseParent, kMouseParent, kMouseEndOfParent, kMouseEndOfList},
     "mouse list ends inside a parent"},
    {"an unknown kind", {kMouseParent, 4, kMouseEndOfParent, kMouseEndOfList}, "mouse rectangle of unknown kind 4"},
    {"running off the image", {kMouseParent, kMouseChild, kMouseEndOfParent}, "mouse list runs outside the image"},
};

TEST(RecordCheck, MouseListsInA32BitImage) {
  for (const MouseCase& c : kMouseCases) {
    Image image;
    // Nothing is reserved first, so this list starts at kBase itself, which must count as inside
    // the image.
    const std::uint32_t list = image.mouse_list(c.kinds);
    EXPECT_EQ(check_mouse_list(image, list), c.expected) << c.what;
  }
}

TEST(RecordCheck, EveryMouseRectangleIsVisitedWithItsPosition) {
  Image image;
  const std::uint32_t list = image.mouse_list({kMouseParent, kMouseChild, kMouseEndOfParent, kMouseEndOfList});
  std::vector<std::pair<std::size_t, std::uint32_t>> seen;
  EXPECT_EQ(check_mouse_list(image, list,
                             [&](std::size_t i, std::uint64_t rect, std::uint32_t kind) {
                               // The position counts every record, closing and end marks included,
                               // so it also gives the address in steps of the rectangle size.
                               EXPECT_EQ(rect, list + i * kHostOffsets.mouse_rect_size);
                               seen.emplace_back(i, kind);
                             }),
            "");
  const std::vector<std::pair<std::size_t, std::uint32_t>> expected = {
      {0, kMouseParent}, {1, kMouseChild}, {2, kMouseEndOfParent}, {3, kMouseEndOfList}};
  EXPECT_EQ(seen, expected);
}

// The same walk over this process's own records.
TEST(RecordCheck, RecordsInThisProcess) {
  GaugeStatic root{}, child{};
  // Both arrays and elements are read in place, so they must stay alive through every check below.
  ElementHeader* list[] = {&child.header, nullptr};
  root.header.next = list;
  const InProcessMemory memory;
  EXPECT_EQ(check_element_tree(memory, memory.address_of(&root.header)), "");
  child.header.kind = 8;
  EXPECT_EQ(check_element_tree(memory, memory.address_of(&root.header)), "element of unknown kind 8");
  // Put back before the next change, or the unknown kind would still be there to be reported.
  child.header.kind = kStaticImage;
  // The child now lists itself through the same array, so the walk meets it a second time.
  child.header.next = list;
  EXPECT_EQ(check_element_tree(memory, memory.address_of(&root.header)), "an element is listed twice");

  MouseRect rects[] = {{kMouseParent}, {kMouseChild}, {kMouseEndOfList}};
  EXPECT_EQ(check_mouse_list(memory, memory.address_of(rects)), "mouse list ends inside a parent");
  // Turning the child into a closing mark balances the opened parent, and the same list is
  // accepted.
  rects[1].kind = kMouseEndOfParent;
  EXPECT_EQ(check_mouse_list(memory, memory.address_of(rects)), "");
}

}  // namespace
}  // namespace gauge
