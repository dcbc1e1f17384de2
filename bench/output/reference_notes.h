// What only a person can say of the gauges, for the gauge reference: one
// hand-written table a module (docs/reference/<Module>.json, built into
// the bench), read and checked here.
//
//   {"module": "Q918_Instr",
//    "gauges": [{"name": "Airspeed", "summary": "...",
//                "parameters": [{"option": "...", "example": "...", "effect": "...",
//                                "check": {"script": ["..."], "show": "...", "expect": {...}}}]},
//               {"name": "...", "summary": "...", "parameters_ref": "buttons"}],
//    "shared_parameters": {"buttons": [ ...entries as above... ]},
//    "help": {"42768": "tooltip text", ...}}
//
// Every entry's check is what the test command runs to prove the entry
// (catalogue_test.cpp): the gauge placed alone with the example as its
// parameters string, the script's lines run with the token P standing for
// its placement, then "show" with the query; every field of "expect" must
// be in what it prints.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct ParameterNote {
  std::string option, example, effect;
  std::vector<std::string> script;  // lines; P is the placement
  std::string show;                 // the query after "show"
  nlohmann::json expect;            // an object
};

struct GaugeNote {
  std::string name, summary;
  std::vector<ParameterNote> parameters;
};

struct ModuleNotes {
  std::string module;
  std::vector<GaugeNote> gauges;
  std::map<std::uint32_t, std::string> help;  // help id -> tooltip text

  // The gauge's notes; null when the table has none.
  const GaugeNote* gauge(std::string_view name) const;
};

// Reads a module's table; RunError naming `source` and the field when it
// is not one.
ModuleNotes parse_module_notes(std::string_view json_text, std::string_view source);

// The table built into the bench for `module` (named in any case, as
// Windows names the module file); RunError when there is none.
const ModuleNotes& module_notes(std::string_view module);

// The modules with a built-in table, and each table's text (empty where
// the build found none), made by CMake from docs/reference/.
std::span<const std::string_view> reference_notes_modules();
std::string_view reference_notes_text(std::string_view module);

// Whether every field of `expected` is in `actual`, recursively (objects
// by their expected keys, numbers within 1e-6 relative, the rest equal);
// else a line saying where they part.
std::string json_mismatch(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& at = "");

}  // namespace bench
