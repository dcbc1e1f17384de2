// gaugebench: the emulated simulator host on the command line.  With no
// command it flies the example panel's default scenario; its commands are
// run, render, serve, sheets, catalogue and check, each with --help.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/base/text.h"
#include "bench/front/panel_check.h"
#include "bench/front/panel_load.h"
#include "bench/front/progress_bar.h"
#include "bench/front/script.h"
#include "bench/front/serve.h"
#include "bench/host/host.h"
#include "bench/output/catalogue.h"
#include "bench/output/gauge_sheets.h"
#include "bench/output/renderer.h"
#include "bench/output/session_sound.h"
#include "bench/output/sound_file.h"
#include "bench/output/summary.h"
#if defined(_WIN32)
#include "bench/host/system_dlls.h"
#endif

namespace {

// Where the modules are when no --gauges names them: this build's own; for
// gaugebench.exe in the release package, its Gauges folder beside Tools.
std::string default_gauges() {
#if defined(_WIN32)
  // A gaugebench.exe in X/Tools looks for X/Gauges: the parent of the program's own folder, then
  // the Gauges folder in it.
  const std::string folder = bench::program_folder();
  const std::filesystem::path packaged = std::filesystem::path(folder).parent_path() / "Gauges";
  // With an error code given, is_directory answers false for a folder that is absent or cannot be
  // read. It must not throw here: main calls this before any of its handlers is in place.
  std::error_code ec;
  // An empty program folder would make `packaged` the bare relative path Gauges, so a folder of
  // that name in the current directory could be taken by accident. The first test keeps that out.
  if (!folder.empty() && std::filesystem::is_directory(packaged, ec)) return packaged.string();
#endif
  return GAUGE_DEFAULT_GAUGES_DIR;
}

// A command's work: 1, its message on standard error after what it has
// printed, when it fails.
template <class Work>
int reporting_failure(Work&& work) {
  // What the work returns becomes the exit status as it is. The host, runner and files are locals
  // of the work, so they are already destroyed when the message is printed.
  try {
    return work();
  } catch (const std::exception& e) {
    // Standard output goes first, so that where both streams end in one terminal or log the
    // message follows the answers printed before the failure.
    std::cout.flush();
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

// A scenario run.  Its queries' JSON lines go to standard output, or to
// `answers` (a file, for the example run, which prints its summary instead);
// a progress bar goes to standard error while it is a terminal.
int run(const std::string& gauges, const std::string& script, bool with_summary, const std::string& pictures,
        std::uint64_t max_updates = bench::Clock::kDefaultMaxUpdates,
        double max_seconds = bench::Clock::kDefaultMaxSeconds, const std::string& sound_out = {},
        const std::string& answers = {}) {
  return reporting_failure([&] {
    // The host is made inside the work, so a failure in making it is reported like a failure of
    // the script.
    bench::Host host(gauges);
    host.set_limits(max_updates, max_seconds);
    std::ofstream answers_file;
    if (!answers.empty()) {
      // "out/default.jsonl" gives the folder "out" to create; a bare file name gives an empty path
      // and nothing is created. The error code is not looked at, since a folder that could not be
      // made shows itself when the file fails to open just below.
      const std::filesystem::path folder = std::filesystem::path(answers).parent_path();
      std::error_code ec;
      if (!folder.empty()) std::filesystem::create_directories(folder, ec);
      // An earlier run's answers are replaced, not added to, so the count at the end is of this
      // run alone.
      answers_file.open(answers, std::ios::binary | std::ios::trunc);
      if (!answers_file) throw bench::RunError("cannot write " + answers);
    }
    // The runner takes its output stream here once, so the answers file has to be open already and
    // must outlive the runner, which it does by being declared before it.
    bench::ScriptRunner runner(host, answers.empty() ? std::cout : answers_file);
    runner.set_picture_dir(pictures);
    // The progress callback holds the bar by reference, so the bar has to live for as long as the
    // script runs. Without a terminal no callback is set at all.
    bench::ProgressBar bar(stderr);
    if (bar.shown())
      runner.set_progress([&](const bench::ScriptRunner::Progress& p) { bar.show(p.time, p.planned, p.phase); });
    runner.run_file(script);
    // The bar is wiped before anything more is printed, or the summary would start on the bar's
    // line.
    bar.clear();
    std::cout.flush();
    // Closing writes out what is still buffered, so a write that fails only now, on a full disk
    // for instance, is caught by the test after it. It also has to come before the file is read
    // back for its line count.
    if (!answers.empty()) {
      answers_file.close();
      if (!answers_file) throw bench::RunError("cannot write " + answers);
    }
    if (!sound_out.empty()) bench::write_session_sound(host, sound_out);
    if (with_summary) bench::print_summary(host, stdout);
    if (with_summary && !runner.pictures().empty()) {
      std::printf("Pictures:\n");
      for (const std::string& p : runner.pictures())
        std::printf("  %s\n", std::filesystem::absolute(p).lexically_normal().string().c_str());
    }
    // The answers are counted by reading the file back: three lines give 3, an empty file 0, and a
    // last line without a line end still counts.
    if (!answers.empty()) {
      std::size_t lines = 0;
      std::ifstream in(answers, std::ios::binary);
      for (std::string line; std::getline(in, line);) ++lines;
      std::printf("The scenario's %zu query answers, one JSON line each: %s\n", lines,
                  std::filesystem::absolute(answers).lexically_normal().string().c_str());
    }
    return 0;
  });
}

// gaugebench render: one picture of a panel window.
struct RenderOptions {
  std::string panel, script, out, window, vcockpit;
};

int render(const std::string& gauges, const RenderOptions& o) {
  return reporting_failure([&] {
    bench::Host host(gauges);
    bench::ScriptRunner runner(host, std::cout);
    runner.set_picture_dir(std::nullopt);
    // The panel goes onto the host before the script, so a script given to render can work on it
    // without loading it itself.
    runner.load_panel(o.panel);
    if (o.script.empty()) {
      // Only a run without a script gets this update. With one, the picture shows the state the
      // script ended in, with nothing added.
      host.update();
    } else {
      runner.run_file(o.script);
    }
    bench::Renderer renderer(host);
    // A virtual-cockpit name goes before a window, and the panel file's first window is the
    // fallback. This stands after the load because a cockpit name and the first window are looked
    // up on the host.
    const int ident = !o.vcockpit.empty() ? bench::vcockpit_ident(host, o.vcockpit)
                      : !o.window.empty() ? bench::window_ident(o.window)
                                          : bench::first_window(host, o.panel);
    renderer.window(ident).write_png(o.out);
    // The script's answers are sent out before the picture's path, which thus stays the last line
    // on standard output.
    std::cout.flush();
    std::printf("%s\n", o.out.c_str());
    return 0;
  });
}

// The three modules, in the order the sheets and the reference take them.
const std::vector<std::string> kModules = {"TARVEK_Avionics", "Q918_Instr", "Wendal_Switches"};

// gaugebench sheets: every gauge of the three modules alone, for a person
// to look at.
int sheets(const std::string& gauges, const std::string& out) {
  return reporting_failure([&] {
    const auto written = bench::write_gauge_sheets(gauges, kModules, out);
    std::printf("%zu gauges drawn into %s\n", written.size(), out.c_str());
    return 0;
  });
}

// gaugebench catalogue: the gauge reference for panel designers.
int catalogue(const std::string& gauges, const std::string& out) {
  return reporting_failure([&] {
    bench::write_catalogue(gauges, kModules, out);
    std::printf("gauge reference written: %s/index.html\n", out.c_str());
    return 0;
  });
}

// gaugebench check: a designer's look over a panel file.
int check(const std::string& gauges, const std::string& panel) {
  return reporting_failure([&] {
    // Findings do not change the exit status; only an exception from the check turns it into 1.
    const std::vector<std::string> findings = bench::check_panel(gauges, panel);
    for (const std::string& f : findings) std::printf("%s\n", f.c_str());
    std::printf("%s: %zu warning%s\n", panel.c_str(), findings.size(), findings.size() == 1 ? "" : "s");
    return 0;
  });
}

// A run limit: a number from 1 to 1e15, read whole.
const CLI::Validator kRunLimit(
    [](std::string& text) -> std::string {
      // The empty string means the value is accepted, and other text is the error CLI11 shows. The
      // upper bound lies below 2^53, so each whole number in the range is held exactly by the
      // double and survives the later cast to an update count.
      const auto v = bench::parse_number(text);
      return v && *v >= 1 && *v <= 1e15 ? std::string() : "\"" + text + "\" is no number from 1 to 1e15";
    },
    "1 to 1e15");

}  // namespace

// Builds the command line, parses it and hands over to one command. The exit status is 0 for
// success or help, 1 for work that failed, and 2 for a command line or option this build cannot
// take; serve gives its own status.
int main(int argc, char** argv) {
#if defined(_WIN32)
  bench::report_faults();
#endif
  CLI::App app("gaugebench: the emulated simulator host, which loads the gauge modules, flies them, draws\n"
               "them and serves them to a browser.  With no command, the example panel flies its default\n"
               "scenario: its summary and pictures; its queries' JSON lines go to out/default.jsonl.",
               "gaugebench");
  // No command is allowed and means the example run; two commands on one line are refused.
  app.require_subcommand(0, 1);
  // The default has to be in place before the options are made, because capture_default_str copies
  // it into the help text at that moment.
  std::string gauges = default_gauges();
  // The program and its commands write to one variable, so --gauges can stand before the command's
  // name or after it.
  const auto gauges_option = [&](CLI::App& on) {
    on.add_option("--gauges", gauges, "the folder the modules are found in")->type_name("DIR")->capture_default_str();
  };
  gauges_option(app);

  CLI::App& run_command = *app.add_subcommand("run", "run a scenario script (.scn)");
  std::string script, pictures = ".", sound_out;
  bool real_time = false;
  // Both limits are doubles so that forms such as 1e6 are taken. The update limit is cut to a
  // whole number when the run starts: 2.5 becomes 2.
  double max_updates = bench::Clock::kDefaultMaxUpdates, max_seconds = bench::Clock::kDefaultMaxSeconds;
  gauges_option(run_command);
  run_command.add_option("--max-updates", max_updates, "the run stops with an error past N panel updates")
      ->type_name("N")->check(kRunLimit)->default_str(std::to_string(bench::Clock::kDefaultMaxUpdates));
  // The cast to a whole number is for the help text: std::to_string on a double would add six
  // decimals.
  run_command.add_option("--max-seconds", max_seconds, "the run stops with an error past S bench seconds")
      ->type_name("S")->check(kRunLimit)->default_str(std::to_string(static_cast<std::uint64_t>(bench::Clock::kDefaultMaxSeconds)));
  run_command.add_option("--pictures", pictures, "the folder the script's pictures go to")
      ->type_name("DIR")->capture_default_str();
  run_command.add_option("--sound-out", sound_out, "the session's sound at the run's end, as one WAV track")
      ->type_name("FILE");
  run_command.add_flag("--real-time", real_time, "the system's timers, on the wall clock (gaugebench.exe)");
  run_command.add_option("SCRIPT", script, "the scenario script")->required();
  run_command.footer(
      "The queries' JSON lines go to standard output, one a line; a progress bar to standard error\n"
      "while it is a terminal.  --sound-out writes every sound the gauges started, at its time and\n"
      "volume: 16-bit mono, 22050 Hz, at most an hour.  The gauges' timers run on the bench clock;\n"
      "with --real-time (gaugebench.exe on Windows) they are the system's, and the run keeps to the\n"
      "wall clock.  The script commands: gaugebench --help.");

  CLI::App& render_command = *app.add_subcommand("render", "a picture of a panel window");
  render_command.footer("The panel is loaded, the script run (else one panel update) and the window drawn.");
  RenderOptions render_options;
  gauges_option(render_command);
  // The option is kept in a variable so that --vcockpit can exclude it; giving both is a
  // command-line error with exit status 2.
  CLI::Option* window = render_command.add_option("--window", render_options.window,
                                                  "the window, by number or name (default: the panel file's first)")
                            ->type_name("N");
  render_command.add_option("--vcockpit", render_options.vcockpit,
                            "a virtual-cockpit panel on its texture, by its section or texture name")
      ->type_name("NAME")->excludes(window);
  render_command.add_option("--script", render_options.script, "a scenario script run before the picture")
      ->type_name("S");
  render_command.add_option("-o,--output", render_options.out, "the PNG file")->type_name("OUT.png")->required();
  render_command.add_option("PANEL", render_options.panel, "the panel file")->required();

  CLI::App& serve_command = *app.add_subcommand("serve", "the live panel in the browser");
  serve_command.footer("Runs the panel in real time and serves it at http://HOST:PORT/.  Another address than\n"
                       "this machine's own is open to whoever reaches it.");
  bench::ServeOptions serve_options;
  serve_options.examples_dir = GAUGE_EXAMPLES_DIR;
  gauges_option(serve_command);
  serve_command.add_option("--script", serve_options.script, "a scenario script run after the panel loads")
      ->type_name("S");
  serve_command.add_option("--port", serve_options.port, "the port; 0 takes a free one")
      ->type_name("N")->check(CLI::Range(0, 65535))->capture_default_str();
  serve_command.add_option("--host", serve_options.host, "the address to bind")
      ->type_name("ADDR")->capture_default_str();
  serve_command.add_option("PANEL", serve_options.panel, "the panel file")->required();

  // The sheets and catalogue commands share this variable, which works because at most one command
  // is parsed.
  std::string folder;
  CLI::App& sheets_command = *app.add_subcommand("sheets", "every gauge alone, for a person to look at");
  sheets_command.footer("Every gauge of the three modules at twice its size, by day, at night and at night under\n"
                        "the panel lights, at rest, at its ends and after each click:\n"
                        "OUT_DIR/<Module>/<NN>-<gauge>.png.");
  gauges_option(sheets_command);
  sheets_command.add_option("OUT_DIR", folder, "the folder the sheets go to")->required();
  CLI::App& catalogue_command = *app.add_subcommand("catalogue", "the gauge reference for panel designers");
  catalogue_command.footer("OUT_DIR/index.html, one OUT_DIR/<Module>.md a module, and their pictures.");
  gauges_option(catalogue_command);
  catalogue_command.add_option("OUT_DIR", folder, "the folder the reference goes to")->required();
  std::string panel;
  CLI::App& check_command = *app.add_subcommand("check", "a panel file's warnings, for its designer");
  check_command.footer("What the bench passes over or stands placeholders in for, gauges outside their window,\n"
                       "overlapping clickable areas, parameters that do nothing.  Exit status 0 with warnings,\n"
                       "1 for a file that is no panel file.");
  gauges_option(check_command);
  check_command.add_option("PANEL", panel, "the panel file")->required();

  // Set last: a command takes its parent's footer when it is made.
  app.footer(std::string("Each command's options: gaugebench COMMAND --help.  Pictures need cairo and sound files\n"
                         "libsndfile for the build's target: a build configured with GAUGE_PICTURES=OFF or\n"
                         "GAUGE_SOUND_FILES=OFF refuses them") +
             (bench::sound_files_available() ? "" : " (this build writes no sound files)") +
             "; serve needs cpp-httplib and pictures\n(GAUGE_SERVE)" +
             (bench::serve_available() ? "" : " (this build has no server)") + ".\n\n" + bench::script_help());

  try {
    // CLI11 leaves the parse by an exception for --help too. app.exit prints the help or the error
    // and gives CLI11's own code, and any code but 0 is turned into 2.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for: 0; a command line the bench cannot take: 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  // A command converts to true when it was named on the command line, so at most one of these
  // tests succeeds.
  if (render_command) return render(gauges, render_options);
  if (serve_command) {
    // Copied only now, since the parse may have replaced the default folder.
    serve_options.gauges_dir = gauges;
    return bench::serve(serve_options);
  }
  if (sheets_command) return sheets(gauges, folder);
  if (catalogue_command) return catalogue(gauges, folder);
  if (check_command) return check(gauges, panel);
  if (!run_command) {
    // The example run keeps its pictures in out/ of the current folder.
    return run(gauges, std::string(GAUGE_EXAMPLES_DIR) + "/default.scn", true, "out", bench::Clock::kDefaultMaxUpdates,
               bench::Clock::kDefaultMaxSeconds, {}, "out/default.jsonl");
  }
  // Asked before the run, so that a long scenario is not flown to its end just to find that its
  // sound cannot be written.
  if (!sound_out.empty() && !bench::sound_files_available()) {
    std::fprintf(stderr, "--sound-out %s: this build writes no sound files (built without libsndfile for its target: "
                         "GAUGE_SOUND_FILES is OFF)\n", sound_out.c_str());
    return 2;
  }
  if (real_time) {
#if defined(_WIN32)
    // The choice of timers is made before run creates the host and any gauge can start one.
    bench::set_bench_timers(false);
#else
    std::fprintf(stderr, "--real-time: this bench runs the gauges' timers on its own clock; gaugebench.exe on Windows "
                         "leaves them to the system\n");
    return 2;
#endif
  }
  return run(gauges, script, false, pictures, static_cast<std::uint64_t>(max_updates), max_seconds, sound_out);
}
