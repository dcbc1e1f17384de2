// The gauge reference: its hand-written tables read and refused as they
// should be; every parameters example it documents does, on the bench,
// what the reference says it does (and the same check fails without the
// example, so a check that proves nothing is caught); and the reference
// written whole, a section and pictures for every published gauge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/base/run_error.h"
#include "bench/front/script.h"
#include "bench/host/host.h"
#include "bench/output/catalogue.h"
#include "bench/output/gauge_facts.h"
#include "bench/output/reference_notes.h"
#include "bench/output/renderer.h"
#include "tests/gauges_dir.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The tests walk these modules in this order, and the catalogue is written from the same list. The
// fixed total of 77 gauges in the catalogue test is the sum over these three, so a change here
// changes that number too.
const char* const kModules[] = {"TARVEK_Avionics", "Q918_Instr", "Wendal_Switches"};

std::vector<std::string> published(const std::string& module) {
  return bench::published_gauges(test_gauges_dir(), module);
}

// The line with P, as a word, standing for placement 0.
std::string with_placement(const std::string& line) {
  // The line is split at white space, so P is replaced only where it stands as a whole word: "var
  // P x" becomes "var 0 x", while a name that merely contains a P stays as it is. Runs of blanks
  // come out as one blank.
  std::istringstream words(line);
  std::string word, out;
  while (words >> word) out += (out.empty() ? "" : " ") + (word == "P" ? std::string("0") : word);
  return out;
}

// What the check's query answers with the gauge placed alone (with the
// parameters string `parameters`, or none).
Json answer(const std::string& module, const std::string& gauge, const std::optional<std::string>& parameters,
            const bench::ParameterNote& n) {
  // Each call builds its own host and runner, so the run without the parameters string can't
  // inherit anything from the run with it.
  bench::Host host(test_gauges_dir());
  std::ostringstream out;
  bench::ScriptRunner runner(host, out);
  runner.set_picture_dir(std::nullopt);
  // The gauge is placed first and nothing else is placed before the note's lines, which is why P
  // can be rewritten as 0. Without parameters the " | " part is dropped altogether, rather than
  // left with nothing after it.
  std::string script = "place " + module + "!" + gauge + (parameters ? " | " + *parameters : std::string()) + "\n";
  for (const std::string& line : n.script) script += with_placement(line) + "\n";
  script += "show " + with_placement(n.show) + "\n";
  runner.run(script, "reference_check.scn", GAUGE_EXAMPLES_DIR);
  // The show command is the script's last line, so the last output line that opens with a brace is
  // taken as its answer. JSON printed by earlier commands is overwritten, and other text is passed
  // over.
  std::istringstream lines(out.str());
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty() && line.front() == '{') last = line;
  // If no line began with a brace, this parses an empty string and throws; the caller reports that
  // as a check that does not run.
  return Json::parse(last);
}

TEST(ReferenceNotes, EachModuleListsEveryPublishedGaugeInOrder) {
  for (const char* module : kModules) {
    const bench::ModuleNotes& notes = bench::module_notes(module);
    std::vector<std::string> listed;
    for (const bench::GaugeNote& g : notes.gauges) {
      listed.push_back(g.name);
      EXPECT_FALSE(g.summary.empty()) << module << "!" << g.name;
    }
    // Comparing whole vectors catches a missing gauge, an extra one, one listed twice and a wrong
    // order in one go. The order matters because the catalogue test numbers its sections by
    // position in the published list.
    EXPECT_EQ(listed, published(module)) << module;
  }
}

TEST(ReferenceNotes, EveryParametersExampleDoesWhatTheReferenceSays) {
  int checked = 0;
  for (const char* module : kModules) {
    for (const bench::GaugeNote& g : bench::module_notes(module).gauges) {
      for (const bench::ParameterNote& n : g.parameters) {
        SCOPED_TRACE(std::string(module) + "!" + g.name + " | " + n.example + " (" + n.option + ")");
        std::string with, without;
        // A script that fails or an answer that can't be parsed is recorded against its own
        // example, and the loop goes on to the next one. Such an example is not counted in
        // checked.
        try {
          // json_mismatch gives an empty string when the expectation is met and a description of
          // the difference otherwise. The same note is run twice, with and without its example,
          // and the two results must fall on opposite sides.
          with = bench::json_mismatch(n.expect, answer(module, g.name, n.example, n));
          without = bench::json_mismatch(n.expect, answer(module, g.name, std::nullopt, n));
        } catch (const std::exception& e) {
          ADD_FAILURE() << "the check does not run: " << e.what();
          continue;
        }
        EXPECT_EQ(with, "") << "the reference says: " << n.effect;
        EXPECT_NE(without, "") << "the check passes without the parameters string too: it proves nothing";
        ++checked;
      }
    }
  }
  // With no notes at all the loops above would run zero times and the test would pass without
  // having checked anything.
  EXPECT_GT(checked, 0);
}

TEST(ReferenceNotes, AMalformedTableIsRefusedNamingWhatIsWrong) {
  // Wraps the given fields in a module M with a single gauge G, so a case spells out just the part
  // it gets wrong. For empty fields the comma is left out too, which keeps the text valid JSON, so
  // that the refusal is about the absent field and not the syntax.
  const auto gauge = [](const std::string& fields) {
    return R"({"module": "M", "gauges": [{"name": "G", "summary": "s")" + (fields.empty() ? "" : ", " + fields) + "}]}";
  };
  const std::string check = R"("check": {"script": ["update"], "show": "var 1", "expect": {"value": 1}})";
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"not JSON", "{", "not JSON"},
      {"no module", R"({"gauges": []})", "\"module\""},
      {"a gauge without parameters", gauge(""), "\"parameters\""},
      {"a reference to no shared list", gauge(R"("parameters_ref": "buttons")"), "parameters_ref"},
      {"an entry without its check", gauge(R"("parameters": [{"option": "o", "example": "e", "effect": "x"}])"),
       "\"check\""},
      {"a check expecting nothing",
       gauge(R"("parameters": [{"option": "o", "example": "e", "effect": "x", "check": {"show": "var 1", "expect": {}}}])"),
       "\"expect\""},
      {"a script line that is no string",
       gauge(R"("parameters": [{"option": "o", "example": "e", "effect": "x", "check": {"script": [1], "show": "var 1", "expect": {"a": 1}}}])"),
       "script line"},
      {"a help id that is no number",
       R"({"module": "M", "gauges": [], "help": {"help": "text"}})", "help id"},
      {"a gauge twice",
       R"({"module": "M", "gauges": [{"name": "G", "summary": "s", "parameters": []}, {"name": "G", "summary": "s", "parameters": []}]})",
       "twice"},
  };
  // A case passes only if a RunError is thrown, its text contains the given fragment, and it
  // begins with the name the table was read under.
  for (const auto& c : cases) {
    try {
      bench::parse_module_notes(c.text, "notes.json");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const bench::RunError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      // Searching backwards from position 0 can match nowhere but at the start, so this is a
      // "begins with" test.
      EXPECT_EQ(std::string(e.what()).rfind("notes.json", 0), 0u) << c.what << ": " << e.what();
    }
  }
  // And a good one, with a shared list.
  const bench::ModuleNotes notes = bench::parse_module_notes(
      R"({"module": "M", "gauges": [{"name": "G", "summary": "s", "parameters_ref": "b"}],
          "shared_parameters": {"b": [{"option": "o", "example": "e", "effect": "x", )" + check + R"(}]},
          "help": {"42": "a tooltip"}})",
      "notes.json");
  // ASSERT rather than EXPECT here and on the next line: the lines after them dereference the
  // gauge and index its first parameter, so the test has to stop if either is absent.
  ASSERT_NE(notes.gauge("G"), nullptr);
  ASSERT_EQ(notes.gauge("G")->parameters.size(), 1u);
  EXPECT_EQ(notes.gauge("G")->parameters[0].script, std::vector<std::string>{"update"});
  // The help ids are strings in the JSON but integers in the map, so "42" is looked up as 42.
  EXPECT_EQ(notes.help.at(42), "a tooltip");
}

TEST(ReferenceNotes, AnExpectationIsMetByTheFieldsItNames) {
  // The cases set out the matching rule: fields the expectation leaves out are ignored, also
  // inside nested objects; a named field must exist and have the same kind of value; numbers may
  // differ slightly, as 12.5000000001 meets 12.5 but 12.6 does not.
  const Json actual = Json::parse(R"({"show": "value", "value": 12.5, "draw": {"angle": 90, "colour": "#ff0000"}})");
  const struct {
    const char* expect;
    bool met;
  } cases[] = {
      {R"({"value": 12.5})", true},
      {R"({"value": 12.5000000001})", true},
      {R"({"value": 12.6})", false},
      {R"({"draw": {"angle": 90}})", true},
      {R"({"draw": {"colour": "#00ff00"}})", false},
      {R"({"draw": {"size": 3}})", false},
      {R"({"draw": 90})", false},
      {R"({"show": "text"})", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bench::json_mismatch(Json::parse(c.expect), actual).empty(), c.met) << c.expect;
}

TEST(Catalogue, EveryPublishedGaugeHasItsSectionPicturesAndMarkdown) {
  if (!bench::pictures_available()) GTEST_SKIP() << "this build draws no pictures";
  const fs::path out = fs::path(testing::TempDir()) / "catalogue_test";
  // Files left by an earlier run would otherwise satisfy the existence checks below even if
  // nothing were written this time.
  fs::remove_all(out);
  const auto written = bench::write_catalogue(test_gauges_dir(), {std::begin(kModules), std::end(kModules)}, out.string());
  std::ifstream in(out / "index.html");
  std::stringstream page;
  page << in.rdbuf();
  std::size_t gauges = 0;
  for (const char* module : kModules) {
    const auto names = published(module);
    gauges += names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Ids carry a two-digit position counted from 0 within the module: the fourth gauge of
      // Q918_Instr is "Q918_Instr-03", the thirteenth "Q918_Instr-12".
      const std::string id = std::string(module) + "-" + (i < 10 ? "0" : "") + std::to_string(i);
      EXPECT_NE(page.str().find("id=\"" + id + "\""), std::string::npos) << id << " has no section";
      EXPECT_NE(page.str().find("href=\"#" + id + "\""), std::string::npos) << id << " is not in the contents";
      // The picture's file name reuses the last two characters of the id, so "Q918_Instr-03" leads
      // to pictures/Q918_Instr/03-0.png. This relies on positions staying below 100.
      EXPECT_TRUE(fs::exists(out / "pictures" / module / (id.substr(id.size() - 2) + "-0.png"))) << id;
    }
    EXPECT_TRUE(fs::exists(out / (std::string(module) + ".md"))) << module;
  }
  // A fixed number, so that a gauge vanishing from the published lists is noticed; the loops above
  // would simply run shorter. It has to be updated when a gauge is added or removed.
  EXPECT_EQ(gauges, 77u);
  std::size_t sections = 0;
  // Counting the section tags and comparing with the number of gauges catches surplus or repeated
  // sections, which the search for each id can't see.
  for (std::size_t at = page.str().find("<section class=\"gauge\""); at != std::string::npos;
       at = page.str().find("<section class=\"gauge\"", at + 1))
    ++sections;
  EXPECT_EQ(sections, gauges);
  // Key events and variables by name, as the names table spells them.
  EXPECT_NE(page.str().find("sends MiniatureAircraftDown"), std::string::npos) << "the attitude knob's key event";
  EXPECT_NE(page.str().find("<code>IndicatedAirspeed</code>"), std::string::npos) << "the airspeed's variable";
}

}  // namespace
