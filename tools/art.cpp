/*
 * Draws resource bitmaps with cairo, encodes them as BMP files, and makes up the resources' sounds
 * as PCM waves. draw_bitmap starts from black, lets the entry's art value choose one drawing
 * helper, and copies the cairo pixels into a packed RGB Picture. The encoders turn such a Picture
 * into bytes, and at 8 bits per pixel they reduce its colours through the one shared palette. The
 * contact sheet uses the same reduction, so an 8-bit entry appears there in the colours its file
 * will have. Waves take a separate path, straight from the entry to the finished bytes.
 */
#include "tools/art.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Under LeakSanitizer: fontconfig keeps its configuration and caches for the
// life of the process, which the leak check would report at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// Keeps LeakSanitizer from printing its table of matched suppressions at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace art {

using gauge::Art;
using gauge::ResourceEntry;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Writes the low 16 bits, least significant byte first, whatever the host's byte order, as both
// BMP and WAVE need. Higher bits are dropped. Through put32, 0x12345678 becomes 78 56 34 12.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// ---------------------------------------------------------------------------
// Drawing helpers on a cairo context.

struct Colour {
  // Channels run from 0 to 1, as cairo takes them, unlike the byte channels of Rgb.
  double r, g, b;
};
constexpr Colour kPanel{0.16, 0.16, 0.17};
constexpr Colour kPanelLit{0.30, 0.24, 0.16};
constexpr Colour kBezel{0.40, 0.40, 0.42};
constexpr Colour kInk{0.88, 0.88, 0.86};
constexpr Colour kInkLit{1.0, 0.80, 0.45};
constexpr Colour kLampOff{0.22, 0.20, 0.18};
constexpr Colour kLampOn{0.35, 1.0, 0.40};
constexpr Colour kMetal{0.62, 0.62, 0.64};
constexpr Colour kWhite{1.0, 1.0, 1.0};

void set(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Text centred at (cx, cy), shrunk until it fits max_width.
void centred_text(cairo_t* cr, const std::string& text, double cx, double cy, double size, double max_width) {
  if (text.empty()) return;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_text_extents_t ext;
  // Each pass takes a tenth off the size, 16 then 14.4 then 12.96, and leaves ext measured at the
  // size last set. The loop gives up once the size is 4 or less, so a very long label can still
  // overrun max_width.
  for (;;) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.width <= max_width || size <= 4.0) break;
    size *= 0.9;
  }
  // The bearings are the offset from the text origin to the ink's corner. Taking them off centres
  // the visible ink itself, not the baseline origin.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_show_text(cr, text.c_str());
}

void face(cairo_t* cr, const ResourceEntry& e, bool lit) {
  const double w = e.width, h = e.height;
  set(cr, lit ? kPanelLit : kPanel);
  cairo_paint(cr);
  set(cr, kBezel);
  cairo_set_line_width(cr, std::max(1.0, std::min(w, h) / 40));
  // The path runs half a pixel inside the edge, so a 1-pixel line fills whole pixels. A wider line
  // is partly cut off by the edge: at 302 by 302 it is 7.55 wide and about 4.3 pixels of it show.
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  set(cr, lit ? kInkLit : kInk);
  // The label sits near the top and its size is held between 6 and 16. A height of 100 gives a
  // centre at y 18 and size 12; a height of 10 puts the centre at the middle, 5, with size 6.
  centred_text(cr, e.label, w / 2, std::min(h * 0.12 + 6, h / 2), std::clamp(h * 0.12, 6.0, 16.0), w * 0.9);
}

// Any non-zero state is lit. The text colour changes with the ground, dark on the lit lamp and
// light on the unlit one, so the label stays readable in both.
void lamp(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height;
  set(cr, e.state ? kLampOn : kLampOff);
  cairo_paint(cr);
  set(cr, e.state ? Colour{0.05, 0.15, 0.05} : Colour{0.55, 0.55, 0.52});
  centred_text(cr, e.label, w / 2, h / 2, h * 0.6, w * 0.9);
}

void needle(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height;
  set(cr, kWhite);
  // The bar lies along the longer side, upright if the two are equal, and is a third of the
  // shorter side thick. The minimums of 1 and 2 belong together: they keep a thin needle centred,
  // so a width of 3 gives a bar from 0.5 to 2.5.
  if (h >= w) {
    cairo_rectangle(cr, w / 2 - std::max(1.0, w / 6), 0, std::max(2.0, w / 3), h);
  } else {
    cairo_rectangle(cr, 0, h / 2 - std::max(1.0, h / 6), w, std::max(2.0, h / 3));
  }
  cairo_fill(cr);
}

void knob(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height, r = std::min(w, h) / 2 - 1;
  set(cr, kMetal);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, kPanel);
  // Each state turns the pointer 45 degrees clockwise from straight up, since cairo's y axis
  // points down: state 0 is up, state 2 points right.
  const double a = e.state * kPi / 4 - kPi / 2;
  cairo_set_line_width(cr, std::max(1.5, r / 5));
  cairo_move_to(cr, w / 2, h / 2);
  cairo_line_to(cr, w / 2 + r * 0.9 * std::cos(a), h / 2 + r * 0.9 * std::sin(a));
  cairo_stroke(cr);
}

void toggle(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height;
  set(cr, kPanel);
  cairo_paint(cr);
  set(cr, kMetal);
  const double lever = std::max(2.0, w / 3);
  // The two positions overlap at the middle, where the round lamp covers the lever's end. With a
  // height of 20 the lever spans 1 to 11 when on and 9 to 19 when off.
  if (e.state) {
    cairo_rectangle(cr, w / 2 - lever / 2, 1, lever, h / 2);
  } else {
    cairo_rectangle(cr, w / 2 - lever / 2, h / 2 - 1, lever, h / 2);
  }
  // Filling also clears the path; without that the arc below would be joined to the lever's
  // rectangle.
  cairo_fill(cr);
  set(cr, e.state ? kLampOn : kLampOff);
  cairo_arc(cr, w / 2, h / 2, lever * 0.7, 0, 2 * kPi);
  cairo_fill(cr);
}

void button(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height;
  set(cr, kBezel);
  cairo_paint(cr);
  set(cr, e.state ? kPanelLit : Colour{0.25, 0.25, 0.27});
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  cairo_fill(cr);
  set(cr, kInk);
  centred_text(cr, e.label, w / 2, h / 2, h * 0.55, w - 4);
}

// Ten digits and a repeated 0, one every `state` pixels (the whole height
// when no pitch is given).
void digit_strip(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height;
  // With a pitch of 20 the digit 3 is centred at y 70. A given pitch needs a height of eleven
  // pitches, or the last digits are cut off.
  const double pitch = e.state > 0 ? e.state : h / 11.0;
  set(cr, Colour{0.03, 0.03, 0.03});
  cairo_paint(cr);
  set(cr, kInk);
  for (int i = 0; i <= 10; ++i) {
    centred_text(cr, std::to_string(i % 10), w / 2, pitch * i + pitch / 2, pitch * 0.8, w * 0.9);
  }
}

void mask(cairo_t* cr) {
  set(cr, kWhite);
  cairo_paint(cr);
}

void card(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height, r = std::min(w, h) / 2 - 1;
  set(cr, Colour{0.05, 0.05, 0.06});
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, kInk);
  cairo_set_line_width(cr, 1.0);
  for (int i = 0; i < 36; ++i) {
    // Ticks stand every 10 degrees clockwise from the top, and each third one, every 30 degrees,
    // is longer. They gather in one path that the single stroke after the loop draws.
    const double a = i * kPi / 18;
    const double inner = r * (i % 3 == 0 ? 0.82 : 0.9);
    cairo_move_to(cr, w / 2 + inner * std::sin(a), h / 2 - inner * std::cos(a));
    cairo_line_to(cr, w / 2 + r * std::sin(a), h / 2 - r * std::cos(a));
  }
  cairo_stroke(cr);
  centred_text(cr, e.label, w / 2, h / 2, r * 0.3, r * 1.2);
}

void placard(cairo_t* cr, const ResourceEntry& e) {
  const double w = e.width, h = e.height;
  set(cr, Colour{0.85, 0.85, 0.80});
  cairo_paint(cr);
  set(cr, Colour{0.1, 0.1, 0.1});
  centred_text(cr, e.label, w / 2, h / 2, h * 0.6, w * 0.9);
}

}  // namespace

// ---------------------------------------------------------------------------

const Rgb* palette() {
  // Built on the first call and kept for the life of the process, so the returned pointer stays
  // valid. The first 216 entries are a 6 by 6 by 6 colour cube at index r * 36 + g * 6 + b, and 40
  // greys from 6 to 240 follow. nearest_palette_index computes positions from this order, so the
  // two must change together.
  static const std::vector<Rgb> colours = [] {
    std::vector<Rgb> p;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          p.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                       static_cast<std::uint8_t>(b * 51)});
    for (int i = 0; i < 40; ++i) {
      const auto v = static_cast<std::uint8_t>(6 + i * 6);
      p.push_back({v, v, v});
    }
    return p;
  }();
  return colours.data();
}

// Compares only two candidates, the nearest cube colour and the nearest grey, by squared distance.
// Grey 120 rounds to cube level 2, which is 102, but grey level 19 is exactly 120, so index 235
// wins. A tie goes to the cube, and pure black stays at index 0.
std::uint8_t nearest_palette_index(Rgb c) {
  const auto level = [](int v) { return (v + 25) / 51; };
  const int cube = level(c.r) * 36 + level(c.g) * 6 + level(c.b);
  // The clamp matters at the light end: white works out as level 42, past the last grey at 39.
  const int grey_level = std::clamp(((c.r + c.g + c.b) / 3 - 6 + 3) / 6, 0, 39);
  const int grey = 216 + grey_level;
  const auto distance = [&](int index) {
    const Rgb p = palette()[index];
    const int dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
    return dr * dr + dg * dg + db * db;
  };
  return static_cast<std::uint8_t>(distance(grey) < distance(cube) ? grey : cube);
}

Picture draw_bitmap(const ResourceEntry& e) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, e.width, e.height);
  cairo_t* cr = cairo_create(surface);
  // This black remains wherever a helper does not paint, as around a needle, a knob or a card.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  switch (e.art) {
    case Art::kFace: face(cr, e, false); break;
    case Art::kLitFace: face(cr, e, true); break;
    case Art::kLamp: lamp(cr, e); break;
    case Art::kNeedle: needle(cr, e); break;
    case Art::kKnob: knob(cr, e); break;
    case Art::kSwitch: toggle(cr, e); break;
    case Art::kButton: button(cr, e); break;
    case Art::kDigitStrip: digit_strip(cr, e); break;
    case Art::kMask: mask(cr); break;
    case Art::kCard: card(cr, e); break;
    case Art::kPlacard: placard(cr, e); break;
  }
  cairo_destroy(cr);
  // Drawing must be finished and flushed before the pixels are read directly.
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
      // Each pixel is a 32-bit word in the host's byte order with red in bits 16 to 23, so the
      // shifts below work on either order. Rows are found by the stride, which cairo may make
      // longer than the width.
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
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits need 15 bytes and take 16.
  const std::uint32_t row = ((static_cast<std::uint32_t>(p.width) * bits + 31) / 32) * 4;
  const std::uint32_t palette_bytes = bits == 8 ? 256 * 4 : 0;
  // The pixels start after the file header, the info header and the palette: at byte 54 for 24
  // bits, at 1078 for 8.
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
      // Palette entries are stored blue, green, red and a zero byte; the 24-bit pixels below use
      // the same blue-first order.
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
      out.push_back(0);
    }
  }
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
    // Fills the row up to its padded length with zeros.
    out.resize(start + row, 0);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> encode_bmp8(const Picture& picture) { return bmp(picture, 8); }
std::vector<std::uint8_t> encode_bmp24(const Picture& picture) { return bmp(picture, 24); }

// Works in two passes because the sheet's height is known only after the layout: the first fixes
// each picture's corner, the second copies pixels and then writes the captions.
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
    // A narrow picture still takes a slot 40 pixels wide, which leaves room for its id below it.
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
  // Cairo's own painting has to be flushed before the pixels are written directly, and the surface
  // marked dirty afterwards, before cairo draws the captions over them.
  cairo_surface_flush(sheet);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto& [entry, picture] = pictures[i];
    for (int py = 0; py < picture.height; ++py) {
      for (int px = 0; px < picture.width; ++px) {
        const std::uint8_t* c = &picture.rgb[(static_cast<std::size_t>(py) * picture.width + px) * 3];
        Rgb shown{c[0], c[1], c[2]};
        if (entry->bits_per_pixel == 8) shown = palette()[nearest_palette_index(shown)];
        const std::uint32_t v = 0xFF000000u | std::uint32_t{shown.r} << 16 | std::uint32_t{shown.g} << 8 | shown.b;
        std::memcpy(data + (at[i].second + py) * stride + (at[i].first + px) * 4, &v, 4);
      }
    }
  }
  cairo_surface_mark_dirty(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The baseline lies 11 pixels under the picture, inside the 14 kept for the caption.
    cairo_move_to(cr, at[i].first, at[i].second + pictures[i].second.height + 11);
    cairo_show_text(cr, std::to_string(pictures[i].first->id).c_str());
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

std::vector<std::uint8_t> synthesize_wave(const ResourceEntry& e) {
  const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(e.seconds * e.sample_rate));
  const std::uint32_t bytes_per_sample = e.bits_per_sample / 8;
  // One frame holds a sample for each channel: 16-bit stereo gives a block of 4 bytes.
  // bits_per_sample has to be 8 or 16, as those are the widths written below.
  const std::uint32_t block = bytes_per_sample * e.channels;
  std::vector<std::uint8_t> samples;
  samples.reserve(static_cast<std::size_t>(frames) * block);
  std::uint32_t noise = 0x12345678;  // fixed seed: the same file every build
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / e.sample_rate;
    const double fade = 1.0 - static_cast<double>(i) / std::max<std::uint32_t>(frames, 1);
    double v = 0.0;
    switch (e.sound) {
      case gauge::Sound::kClick:
        // The unsigned arithmetic is meant to wrap at 32 bits. The top 24 bits are then scaled to
        // the range from -1 up to just under 1, and the sixth power makes the noise die away fast:
        // halfway through it is down to 1/64.
        noise = noise * 1664525u + 1013904223u;
        v = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::pow(fade, 6);
        break;
      case gauge::Sound::kTone:
        v = 0.5 * std::sin(2 * kPi * e.pitch * t);
        break;
      case gauge::Sound::kVoice: {
        // Syllable-like bursts of a gliding tone.
        const double syllable = std::fmod(t * 5.0, 1.0);
        // A syllable lasts a fifth of a second. The last factor is zero at both its ends, so the
        // jump back in pitch between syllables falls on silence.
        v = 0.5 * std::sin(2 * kPi * (e.pitch + 80 * syllable) * t) * std::sin(kPi * syllable);
        break;
      }
    }
    v = std::clamp(v, -1.0, 1.0);
    for (unsigned c = 0; c < e.channels; ++c) {
      if (bytes_per_sample == 1) {
        // 8-bit samples are unsigned around 128, so -1 to 1 becomes 1 to 255; 16-bit samples are
        // signed around 0.
        samples.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
      } else {
        put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
      }
    }
  }
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, e.channels);
  put32(out, e.sample_rate);
  put32(out, e.sample_rate * block);
  put16(out, block);
  put16(out, e.bits_per_sample);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, static_cast<std::uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

}  // namespace art
