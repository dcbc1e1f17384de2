// Bitmaps: each drawing handed to its family on a cairo canvas, then
// written as an 8-bit palette or 24-bit BMP.
#include "tools/art/art.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tools/art/bytes.h"
#include "tools/art/families.h"

// Under LeakSanitizer: fontconfig keeps its configuration and caches for the
// life of the process, which the leak check would report at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// Keeps LeakSanitizer from listing the suppressions it matched when the process exits.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace art {

using tools::ResourceEntry;

// The table is built on the first call and never changed afterwards, so the returned pointer stays
// valid for the rest of the run. It holds 216 + 40 = 256 entries. The loop order puts a cube
// colour at r * 36 + g * 6 + b, which nearest_palette_index relies on.
const Rgb* palette() {
  static const std::vector<Rgb> colours = [] {
    std::vector<Rgb> p;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          p.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                       static_cast<std::uint8_t>(b * 51)});
    // The greys run from 6 to 240 in steps of 6; black and white come from the cube.
    for (int i = 0; i < 40; ++i) {
      const auto v = static_cast<std::uint8_t>(6 + i * 6);
      p.push_back({v, v, v});
    }
    return p;
  }();
  return colours.data();
}

// Takes one candidate from the cube and one from the greys and keeps the closer by squared
// distance. For {60, 60, 60} the cube offers 51 (distance 243) and the greys offer 60 exactly, so
// the result is 216 + 9 = 225.
std::uint8_t nearest_palette_index(Rgb c) {
  // Rounds a channel to the nearest multiple of 51: 25 gives level 0, 26 gives 1 and 255 gives 5.
  const auto level = [](int v) { return (v + 25) / 51; };
  const int cube = level(c.r) * 36 + level(c.g) * 6 + level(c.b);
  // The grey steps stop at 240, so brighter averages need the upper limit: 255 works out as 42 and
  // is held at 39.
  const int grey_level = std::clamp(((c.r + c.g + c.b) / 3 - 6 + 3) / 6, 0, 39);
  const int grey = 216 + grey_level;
  const auto distance = [&](int index) {
    const Rgb p = palette()[index];
    const int dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
    return dr * dr + dg * dg + db * db;
  };
  // A tie goes to the cube, so a colour that is exactly in the cube keeps its own index and pure
  // black stays index 0.
  return static_cast<std::uint8_t>(distance(grey) < distance(cube) ? grey : cube);
}

void draw(const Canvas& c, const Drawing& d) {
  // draw_in_box calls back into draw with the box cleared in its copy, so the second call reaches
  // the switch. A drawing without a box takes the whole canvas.
  if (d.box.width > 0 && d.box.height > 0) {
    draw_in_box(c, d);
    return;
  }
  switch (d.family) {
    case Family::kPanel: draw_panel(c, d); break;
    case Family::kPlacard: draw_placard(c, d); break;
    case Family::kDial:
      // draw_dial dereferences the scale at once, so a dial without one is left undrawn.
      if (d.scale != nullptr) draw_dial(c, d);
      break;
    case Family::kNeedle: draw_needle(c, d); break;
    case Family::kBar: draw_bar(c, d); break;
    case Family::kInstrument: draw_instrument(c, d); break;
    case Family::kBezel: draw_bezel(c, d); break;
    case Family::kCompassCard: draw_compass_card(c, d); break;
    case Family::kHeadingTape: draw_heading_tape(c, d); break;
    case Family::kHorizonCard: draw_horizon_card(c, d); break;
    // Both kinds share one function, which looks at the family again to choose the shape of the
    // opening.
    case Family::kWindow:
    case Family::kRoundWindow: draw_window(c, d); break;
    case Family::kDigitStrip: draw_digit_strip(c, d); break;
    case Family::kReadout: draw_readout(c, d); break;
    case Family::kDrumDisc:
      if (d.drum != nullptr) draw_drum_disc(c, d);
      break;
    case Family::kLamp: draw_lamp(c, d); break;
    case Family::kKnob: draw_knob(c, d); break;
    case Family::kWheel: draw_wheel(c, d); break;
    case Family::kToggle: draw_toggle(c, d); break;
    case Family::kButton: draw_button(c, d); break;
    case Family::kTurnFace:
      if (d.scale != nullptr) draw_turn_face(c, d);
      break;
    case Family::kTurnSymbol: draw_turn_symbol(c, d); break;
    case Family::kInclinometerTube: draw_inclinometer_tube(c, d); break;
    case Family::kInclinometerBall: draw_inclinometer_ball(c, d); break;
    case Family::kHeadingStrip: draw_heading_strip(c, d); break;
    case Family::kCompassFrame: draw_compass_frame(c, d); break;
    case Family::kCompassWindow: draw_compass_window(c, d); break;
    case Family::kMiniatureAircraft: draw_miniature_aircraft(c, d); break;
    case Family::kPlate: draw_plate(c, d); break;
    case Family::kLabel: draw_label(c, d); break;
    case Family::kRecess: draw_recess(c, d); break;
    case Family::kMarker: draw_marker(c, d); break;
    case Family::kLever: draw_lever(c, d); break;
    case Family::kTrimWheel: draw_trim_wheel(c, d); break;
    case Family::kDualDial:
      if (d.scale != nullptr && d.right_scale != nullptr) draw_dual_dial(c, d);
      break;
    case Family::kRunningStrip: draw_running_strip(c, d); break;
    case Family::kRadioAltimeterFace:
      if (d.scale != nullptr) draw_radio_altimeter_face(c, d);
      break;
    case Family::kOctagonBezel: draw_octagon_bezel(c, d); break;
    case Family::kBug: draw_bug(c, d); break;
    case Family::kRocker: draw_rocker(c, d); break;
    case Family::kKeySwitch: draw_key_switch(c, d); break;
    case Family::kValveHandle: draw_valve_handle(c, d); break;
  }
}

Picture draw_bitmap(const ResourceEntry& e) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, e.width, e.height);
  cairo_t* cr = cairo_create(surface);
  // Pixels the drawing leaves alone stay pure black, the colour key that needles and bezels use to
  // let what lies behind them show.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  draw(Canvas{cr, static_cast<double>(e.width), static_cast<double>(e.height)}, e.drawing);
  cairo_destroy(cr);
  // Cairo must finish its pending drawing before the pixels are read straight from memory.
  cairo_surface_flush(surface);

  Picture picture;
  picture.width = e.width;
  picture.height = e.height;
  picture.rgb.resize(static_cast<std::size_t>(e.width) * e.height * 3);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < e.height; ++y) {
    for (int x = 0; x < e.width; ++x) {
      std::uint32_t px;
      // An RGB24 pixel is a 32-bit value in the machine's byte order, so it is copied whole and
      // split by shifts. Rows are stepped by the stride, which cairo chooses.
      std::memcpy(&px, data + y * stride + x * 4, 4);
      std::uint8_t* out = &picture.rgb[(static_cast<std::size_t>(y) * e.width + x) * 3];
      out[0] = static_cast<std::uint8_t>(px >> 16);
      out[1] = static_cast<std::uint8_t>(px >> 8);
      out[2] = static_cast<std::uint8_t>(px);
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

namespace {

std::vector<std::uint8_t> bmp(const Picture& p, int bits) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 16 bytes at 24 bits and 8
  // bytes at 8 bits.
  const std::uint32_t row = ((static_cast<std::uint32_t>(p.width) * bits + 31) / 32) * 4;
  const std::uint32_t palette_bytes = bits == 8 ? 256 * 4 : 0;
  // Also the offset of the first pixel in the file: 54 without a palette, 1078 with one.
  const std::uint32_t header = 14 + 40 + palette_bytes;
  const std::uint32_t image = row * static_cast<std::uint32_t>(p.height);
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, header + image);
  put32(out, 0);
  put32(out, header);
  put32(out, 40);  // BITMAPINFOHEADER
  put32(out, static_cast<std::uint32_t>(p.width));
  put32(out, static_cast<std::uint32_t>(p.height));  // bottom-up rows
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bits));
  put32(out, 0);  // uncompressed
  put32(out, image);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, bits == 8 ? 256 : 0);
  put32(out, 0);
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      const Rgb c = palette()[i];
      // Palette entries are stored blue, green, red and a zero byte.
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
      out.push_back(0);
    }
  }
  // A positive height in the header means the bottom row comes first, while Picture keeps its rows
  // top-down.
  for (int y = p.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
      if (bits == 8) {
        out.push_back(nearest_palette_index({px[0], px[1], px[2]}));
      } else {
        out.push_back(px[2]);
        out.push_back(px[1]);
        out.push_back(px[0]);
      }
    }
    // Fills the row with zeros up to its padded length, counted from where this row began.
    out.resize(start + row, 0);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> encode_bmp8(const Picture& picture) { return bmp(picture, 8); }
std::vector<std::uint8_t> encode_bmp24(const Picture& picture) { return bmp(picture, 24); }

// Positions are worked out first because the sheet's height must be known before its surface is
// created; at[i] belongs to pictures[i] in both later loops.
bool write_contact_sheet(const std::string& path, const std::vector<std::pair<const ResourceEntry*, Picture>>& pictures) {
  constexpr int kMargin = 8, kCaption = 14, kWidth = 1200;
  // Lay the pictures out in rows.
  int x = kMargin, y = kMargin, row_height = 0;
  std::vector<std::pair<int, int>> at;
  for (const auto& [entry, picture] : pictures) {
    if (x + picture.width > kWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += row_height + kCaption + kMargin;
      row_height = 0;
    }
    at.emplace_back(x, y);
    // A narrow picture still takes 40 pixels, leaving room for the id beneath it.
    x += std::max(picture.width, 40) + kMargin;
    row_height = std::max(row_height, picture.height);
  }
  const int height = y + row_height + kCaption + kMargin;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, std::max(height, 1));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.55);
  cairo_paint(cr);
  unsigned char* data = cairo_image_surface_get_data(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  // The grey background must be in memory before pixels are written over it directly.
  cairo_surface_flush(sheet);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto& [entry, picture] = pictures[i];
    for (int py = 0; py < picture.height; ++py) {
      for (int px = 0; px < picture.width; ++px) {
        const std::uint8_t* c = &picture.rgb[(static_cast<std::size_t>(py) * picture.width + px) * 3];
        Rgb shown{c[0], c[1], c[2]};
        // Uses the same colour match as encode_bmp8, so the sheet shows any loss of colour.
        if (entry->bits_per_pixel == 8) shown = palette()[nearest_palette_index(shown)];
        const std::uint32_t v = 0xFF000000u | std::uint32_t{shown.r} << 16 | std::uint32_t{shown.g} << 8 | shown.b;
        std::memcpy(data + (at[i].second + py) * stride + (at[i].first + px) * 4, &v, 4);
      }
    }
  }
  // Cairo has to be told that the pixels changed outside its own calls before it draws the
  // captions.
  cairo_surface_mark_dirty(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The text's baseline lies 11 pixels below the picture, within the 14 kept for the caption.
    cairo_move_to(cr, at[i].first, at[i].second + pictures[i].second.height + 11);
    cairo_show_text(cr, std::to_string(pictures[i].first->id).c_str());
  }
  cairo_destroy(cr);
  // A file that can't be written gives false; the surface is released either way.
  const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

}  // namespace art
