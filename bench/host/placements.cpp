/*
 * Takes gauges through their life on the bench: place builds a Placement, picks the records it
 * runs on and calls the gauge's install routines, update drives one panel update, and the remove
 * functions make the removal calls. Gauge code is entered through call_module, and a routine the
 * header leaves null is skipped. A placement's index is its position in list_, and remove only
 * marks the entry, so later numbers do not shift until remove_all clears the list.
 */
#include "bench/host/placements.h"

#include <algorithm>
#include <cmath>

#include "bench/host/module_code.h"
#include "bench/base/run_error.h"
#include "bench/base/text.h"

namespace bench {

// "A!B!C" gives module "A" and gauge "B!C"; "!B", "A!" and a name without '!' give nullopt.
std::optional<GaugeName> split_gauge_name(const std::string& module_and_gauge) {
  const std::size_t bang = module_and_gauge.find('!');
  if (bang == std::string::npos || bang == 0 || bang + 1 == module_and_gauge.size()) return std::nullopt;
  return GaugeName{module_and_gauge.substr(0, bang), module_and_gauge.substr(bang + 1)};
}

// The placement joins list_ before any gauge code runs, so one whose install throws is still there
// for a later removal. The returned reference survives growth of the list, which holds pointers.
Placement& Placements::place(const std::string& module_and_gauge, std::optional<std::string> parameters,
                             PanelSpot spot) {
  const auto names = split_gauge_name(module_and_gauge);
  if (!names) throw PlaceError("expected Module!Gauge name, got " + quote_word(module_and_gauge));
  const std::string& module_name = names->module;
  const std::string& gauge_name = names->gauge;
  LoadedModule& m = modules_.load(module_name);
  gauge::GaugeHeader* declared = m.find_gauge(gauge_name);
  if (declared == nullptr) throw PlaceError("module " + module_name + " has no gauge " + quote_word(gauge_name));

  auto p = std::make_unique<Placement>();
  p->index = static_cast<int>(list_.size());
  p->module_name = modules_.name_of(m);
  p->gauge_name = declared->name;
  p->module = &m;
  p->declared = declared;
  p->window = spot.window;
  p->x = spot.x;
  p->y = spot.y;
  // The product is rounded to the nearest pixel, halves away from zero: 33 mm at scale 1.5 is 49.5
  // and gives 50.
  p->width = spot.default_size ? static_cast<int>(std::lround(declared->default_width_mm * spot.scale)) : spot.width;
  p->height = spot.height;
  p->drawn = spot.drawn;
  // Only a live placement without a copy occupies the declaration. Once that one is removed, the
  // next placement takes the declaration again, even while others still run on copies.
  const bool declaration_in_use = std::any_of(list_.begin(), list_.end(), [&](const auto& other) {
    return !other->removed && other->declared == declared && other->copy == nullptr;
  });
  if (declaration_in_use) {
    p->copy = std::make_unique<RecordCopy>(modules_.pristine(declared));
    p->header = p->copy->header();
  } else {
    p->header = declared;
  }
  p->parameters = std::move(parameters);
  // An empty parameter string reaches the gauge as a pointer to a lone NUL, an absent one as null.
  // The buffer belongs to the placement, so the pointer in the header holds only as long as the
  // buffer is left alone.
  if (p->parameters) {
    p->parameters_buffer.assign(p->parameters->begin(), p->parameters->end());
    p->parameters_buffer.push_back('\0');
    p->header->parameters = p->parameters_buffer.data();
  } else {
    p->header->parameters = nullptr;
  }
  Placement& placed = *p;
  list_.push_back(std::move(p));

  gauge::GaugeHeader* h = placed.header;
  const std::uintptr_t handle = m.resource_handle();
  if (h->query) call_module(h->query);
  if (h->install) call_module(h->install, handle);
  if (h->initialize) call_module(h->initialize);
  if (h->generate) call_module(h->generate, handle);
  if (h->callback) call_module(h->callback, h, gauge::kInstall, handle);
  // The tree is read after install: a gauge may set up its records there.
  placed.index_elements();
  for (ElementState& s : placed.elements) prepare_element(m, s);
  // The background's size, which lays the gauge out on its window and
  // bounds its mouse rectangles, is the root's bitmap as installed.
  if (h->root && *h->root) {
    if (const auto size = m.bitmap_size((*h->root)->bitmap)) placed.background = *size;
  }
  return placed;
}

void Placements::connect() {
  for (auto& p : list_) {
    if (p->removed) continue;
    if (p->header->callback) call_module(p->header->callback, p->header, gauge::kConnect, 0);
  }
}

void Placements::remove(int index) {
  Placement& p = at(index);
  if (p.removed) throw RunError("placement " + std::to_string(index) + " was already removed");
  // Set before the gauge is called, so a gauge that throws here is not sent its removal calls a
  // second time.
  p.removed = true;
  gauge::GaugeHeader* h = p.header;
  if (h->callback) call_module(h->callback, h, gauge::kKill, 0);
  if (h->kill) call_module(h->kill);
  // The module's declaration outlives this placement, and must not keep pointing into its
  // parameter buffer.
  h->parameters = nullptr;
}

// Numbering starts again at 0 afterwards, since the list itself is emptied.
void Placements::remove_all() {
  for (auto& p : list_) {
    if (p->removed) continue;
    try {
      remove(p->index);
    } catch (const RunError&) {
      // Tearing down: a gauge misbehaving at removal changes nothing now.
    }
  }
  list_.clear();
}

void Placements::remove_for_reload() {
  std::optional<RunError> failed;
  for (auto& p : list_) {
    if (p->removed) continue;
    try {
      remove(p->index);
    } catch (const RunError& e) {
      p->removed = true;
      if (!failed) failed = e;
    }
    p->elements = std::vector<ElementState>();  // its memory too, not only its states
    p->parameters_buffer = std::vector<char>();
    // Until now header may point into the copy, so it is moved to the declaration before the copy
    // is freed. The element states, which point at records too, went first.
    p->header = p->declared;
    p->copy.reset();
  }
  if (failed) throw *failed;
}

// Removed placements are returned as well. The sign is tested before the cast, which would turn a
// negative index into a huge one.
Placement& Placements::at(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list_.size())
    throw RunError("no placement " + std::to_string(index));
  return *list_[static_cast<std::size_t>(index)];
}

void Placements::update(Placement& p, ElementReads& reads) {
  gauge::GaugeHeader* h = p.header;
  if (h->callback) call_module(h->callback, h, gauge::kPreUpdate, 0);
  for (ElementState& s : p.elements) update_element(s, reads);
  if (h->callback) call_module(h->callback, h, gauge::kPostUpdate, 0);
  if (h->update) call_module(h->update);
  if (h->draw) call_module(h->draw);
}

}  // namespace bench
