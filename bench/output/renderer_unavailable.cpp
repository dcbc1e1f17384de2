// The renderer of a build without cairo for its target (configured with
// GAUGE_PICTURES off): every picture is refused with a message that says why.
#include "bench/output/catalogue.h"
#include "bench/output/gauge_sheets.h"
#include "bench/output/renderer.h"

#include "bench/base/run_error.h"

namespace bench {

class BitmapCache {};
class LayerCache {};

namespace {
[[noreturn]] void no_pictures() { throw RunError("this build draws no pictures (built without cairo for its target)"); }
}  // namespace

bool pictures_available() { return false; }

Image::~Image() = default;
int Image::width() const { return 0; }
int Image::height() const { return 0; }
std::uint32_t Image::pixel(int, int) const { return 0; }
void Image::write_png(const std::string&) const { no_pictures(); }
std::string Image::png() const { no_pictures(); }
std::string Image::png(int, int, int, int) const { no_pictures(); }

Renderer::Renderer(Host& host) : host_(host) {}
Renderer::~Renderer() = default;
Image Renderer::window(int) { no_pictures(); }
Image Renderer::placement(int) { no_pictures(); }
Image Renderer::face(const LoadedModule&, const gauge::GaugeHeader&) { no_pictures(); }

std::vector<std::string> write_gauge_sheets(const std::string&, const std::vector<std::string>&, const std::string&) {
  no_pictures();
}

std::vector<std::string> write_catalogue(const std::string&, const std::vector<std::string>&, const std::string&) {
  no_pictures();
}

}  // namespace bench
