/*
 * Turns the JSON tables into typed notes and stops at the first unsound field with a RunError that
 * says where it is. The first call of module_notes parses all built-in tables and keeps each one's
 * notes or error for later calls. Within a table the shared parameter lists are read before the
 * gauges, which refer to them by name. json_mismatch stands apart from the tables: it compares an
 * expected answer with a given one.
 */
#include "bench/output/reference_notes.h"

#include <cmath>
#include <memory>

#include "bench/base/file_names.h"
#include "bench/base/run_error.h"
#include "bench/base/text.h"

namespace bench {

namespace {

using Json = nlohmann::json;

// A missing field and one of another type give the same error; an empty string is accepted.
std::string string_field(const Json& j, const char* key, const std::string& where) {
  const auto found = j.find(key);
  if (found == j.end() || !found->is_string()) throw RunError(where + ": \"" + key + "\" must be a string");
  return found->get<std::string>();
}

ParameterNote parameter_note(const Json& j, const std::string& where) {
  if (!j.is_object()) throw RunError(where + ": a parameters entry must be an object");
  // Braces evaluate from left to right, so a missing option is reported before a missing example.
  // The errors below can then name the entry by its option.
  ParameterNote n{string_field(j, "option", where), string_field(j, "example", where), string_field(j, "effect", where),
                  {}, {}, {}};
  const auto check = j.find("check");
  if (check == j.end() || !check->is_object()) throw RunError(where + " (" + n.option + "): \"check\" must be an object");
  const auto script = check->find("script");
  // The script may be left out; the list of lines then stays empty.
  if (script != check->end()) {
    if (!script->is_array()) throw RunError(where + " (" + n.option + "): the check's \"script\" must be a list of lines");
    for (const Json& line : *script) {
      if (!line.is_string()) throw RunError(where + " (" + n.option + "): a script line must be a string");
      n.script.push_back(line.get<std::string>());
    }
  }
  n.show = string_field(*check, "show", where + " (" + n.option + ") check");
  // An empty object would match every object in json_mismatch and so prove nothing; it is refused
  // here.
  const auto expect = check->find("expect");
  if (expect == check->end() || !expect->is_object() || expect->empty())
    throw RunError(where + " (" + n.option + "): the check's \"expect\" must be an object with a field");
  n.expect = *expect;
  return n;
}

std::vector<ParameterNote> parameter_list(const Json& j, const std::string& where) {
  if (!j.is_array()) throw RunError(where + ": \"parameters\" must be a list");
  std::vector<ParameterNote> list;
  for (const Json& entry : j) list.push_back(parameter_note(entry, where));
  return list;
}

}  // namespace

// The name must match exactly, case included. The pointer leads into `gauges` and holds only while
// that vector is unchanged.
const GaugeNote* ModuleNotes::gauge(std::string_view name) const {
  for (const GaugeNote& g : gauges)
    if (g.name == name) return &g;
  return nullptr;
}

ModuleNotes parse_module_notes(std::string_view json_text, std::string_view source) {
  const std::string file(source);
  Json j;
  try {
    j = Json::parse(json_text);
  } catch (const Json::parse_error& e) {
    // The library's exception becomes a RunError, the kind that module_notes catches and keeps.
    throw RunError(file + ": not JSON (" + e.what() + ")");
  }
  if (!j.is_object()) throw RunError(file + ": the table must be a JSON object");
  ModuleNotes notes;
  notes.module = string_field(j, "module", file);

  std::map<std::string, std::vector<ParameterNote>> shared;
  if (const auto s = j.find("shared_parameters"); s != j.end()) {
    if (!s->is_object()) throw RunError(file + ": \"shared_parameters\" must be an object");
    // Each shared list is checked here even if no gauge refers to it.
    for (const auto& [name, list] : s->items()) shared[name] = parameter_list(list, file + ": shared " + name);
  }
  const auto gauges = j.find("gauges");
  if (gauges == j.end() || !gauges->is_array()) throw RunError(file + ": \"gauges\" must be a list");
  for (const Json& g : *gauges) {
    if (!g.is_object()) throw RunError(file + ": a gauge must be an object");
    GaugeNote note{string_field(g, "name", file), {}, {}};
    const std::string where = file + ": " + note.name;
    note.summary = string_field(g, "summary", where);
    // Looked up before this gauge is added, so a hit is an earlier gauge of the same name.
    if (notes.gauge(note.name)) throw RunError(where + ": listed twice");
    const auto ref = g.find("parameters_ref");
    const auto own = g.find("parameters");
    // A reference goes first: when a gauge has both fields, its own list is not read.
    if (ref != g.end()) {
      if (!ref->is_string() || !shared.count(ref->get<std::string>()))
        throw RunError(where + ": \"parameters_ref\" names no shared parameters list");
      // Copied, so that several gauges can use one list. The check above keeps operator[] from
      // adding an empty list under an unknown name.
      note.parameters = shared[ref->get<std::string>()];
    } else if (own != g.end()) {
      note.parameters = parameter_list(*own, where);
    } else {
      throw RunError(where + ": \"parameters\" (empty when it reads none) or \"parameters_ref\" is missing");
    }
    notes.gauges.push_back(std::move(note));
  }
  if (const auto help = j.find("help"); help != j.end()) {
    if (!help->is_object()) throw RunError(file + ": \"help\" must be an object");
    for (const auto& [id, text] : help->items()) {
      const auto n = parse_integer(id);
      // The range is checked before the cast to 32 bits, which would turn 4294967296 into 0.
      if (!n || *n <= 0 || *n > 0xFFFFFFFFll || !text.is_string())
        throw RunError(file + ": help \"" + id + "\" must be a help id with its text");
      notes.help[static_cast<std::uint32_t>(*n)] = text.get<std::string>();
    }
  }
  return notes;
}

const ModuleNotes& module_notes(std::string_view module) {
  // Every built-in table read once, the first time one is asked for; a
  // table that is not sound is its module's error.
  struct Parsed {
    std::string_view module;
    std::unique_ptr<ModuleNotes> notes;
    std::string error;
  };
  // The language runs this initialiser once, even when threads call together. The vector is not
  // changed afterwards, so the references returned below stay good until the process ends.
  static const std::vector<Parsed> parsed = [] {
    std::vector<Parsed> out;
    for (const std::string_view name : reference_notes_modules()) {
      Parsed p{name, nullptr, ""};
      const std::string source = "docs/reference/" + std::string(name) + ".json";
      try {
        const std::string_view text = reference_notes_text(name);
        if (text.empty()) throw RunError("no reference notes for " + std::string(name));
        p.notes = std::make_unique<ModuleNotes>(parse_module_notes(text, source));
        // The notes are already stored when this throws; the error text beside them is what makes
        // the lookup below refuse them.
        if (!same_name(p.notes->module, name)) throw RunError(source + ": names the module " + p.notes->module);
      } catch (const RunError& e) {
        // Kept and not thrown on, so that one unsound table does not stop the other modules from
        // being looked up.
        p.error = e.what();
      }
      out.push_back(std::move(p));
    }
    return out;
  }();
  for (const Parsed& p : parsed) {
    if (!same_name(p.module, module)) continue;
    if (!p.error.empty()) throw RunError(p.error);
    return *p.notes;
  }
  throw RunError("no reference notes for " + std::string(module));
}

// Returns at the first difference, with its path: {"a": {"b": 1}} against {"a": {"b": 2}} gives
// "a.b is 2, not 1". Fields that only `actual` has are ignored at every object level.
std::string json_mismatch(const Json& expected, const Json& actual, const std::string& at) {
  const std::string here = at.empty() ? "the answer" : at;
  if (expected.is_object()) {
    if (!actual.is_object()) return here + " is " + actual.dump() + ", not an object";
    for (const auto& [key, value] : expected.items()) {
      const auto found = actual.find(key);
      if (found == actual.end()) return here + " has no \"" + key + "\"";
      if (std::string m = json_mismatch(value, *found, at.empty() ? key : at + "." + key); !m.empty()) return m;
    }
    return "";
  }
  if (expected.is_number() && actual.is_number()) {
    const double e = expected.get<double>(), a = actual.get<double>();
    // The allowance grows with the expected value, 0.001 at 1000, but is never below 1e-6; an
    // expected 0 would otherwise need an exact match.
    if (std::fabs(e - a) <= 1e-6 * std::max(1.0, std::fabs(e))) return "";
    return here + " is " + actual.dump() + ", not " + expected.dump();
  }
  // Strings, booleans, nulls and values of unlike types end here, and so do arrays, which are
  // compared whole: numbers and objects inside them get neither the allowance nor the leave to
  // have extra fields.
  if (expected != actual) return here + " is " + actual.dump() + ", not " + expected.dump();
  return "";
}

}  // namespace bench
