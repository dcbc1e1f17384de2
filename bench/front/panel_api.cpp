/*
 * Describes a live session's panel as JSON and carries out edits of it that arrive as HTTP
 * requests. For the description, parsed gauge lines are joined with the host's placements by
 * pointer and with its placeholders by line number. An edit runs inside session.edit with the
 * revision the page last saw; exceptions become HTTP refusals, and the answer is the panel read
 * anew afterwards. The palette side starts from the modules the reference notes list and asks the
 * host for their gauges and faces.
 */
#include "bench/front/panel_api.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "bench/base/text.h"
#include "bench/front/panel_check.h"
#include "bench/front/server_requests.h"
#include "bench/output/panel_layout.h"
#include "bench/output/reference_notes.h"

namespace bench {

namespace {

// The host window a panel section stands for.
const PanelWindow* host_window(Host& host, const PanelWindowConfig& c) {
  // Windows are found by ident, virtual cockpits by section name. The result is null when the host
  // has no such window, which window_json must allow for.
  if (!c.vcockpit) return host.window(c.ident);
  for (const PanelWindow& w : host.windows())
    if (w.vcockpit == c.section) return &w;
  return nullptr;
}

// Absent goes out as null rather than 0, because a width of 0 has its own meaning in a panel line.
Json optional_number(const std::optional<int>& v) { return v ? Json(*v) : Json(nullptr); }

// A placement below 0 means the line has no gauge running on the host; the box is then taken from
// a placeholder instead.
Json gauge_json(const LiveSession::View& v, const PanelGaugeLine& g, int placement) {
  Json j = {{"line", g.line},
            {"text", text_as_utf8(v.editor->document().line(g.line))},
            {"gauge", text_as_utf8(g.module_and_gauge)},
            {"x", g.x},
            {"y", g.y},
            {"width", optional_number(g.width)},
            {"height", optional_number(g.height)},
            {"parameters", g.parameters ? Json(text_as_utf8(*g.parameters)) : Json(nullptr)},
            {"placement", placement >= 0 ? Json(placement) : Json(nullptr)}};
  // Where it is drawn, in the window's picture.
  if (placement >= 0) {
    const Placement& p = v.host.placement(placement);
    // The box takes the size from placed_size, since the line's own width and height may be
    // absent.
    const auto [w, h] = placed_size(p);
    j["box"] = {p.x, p.y, w, h};
    j["drawn"] = p.drawn;
    if (p.parameters) {
      if (const auto advice = parameters_advice(p.module_name, p.gauge_name, *p.parameters)) j["advice"] = *advice;
    }
  } else {
    // The line number is the only link from a gauge line to its placeholder. When none matches,
    // the object has no "box" and no "drawn" key, so a reader has to test for them.
    for (const Placeholder& p : v.host.placeholders()) {
      if (p.line != g.line) continue;
      j["box"] = {p.x, p.y, p.width, p.height};
      j["drawn"] = true;
      j["placeholder"] = text_as_utf8(p.reason);
    }
  }
  return j;
}

// Works for a window the host does not have: ident is then null, open is false, and width and
// height are left out. "visible" is what the file says, "open" is the host window's present state.
Json window_json(const LiveSession::View& v, const PanelWindowConfig& c) {
  const PanelWindow* w = host_window(v.host, c);
  Json keys = Json::object();
  for (const auto& [key, value] : v.editor->document().section_keys(c.line)) keys[key] = text_as_utf8(value);
  Json j = {{"section_line", c.line},  {"section", text_as_utf8(c.section)}, {"vcockpit", c.vcockpit},
            {"number", c.number},      {"title", c.title},                   {"ident", w ? Json(w->ident) : Json(nullptr)},
            {"visible", c.visible},    {"open", w ? w->visible : false},     {"keys", std::move(keys)}};
  if (w) {
    const auto [width, height] = window_size(v.host, w->ident);
    j["width"] = width;
    j["height"] = height;
  }
  const auto [sx, sy] = pixels_per_unit(c);
  j["scale"] = {sx, sy};
  Json gauges = Json::array();
  for (const PanelGaugeLine& g : c.gauges) {
    int placement = -1;
    // Matches by address: loaded.line points at the PanelGaugeLine inside the layout's own config.
    // A copy of the window would have its gauges at other addresses, and all of them would come
    // out with placement -1.
    for (const LoadedPanel::Gauge& loaded : v.layout->gauges)
      if (loaded.line == &g) placement = loaded.placement;
    gauges.push_back(gauge_json(v, g, placement));
  }
  j["gauges"] = std::move(gauges);
  return j;
}

// The parameters of an edit.
int line_param(const httplib::Request& req, const char* name) {
  // Lines count from 1, and the upper bound keeps the cast to int exact.
  return static_cast<int>(integer_param(req, name, 1, INT32_MAX));
}

GaugePlace place_param(const httplib::Request& req) {
  // An absent size stays nullopt, while x and y are required. The limits are those of a 32-bit
  // integer, so the casts lose nothing.
  const auto size = [&](const char* name) -> std::optional<int> {
    const auto v = optional_integer_param(req, name, INT32_MIN, INT32_MAX);
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
  };
  return {static_cast<int>(integer_param(req, "x", INT32_MIN, INT32_MAX)),
          static_cast<int>(integer_param(req, "y", INT32_MIN, INT32_MAX)), size("width"), size("height")};
}

// A text parameter left out or empty: none.
std::optional<std::string> text_param(const httplib::Request& req, const char* name) {
  // "value=" and no value at all mean the same, so a page can clear a parameters string or a
  // window key by sending an empty field.
  if (!req.has_param(name) || req.get_param_value(name).empty()) return std::nullopt;
  return req.get_param_value(name);
}

// Has to be kept in step with the chain of comparisons in panel_edit: a name that stands only here
// ends in its 404.
constexpr std::string_view kActions[] = {"place", "parameters", "remove",        "add",  "key",  "title",
                                         "add-window", "remove-window", "undo", "redo", "save"};

}  // namespace

Json panel_json(const LiveSession::View& v) {
  // Without an editor there is no document to describe, and the lines below dereference it.
  if (!v.editor) return {{"editable", false}, {"why", "the session serves no panel file"}};
  const PanelEditor& e = *v.editor;
  Json j = {{"revision", e.revision()},
            {"path", text_as_utf8(e.path())},
            {"file", text_as_utf8(std::filesystem::path(e.path()).filename().string())},
            {"can_undo", e.can_undo()},
            {"can_redo", e.can_redo()},
            {"editable", v.layout != nullptr}};
  Json windows = Json::array();
  if (v.layout) {
    // Goes through pointers and references so that window_json sees the layout's own windows,
    // which its comparison of gauge addresses needs.
    for (const auto* list : {&v.layout->config.windows, &v.layout->config.vcockpits})
      for (const PanelWindowConfig& c : *list) windows.push_back(window_json(v, c));
  } else {
    // An editor without a layout: the file is known, but it is not the panel on show. The windows
    // list then stays empty and "why" tells the page the reason.
    j["why"] = "the session shows the panel its scenario loaded; load a scenario without a \"panel\" line to edit " +
               text_as_utf8(e.path());
  }
  j["windows"] = std::move(windows);
  Json warnings = Json::array();
  for (const std::string& w : v.host.panel_warnings()) warnings.push_back(text_as_utf8(w));
  j["warnings"] = std::move(warnings);
  return j;
}

std::span<const std::string_view> panel_edit_actions() { return kActions; }

// The edit and the answer are two separate calls on the session: edit changes the panel, then
// inspect reads it. The revision in the answer is the one to send with the next edit.
Json panel_edit(LiveSession& session, std::string_view action, const httplib::Request& req) {
  const auto seen = static_cast<std::uint64_t>(integer_param(req, "revision", 0, INT64_MAX));
  // Set from inside the lambda, whose own return value is a mere 0; it stays empty for actions
  // other than save.
  std::string saved;
  try {
    session.edit([&](PanelEditor& e) {
      if (action == "place") {
        e.place_gauge(seen, line_param(req, "line"), place_param(req));
      } else if (action == "parameters") {
        e.set_parameters(seen, line_param(req, "line"), text_param(req, "value"));
      } else if (action == "remove") {
        e.remove_gauge(seen, line_param(req, "line"));
      } else if (action == "add") {
        e.add_gauge(seen, line_param(req, "window"), param(req, "gauge"), place_param(req), text_param(req, "parameters"));
      } else if (action == "key") {
        e.set_window_key(seen, line_param(req, "window"), param(req, "key"), text_param(req, "value"));
      } else if (action == "title") {
        e.set_window_title(seen, line_param(req, "window"), param(req, "title"));
      } else if (action == "add-window") {
        std::vector<std::pair<std::string, std::string>> keys;
        for (const char* key : {"ident", "size_mm", "position", "visible"}) {
          // A field left out or empty adds no key to the new section.
          if (const auto value = text_param(req, key)) keys.emplace_back(key, *value);
        }
        e.add_window(seen, param(req, "title"), keys);
      } else if (action == "remove-window") {
        e.remove_window(seen, line_param(req, "window"));
      } else if (action == "undo") {
        e.undo(seen);
      } else if (action == "redo") {
        e.redo(seen);
      } else if (action == "save") {
        saved = e.save(seen, text_param(req, "name").value_or(""));
      } else {
        refuse(404, "no panel edit " + quote_word(action));
      }
      return 0;
    });
  } catch (const StaleRevision& e) {
    // Handlers are tried from top to bottom, so the two conflicts come before the general RunError
    // and keep their 409.
    refuse(409, e.what());
  } catch (const LiveSession::NotEditable& e) {
    refuse(409, e.what());
  } catch (const RunError& e) {
    refuse(422, e.what());
  }
  Json j = session.inspect([](LiveSession::View v) { return panel_json(v); });
  if (!saved.empty()) j["saved"] = text_as_utf8(saved);
  return j;
}

Json palette_json(LiveSession::View& v) {
  Json gauges = Json::array();
  for (const std::string_view module : reference_notes_modules()) {
    const LoadedModule* m = nullptr;
    try {
      m = &v.host.module(std::string(module));
    } catch (const RunError&) {
      // One module that cannot be had must not cost the page the rest of the palette.
      continue;  // not in this gauges folder
    }
    // Stays null when the notes cannot be read; the module's gauges are still listed, without
    // "summary" and "takes_parameters".
    const ModuleNotes* notes = nullptr;
    try {
      notes = &module_notes(module);
    } catch (const RunError&) {
    }
    for (const gauge::GaugeHeader* g : m->gauges()) {
      const std::string name = g->name;
      Json j = {{"gauge", std::string(module) + "!" + name}, {"module", std::string(module)}, {"name", name},
                {"width_mm", g->default_width_mm}};
      // root is a pointer to a pointer, and either may be null.
      const gauge::ElementHeader* root = g->root ? *g->root : nullptr;
      // The height follows the root bitmap's proportions: a default width of 100 mm with a 300 x
      // 200 bitmap gives 66.67, rounded to 67, where integer division would give 66. A bitmap of
      // unknown size or zero width leaves "height_mm" out.
      if (const auto size = root ? m->bitmap_size(root->bitmap) : std::nullopt; size && size->first > 0)
        j["height_mm"] = static_cast<int>(std::lround(double(g->default_width_mm) * size->second / size->first));
      const GaugeNote* note = notes ? notes->gauge(name) : nullptr;
      Json options = Json::array();
      if (note) {
        j["summary"] = note->summary;
        for (const ParameterNote& p : note->parameters)
          options.push_back({{"option", p.option}, {"example", p.example}, {"effect", p.effect}});
        j["takes_parameters"] = !note->parameters.empty();
      }
      j["options"] = std::move(options);
      gauges.push_back(std::move(j));
    }
  }
  return {{"gauges", std::move(gauges)}};
}

std::string palette_face(LiveSession::View& v, const std::string& gauge) {
  // The name comes from the request, so its module must be in the notes' list before the host is
  // asked to load it.
  const auto names = split_gauge_name(gauge);
  const auto listed = reference_notes_modules();
  if (!names || std::find(listed.begin(), listed.end(), names->module) == listed.end())
    refuse(404, "no gauge " + quote_word(gauge) + " in the palette");
  try {
    const LoadedModule& m = v.host.module(names->module);
    const gauge::GaugeHeader* h = m.find_gauge(names->gauge);
    if (h == nullptr) refuse(404, "no gauge " + quote_word(gauge) + " in the palette");
    // A gauge the panel shows is pictured as it runs there; another by its
    // face.
    for (std::size_t i = 0; i < v.host.placement_count(); ++i) {
      // Comparing header addresses finds the gauge whatever its window. Removed, undrawn and
      // zero-width placements are passed over, and the first that remains is pictured.
      const Placement& p = v.host.placement(static_cast<int>(i));
      if (!p.removed && p.drawn && p.declared == h && p.width > 0) return v.renderer.placement(p.index).png();
    }
    return v.renderer.face(m, *h).png();
  } catch (const RunError& e) {
    // A failure to load the module or to draw the picture also answers 404.
    refuse(404, e.what());
  }
}

}  // namespace bench
