#include "bench/output/renderer.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "bench/output/bitmaps.h"
#include "bench/output/layers.h"
#include "bench/host/host.h"
#include "bench/output/panel_layout.h"
#include "bench/base/run_error.h"
#include "bench/base/text.h"
#include "framework/sim_names.h"

// Under LeakSanitizer: fontconfig keeps its configuration and caches for the
// life of the process, which the leak check would report at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace bench {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Bitmaps are sampled bilinearly when turned or scaled: cairo's default
// filter box-filters every downscaled bitmap, which costs more than the
// rest of a frame.
constexpr cairo_filter_t kFilter = CAIRO_FILTER_BILINEAR;
constexpr double kPanelGrey = 0.11;
// How bright an element without the lit flag is drawn at night.
constexpr double kNightUnderPanelLights = 0.55;
constexpr double kNightInTheDark = 0.25;
constexpr double kNightStarts = 19 * 3600.0, kNightEnds = 6 * 3600.0;
// DrawText format flags a string declares.
constexpr std::uint32_t kDrawTextCentre = 0x1, kDrawTextRight = 0x2, kDrawTextVerticalCentre = 0x4,
                        kDrawTextBottom = 0x8;

// Shifts and angles as cairo can take them: a value that is not finite is
// not drawn, and shifts stop far outside any gauge.
bool drawable(double v) { return std::isfinite(v); }
double shift(double v) { return std::clamp(v, -1e6, 1e6); }

bool contains_word(std::string_view face, std::string_view word) {
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(face.begin(), face.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != face.end();
}

// The installed font for a declared face.
const char* font_for(std::string_view face) {
  for (std::string_view digital : {"quartz", "digital", "lcd", "led", "seg"}) {
    if (contains_word(face, digital)) return "DSEG7 Classic";
  }
  for (std::string_view serif : {"times", "serif", "roman", "georgia"}) {
    if (contains_word(face, serif) && !contains_word(face, "sans")) return "Liberation Serif";
  }
  return "Liberation Sans";
}

void draw_string(cairo_t* cr, const gauge::GaugeString* str, const ElementState& s) {
  const double w = str->box_width, h = str->box_height;
  if (w <= 0 || h <= 0 || s.text.empty()) return;
  const std::uint32_t bg = str->background_colour;
  if (bg != 0) {
    cairo_set_source_rgb(cr, (bg & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, ((bg >> 16) & 0xFF) / 255.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
  }
  // The gauges write Windows Latin-1 (the degree sign is 0xB0); cairo takes
  // UTF-8, and stops drawing altogether after a string that is not.
  const std::string text = windows_latin1_to_utf8(std::string_view(s.text.data(), strnlen(s.text.data(), s.text.size())));
  if (text.empty()) return;
  const std::string face(str->font_face, strnlen(str->font_face, sizeof str->font_face));
  cairo_select_font_face(cr, font_for(face), CAIRO_FONT_SLANT_NORMAL,
                         str->font_weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // As large as the box allows: the height first, then shrunk to the width.
  double size = h * 0.8;
  cairo_text_extents_t ext;
  cairo_set_font_size(cr, size);
  cairo_text_extents(cr, text.c_str(), &ext);
  if (ext.x_advance > w && ext.x_advance > 0) {
    size *= w / ext.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const std::uint32_t c = str->text_colour;
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
  // Placed by the DrawText flags: left, centred (1) or right (2); top,
  // centred (4) or bottom (8), on the font's ascent and descent so that
  // the baseline does not jump with the characters shown.
  const std::uint32_t f = str->format;
  const double x = (f & kDrawTextCentre) ? (w - ext.x_advance) / 2 : (f & kDrawTextRight) ? w - ext.x_advance : 0.0;
  const double y = (f & kDrawTextVerticalCentre) ? (h + font.ascent - font.descent) / 2
                   : (f & kDrawTextBottom)       ? h - font.descent
                                                 : font.ascent;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

int Image::width() const { return cairo_image_surface_get_width(surface_); }
int Image::height() const { return cairo_image_surface_get_height(surface_); }

std::uint32_t Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  cairo_surface_flush(surface_);
  std::uint32_t v;
  std::memcpy(&v, cairo_image_surface_get_data(surface_) + std::size_t(y) * cairo_image_surface_get_stride(surface_) + 4 * std::size_t(x), 4);
  return v;
}

void Image::write_png(const std::string& path) const {
  const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw RunError("cannot write the picture " + path + " (" + cairo_status_to_string(status) + ")");
}

namespace {

void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
  try {
    bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    png_error(png, "out of memory");
  }
}
void flush_png_bytes(png_structp) {}

// Straight (not premultiplied) B, G, R, A rows to PNG bytes at zlib's
// fastest level, unfiltered (the smallest and quickest for flat panel art
// at that level), RGB when every pixel is opaque; false when libpng fails.
// Nothing here owns anything a longjmp from libpng would leave behind.
bool encode_png(const unsigned char* rows, int w, int h, bool opaque, std::string* bytes, char (&why)[64]) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    std::snprintf(why, sizeof why, "libpng could not write it");
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, bytes, append_png_bytes, flush_png_bytes);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_set_bgr(png);
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < h; ++y) png_write_row(png, rows + std::size_t(y) * w * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string Image::png() const { return png(0, 0, width(), height()); }

std::string Image::png(int left, int top, int w, int h) const {
  // A picture the live page shows once and throws away: encoded for speed
  // (cairo's own writer compresses hard and takes tens of milliseconds for
  // a panel window).  cairo keeps premultiplied B, G, R, A; the PNG takes
  // them straight.
  if (left < 0 || top < 0 || w <= 0 || h <= 0 || left + w > width() || top + h > height())
    throw RunError("no such rectangle in the picture");
  cairo_surface_flush(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  std::vector<unsigned char> straight(std::size_t(w) * h * 4);
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    const unsigned char* in = data + std::size_t(top + y) * stride + std::size_t(left) * 4;
    unsigned char* out = straight.data() + std::size_t(y) * w * 4;
    for (int x = 0; x < w; ++x, in += 4, out += 4) {
      std::uint32_t argb;
      std::memcpy(&argb, in, 4);
      const unsigned a = argb >> 24;
      opaque = opaque && a == 0xFF;
      const auto channel = [&](int shift) {
        const unsigned c = (argb >> shift) & 0xFF;
        return static_cast<unsigned char>(a == 0xFF ? c : a == 0 ? 0 : (c * 0xFF + a / 2) / a);
      };
      out[0] = channel(0);
      out[1] = channel(8);
      out[2] = channel(16);
      out[3] = static_cast<unsigned char>(a);
    }
  }
  std::string bytes;
  char why[64] = "";
  if (!encode_png(straight.data(), w, h, opaque, &bytes, why))
    throw RunError(std::string("cannot encode the picture (") + (why[0] ? why : "libpng is out of memory") + ")");
  return bytes;
}

// ---------------------------------------------------------------------------

bool pictures_available() { return true; }

Renderer::Renderer(Host& host)
    : host_(host), bitmaps_(std::make_unique<BitmapCache>()), layers_(std::make_unique<LayerCache>()) {}
Renderer::~Renderer() = default;

Renderer::Light Renderer::light() const {
  const double t = host_.simulation().time().time_of_day;
  return {t < kNightEnds || t >= kNightStarts, host_.variables().get(simvar::kPanelLights) != 0};
}

namespace {

// Scales a layer's drawing to the placement's background pixels and clips
// it to them.
void to_background(cairo_t* cr, int w, int h, std::pair<int, int> background) {
  const auto [bg_w, bg_h] = background;
  cairo_scale(cr, double(w) / bg_w, double(h) / bg_h);
  cairo_rectangle(cr, 0, 0, bg_w, bg_h);
  cairo_clip(cr);
}

bool is_static(const ElementState& s) { return s.element->kind == gauge::kStaticImage; }

}  // namespace

// A mask bitmap at `e`'s position as it falls on the layer's pixels.
cairo_surface_t* Renderer::scaled_mask(PlacementLayers& layers, const gauge::ElementHeader* e, cairo_surface_t* mask,
                                       const LayerSize& at) {
  std::string key;
  append_key(key, mask);
  append_key(key, e->x);
  append_key(key, e->y);
  Layer& layer = layers.masks[e];
  if (!layer.holds(key, at.width, at.height)) {
    cairo_t* cr = cairo_create(layer.surface());
    to_background(cr, at.width, at.height, at.background);
    cairo_set_source_surface(cr, mask, e->x, e->y);
    cairo_pattern_set_filter(cairo_get_source(cr), kFilter);
    cairo_paint(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) layer.forget();
    cairo_destroy(cr);
  }
  return layer.surface();
}

// What an element's pixels depend on, appended to a layer's key.
void Renderer::append_appearance(std::string& key, const ElementState& s) {
  const gauge::ElementHeader* e = s.element;
  append_key(key, e);
  append_key(key, e->kind);
  append_key(key, e->bitmap);
  append_key(key, e->x);
  append_key(key, e->y);
  append_key(key, e->offset_x);
  append_key(key, e->offset_y);
  append_key(key, e->image_flags);
  switch (e->kind) {
    case gauge::kIcon: append_key(key, s.picture); break;
    case gauge::kSlider:
      append_key(key, s.dx);
      append_key(key, s.dy);
      break;
    case gauge::kNeedle: append_key(key, s.needle_angle); break;
    case gauge::kMovingImage:
      append_key(key, s.offset);
      append_key(key, s.offset_x);
      break;
    case gauge::kSprite: {
      const auto* sp = reinterpret_cast<const gauge::GaugeSprite*>(e);
      append_key(key, s.dx);
      append_key(key, s.dy);
      append_key(key, s.draw_angle);
      append_key(key, sp->texture_scale_x);
      append_key(key, sp->texture_scale_y);
      break;
    }
    case gauge::kString: {
      const auto* str = reinterpret_cast<const gauge::GaugeString*>(e);
      append_key(key, str->box_width);
      append_key(key, str->box_height);
      append_key(key, str->text_colour);
      append_key(key, str->background_colour);
      append_key(key, str->font_weight);
      append_key(key, str->format);
      key.append(str->font_face, strnlen(str->font_face, sizeof str->font_face));
      const std::size_t length = strnlen(s.text.data(), s.text.size());
      append_key(key, length);
      key.append(s.text.data(), length);
      break;
    }
    default: break;
  }
}

// One element in the placement's background pixels (the caller has scaled
// and clipped `cr` to them).  A hidden element is skipped alone; its
// next-element list is drawn.
void Renderer::draw_element(cairo_t* cr, const Placement& p, const ElementState& s, const Light& light, const LayerSize& at) {
  const gauge::ElementHeader* e = s.element;
  if (e->image_flags & gauge::kHidden) return;
  const double brightness =
      !light.night || (e->image_flags & gauge::kLit) ? 1.0
                                                     : (light.panel_lights ? kNightUnderPanelLights : kNightInTheDark);
  // A dimmed element is drawn into a group first, so that its own pixels
  // alone are darkened; the others are drawn straight on.
  const bool dimmed = brightness < 1.0;
  cairo_save(cr);
  if (dimmed) cairo_push_group(cr);
  switch (e->kind) {
    case gauge::kStaticImage:
    case gauge::kIcon:
    case gauge::kSlider: {
      const std::int64_t id = e->kind == gauge::kIcon ? (s.picture < 0 ? -1 : std::int64_t{e->bitmap} + s.picture) : e->bitmap;
      cairo_surface_t* image = id < 0 ? nullptr : bitmaps_->get(*p.module, id);
      if (!image) break;
      const double dx = e->kind == gauge::kSlider ? s.dx : 0, dy = e->kind == gauge::kSlider ? s.dy : 0;
      if (!drawable(dx) || !drawable(dy)) break;
      cairo_set_source_surface(cr, image, e->x + shift(dx), e->y + shift(dy));
      cairo_pattern_set_filter(cairo_get_source(cr), kFilter);
      cairo_paint(cr);
      break;
    }
    case gauge::kNeedle: {
      cairo_surface_t* image = bitmaps_->get(*p.module, e->bitmap);
      if (!image || !drawable(s.needle_angle)) break;
      cairo_translate(cr, e->x, e->y);
      cairo_rotate(cr, s.needle_angle * kRadiansPerDegree);
      cairo_set_source_surface(cr, image, -e->offset_x, -e->offset_y);
      cairo_pattern_set_filter(cairo_get_source(cr), kFilter);
      cairo_paint(cr);
      break;
    }
    case gauge::kMovingImage: {
      cairo_surface_t* strip = bitmaps_->get(*p.module, e->bitmap);
      cairo_surface_t* window = bitmaps_->get(*p.module, std::int64_t{e->bitmap} + 1);
      if (!strip || !window || !drawable(s.offset) || !drawable(s.offset_x)) break;
      cairo_set_source_surface(cr, strip, e->x - shift(s.offset_x), e->y - shift(s.offset));
      cairo_pattern_set_filter(cairo_get_source(cr), kFilter);
      cairo_mask_surface(cr, window, e->x, e->y);
      break;
    }
    case gauge::kSprite: {
      const auto* sp = reinterpret_cast<const gauge::GaugeSprite*>(e);
      cairo_surface_t* image = bitmaps_->get(*p.module, e->bitmap);
      cairo_surface_t* mask = bitmaps_->get(*p.module, std::int64_t{e->bitmap} + 1);
      if (!image || !mask || !drawable(s.dx) || !drawable(s.dy) || !drawable(s.draw_angle)) break;
      const double sx = std::isfinite(sp->texture_scale_x) && sp->texture_scale_x != 0 ? sp->texture_scale_x : 1.0;
      const double sy = std::isfinite(sp->texture_scale_y) && sp->texture_scale_y != 0 ? sp->texture_scale_y : 1.0;
      // The sprite's values turn and shift the picture's texture under its
      // mask, which moves the picture the other way: the sprite's pixels
      // to the gauge's are the bitmap's middle on the rotation centre (a
      // point of the background), turned counterclockwise by a positive
      // angle (a course card turned by the course brings that course to
      // the top), moved against the shifts along its own turned axes (a
      // horizon card rises as the nose goes down, a deviation bar moves
      // across its course toward the side to fly to), stretched; the
      // pattern takes the inverse.  The mask's corner is the element's
      // position.
      cairo_matrix_t to_gauge;
      cairo_matrix_init_translate(&to_gauge, e->offset_x, e->offset_y);
      cairo_matrix_rotate(&to_gauge, -s.draw_angle * kRadiansPerDegree);
      cairo_matrix_translate(&to_gauge, -shift(s.dx), -shift(s.dy));
      cairo_matrix_scale(&to_gauge, sx, sy);
      cairo_matrix_translate(&to_gauge, -cairo_image_surface_get_width(image) / 2.0,
                             -cairo_image_surface_get_height(image) / 2.0);
      if (cairo_matrix_invert(&to_gauge) != CAIRO_STATUS_SUCCESS) break;
      cairo_pattern_t* sprite = cairo_pattern_create_for_surface(image);
      cairo_pattern_set_matrix(sprite, &to_gauge);
      cairo_pattern_set_filter(sprite, kFilter);
      // A picture opaque to its edges (a horizon card) goes on past them as
      // its edge pixels, so that moved to its stops it still fills its
      // mask; one standing on the colour key ends at its edges.
      if (bitmaps_->opaque_edges(image)) cairo_pattern_set_extend(sprite, CAIRO_EXTEND_PAD);
      cairo_set_source(cr, sprite);
      cairo_pattern_destroy(sprite);
      // The mask stands still: it is scaled to the layer's pixels once.
      if (cairo_surface_t* scaled = at.layers ? scaled_mask(*at.layers, e, mask, at) : nullptr) {
        cairo_identity_matrix(cr);
        cairo_mask_surface(cr, scaled, 0, 0);
      } else {
        cairo_mask_surface(cr, mask, e->x, e->y);
      }
      break;
    }
    case gauge::kString: {
      cairo_translate(cr, e->x, e->y);
      draw_string(cr, reinterpret_cast<const gauge::GaugeString*>(e), s);
      break;
    }
    default: break;
  }
  if (dimmed) {
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - brightness);
    cairo_mask(cr, drawn);
    cairo_pattern_destroy(drawn);
  }
  cairo_restore(cr);
}

void Renderer::draw_placement(cairo_t* cr, const Placement& p, double x, double y, const Light& light) {
  if (p.removed || p.header == nullptr || p.elements.empty()) return;
  const auto [w, h] = placed_size(p);
  const auto [bg_w, bg_h] = p.background;
  if (bg_w <= 0 || bg_h <= 0 || w <= 0 || h <= 0) return;
  if (w > kLargestLayer || h > kLargestLayer) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    to_background(cr, w, h, p.background);
    for (const ElementState& s : p.elements) draw_element(cr, p, s, light, {nullptr, w, h, p.background});
    cairo_restore(cr);
    return;
  }

  PlacementLayers& layers = layers_->of(p.index, p.header);
  std::string common;
  append_key(common, light.night);
  append_key(common, light.panel_lights);
  append_key(common, w);
  append_key(common, h);
  append_key(common, p.background);
  std::string key = common;
  for (const ElementState& s : p.elements) append_appearance(key, s);

  if (!layers.whole.holds(key, w, h)) {
    cairo_t* whole = cairo_create(layers.whole.surface());
    to_background(whole, w, h, p.background);
    std::size_t run = 0;
    for (auto s = p.elements.begin(); s != p.elements.end();) {
      if (!is_static(*s)) {
        draw_element(whole, p, *s++, light, {&layers, w, h, p.background});
        continue;
      }
      // A run of static images: painted from its layer, drawn into it
      // first when it shows something else.
      const auto end = std::find_if_not(s, p.elements.end(), is_static);
      std::string run_key = common;
      for (auto r = s; r != end; ++r) append_appearance(run_key, *r);
      if (layers.runs.size() <= run) layers.runs.resize(run + 1);
      Layer& layer = layers.runs[run++];
      if (!layer.holds(run_key, w, h)) {
        cairo_t* drawn = cairo_create(layer.surface());
        to_background(drawn, w, h, p.background);
        for (auto r = s; r != end; ++r) draw_element(drawn, p, *r, light, {&layers, w, h, p.background});
        if (cairo_status(drawn) != CAIRO_STATUS_SUCCESS) layer.forget();
        cairo_destroy(drawn);
      }
      cairo_save(whole);
      cairo_identity_matrix(whole);
      cairo_set_source_surface(whole, layer.surface(), 0, 0);
      cairo_paint(whole);
      cairo_restore(whole);
      s = end;
    }
    if (cairo_status(whole) != CAIRO_STATUS_SUCCESS) layers.whole.forget();
    cairo_destroy(whole);
  }
  cairo_set_source_surface(cr, layers.whole.surface(), x, y);
  cairo_paint(cr);
}

namespace {

// A placeholder: a dark box with a dashed amber edge, crossed, labelled with
// the module and the gauge name it stands for.
void draw_placeholder(cairo_t* cr, const Placeholder& p) {
  if (p.width <= 0 || p.height <= 0) return;
  const double w = p.width, h = p.height;
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 0.16, 0.14, 0.20, 0.85);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 1.0, 0.62, 0.12, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, h);
  cairo_move_to(cr, w, 0);
  cairo_line_to(cr, 0, h);
  cairo_stroke(cr);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
  // The label: module over gauge name, each as large as the box allows.
  const std::size_t bang = p.gauge.find('!');
  const std::string lines[] = {text_as_utf8(p.gauge.substr(0, bang)),
                               text_as_utf8(bang == std::string::npos ? std::string() : p.gauge.substr(bang + 1))};
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = std::min(14.0, h / 3);
  for (const std::string& line : lines) {
    cairo_set_font_size(cr, 14);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, line.c_str(), &ext);
    if (ext.x_advance > 0) size = std::min(size, 14 * (w - 8) / ext.x_advance);
  }
  size = std::max(size, 5.0);
  cairo_set_font_size(cr, size);
  for (int i = 0; i < 2; ++i) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, lines[i].c_str(), &ext);
    const double x = (w - ext.x_advance) / 2, y = h / 2 + (i == 0 ? -0.25 : 1.05) * size;
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 0.9);
    cairo_move_to(cr, x + 1, y + 1);
    cairo_show_text(cr, lines[i].c_str());
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.55);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, lines[i].c_str());
  }
  cairo_restore(cr);
}

}  // namespace

Image Renderer::window(int ident) {
  const PanelWindow* w = host_.window(ident);
  if (w == nullptr) throw RunError("no panel window " + std::to_string(ident));
  // What the placements removed and the windows gone had kept (a panel
  // loaded again).
  layers_->forget_if([&](int index) { return host_.placement(index).removed; });
  bitmaps_->forget_unused_backgrounds();
  const auto [width, height] = window_size(host_, ident);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The background bitmap, see-through where it is pure black (the outside
  // view shows there), stretched to the window; else the window's colour,
  // else the panel's grey.
  if (w->background) {
    cairo_save(cr);
    cairo_scale(cr, double(width) / w->background->width, double(height) / w->background->height);
    cairo_set_source_surface(cr, bitmaps_->background(w->background), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), width == w->background->width && height == w->background->height
                                                       ? CAIRO_FILTER_NEAREST
                                                       : kFilter);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
  } else if (w->background_color) {
    const std::uint32_t c = *w->background_color;
    cairo_set_source_rgb(cr, (c >> 16 & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_paint(cr);
  } else {
    cairo_set_source_rgb(cr, kPanelGrey, kPanelGrey, kPanelGrey);
    cairo_paint(cr);
  }
  // The placements and the placeholders in file order.
  const Light now = light();
  const std::vector<Placeholder>& placeholders = host_.placeholders();
  std::size_t next = 0;
  const auto placeholders_before = [&](std::size_t placement) {
    for (; next < placeholders.size() && placeholders[next].before_placement <= placement; ++next) {
      if (placeholders[next].window == ident) draw_placeholder(cr, placeholders[next]);
    }
  };
  for (std::size_t i = 0; i < host_.placement_count(); ++i) {
    placeholders_before(i);
    const Placement& p = host_.placement(static_cast<int>(i));
    if (p.window == ident && p.drawn) draw_placement(cr, p, p.x, p.y, now);
  }
  placeholders_before(SIZE_MAX);
  cairo_destroy(cr);
  return Image(surface);
}

Image Renderer::placement(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= host_.placement_count())
    throw RunError("no placement " + std::to_string(index));
  const Placement& p = host_.placement(index);
  if (p.removed) throw RunError("placement " + std::to_string(index) + " was removed");
  const auto [w, h] = placed_size(p);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp(w, 1, 8192), std::clamp(h, 1, 8192));
  cairo_t* cr = cairo_create(surface);
  draw_placement(cr, p, 0, 0, light());
  cairo_destroy(cr);
  return Image(surface);
}

Image Renderer::face(const LoadedModule& module, const gauge::GaugeHeader& gauge) {
  const gauge::ElementHeader* root = gauge.root ? *gauge.root : nullptr;
  cairo_surface_t* image = root ? bitmaps_->get(module, root->bitmap) : nullptr;
  if (image == nullptr) throw RunError(std::string("gauge \"") + gauge.name + "\" declares no background bitmap");
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return Image(surface);
}

}  // namespace bench
