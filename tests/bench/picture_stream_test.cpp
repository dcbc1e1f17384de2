// A window's pictures sent as what changed: the patches, laid over the
// picture the viewer had, make the new picture pixel for pixel, and cover
// no tile that did not change.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/output/picture_stream.h"

namespace {

using bench::Image;
using bench::PicturePatch;
using bench::PictureStream;

// A picture of w x h: a grey ground with the given rectangles filled in
// colours of their own, some half transparent.
struct Fill {
  int x, y, w, h;
  double r, g, b, a;
};
Image picture(int w, int h, const std::vector<Fill>& fills) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_paint(cr);
  for (const Fill& f : fills) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, f.r, f.g, f.b, f.a);
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return Image(s);
}

std::vector<std::uint32_t> pixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<std::uint32_t> out(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + std::size_t(y) * w, cairo_image_surface_get_data(s) + std::size_t(y) * stride, std::size_t(w) * 4);
  return out;
}

// The patches laid over `viewer` as the page lays them: each rectangle
// cleared, then its PNG drawn there.
void lay_over(cairo_surface_t* viewer, const std::vector<PicturePatch>& patches) {
  cairo_t* cr = cairo_create(viewer);
  for (const PicturePatch& p : patches) {
    struct Reading {
      const std::string* bytes;
      std::size_t at;
    } reading{&p.png, 0};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reading*>(closure);
          if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, r->bytes->data() + r->at, length);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reading);
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), p.width);
    EXPECT_EQ(cairo_image_surface_get_height(png), p.height);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, p.x, p.y);
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_fill(cr);
    cairo_surface_destroy(png);
  }
  cairo_destroy(cr);
}

int area(const std::vector<PicturePatch>& patches) {
  int sum = 0;
  for (const PicturePatch& p : patches) sum += p.width * p.height;
  return sum;
}

TEST(PictureStream, PatchesLaidOverTheLastPictureMakeTheNextOne) {
  // 200 x 130: tiles of 32 with a ragged right and bottom edge.
  const std::vector<std::vector<Fill>> frames = {
      {{10, 10, 40, 40, 1, 0, 0, 1}},
      {{10, 10, 40, 40, 1, 0, 0, 1}},                                  // nothing changed
      {{10, 10, 40, 40, 0, 1, 0, 1}, {192, 128, 8, 2, 0, 0, 1, 1}},    // two places, one in the ragged corner
      {{10, 10, 40, 40, 0, 1, 0, 1}, {192, 128, 8, 2, 0, 0, 1, 0.5}, {64, 0, 64, 130, 1, 1, 0, 0.25}},
      {},                                                              // back to the ground
  };
  PictureStream stream;
  cairo_surface_t* viewer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 130);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const Image now = picture(200, 130, frames[i]);
    const std::vector<PicturePatch> patches = stream.next(now);
    for (const PicturePatch& p : patches) {
      EXPECT_GE(p.x, 0);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.x + p.width, 200);
      EXPECT_LE(p.y + p.height, 130);
    }
    lay_over(viewer, patches);
    EXPECT_EQ(pixels(viewer), pixels(now.surface()));
    if (i == 0) EXPECT_EQ(area(patches), 200 * 130) << "the first picture goes whole";
    if (i == 1) EXPECT_TRUE(patches.empty()) << "an unchanged picture sends nothing";
    // The two changed places: the 40-pixel square's four tiles joined into
    // one patch, and the corner's one tile of 8 x 2.
    if (i == 2) {
      ASSERT_EQ(patches.size(), 2u);
      EXPECT_EQ(area(patches), 64 * 64 + 8 * 2);
    }
  }
  cairo_surface_destroy(viewer);
}

TEST(PictureStream, APictureOfAnotherSizeOrAViewerStartingAgainGoesWhole) {
  PictureStream stream;
  stream.next(picture(100, 60, {}));
  const auto larger = stream.next(picture(120, 60, {}));
  ASSERT_EQ(larger.size(), 1u);
  EXPECT_EQ(larger[0].width, 120);
  EXPECT_EQ(larger[0].height, 60);
  EXPECT_TRUE(stream.next(picture(120, 60, {})).empty());
  stream.forget();
  EXPECT_EQ(area(stream.next(picture(120, 60, {}))), 120 * 60);
}

}  // namespace
