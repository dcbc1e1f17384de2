// gaugebench: the emulated simulator host on the command line.
//
//   gaugebench [--gauges DIR]           the example panel flying its default scenario
//                                       (its summary; the queries' answers in out/default.jsonl)
//   gaugebench run [--gauges DIR] [--sound-out FILE] [--real-time] SCRIPT
//   gaugebench render PANEL -o out.png  a picture of a panel window
//   gaugebench serve PANEL              the live panel in the browser
//   gaugebench sheets OUT_DIR           every gauge alone, by day and night, at its ends
//   gaugebench catalogue OUT_DIR        the gauge reference for panel designers
//   gaugebench check PANEL              a panel file's warnings, for its designer
//   gaugebench --help
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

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
  const std::string folder = bench::program_folder();
  const std::filesystem::path packaged = std::filesystem::path(folder).parent_path() / "Gauges";
  std::error_code ec;
  if (!folder.empty() && std::filesystem::is_directory(packaged, ec)) return packaged.string();
#endif
  return GAUGE_DEFAULT_GAUGES_DIR;
}

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: gaugebench [--gauges DIR]           run the example panel with its default scenario: its\n"
               "                                           summary and pictures; its queries' JSON lines go\n"
               "                                           to out/default.jsonl\n"
               "       gaugebench run [--gauges DIR] [--max-updates N] [--max-seconds S] [--pictures DIR]\n"
               "                      [--sound-out FILE] [--real-time] SCRIPT\n"
               "                                           run a scenario script (.scn); a run stops with an\n"
               "                                           error past N panel updates (default 2000000) or S\n"
               "                                           bench seconds (default 200000); its pictures go to\n"
               "                                           DIR (default: the current folder); at its end the\n"
               "                                           session's sound, every sound the gauges started at\n"
               "                                           its time and volume, goes to FILE as one WAV track\n"
               "                                           (16-bit mono, 22050 Hz, at most an hour).\n"
               "                                           The gauges' timers run on the bench clock; with\n"
               "                                           --real-time (gaugebench.exe on Windows) they are the\n"
               "                                           system's, and the run keeps to the wall clock\n"
               "       gaugebench render [--gauges DIR] [--window N | --vcockpit NAME] [--script S] PANEL -o OUT.png\n"
               "                                           load the panel, run the script (else one panel\n"
               "                                           update) and draw window N (number or name; default\n"
               "                                           the panel file's first window) or a virtual-cockpit\n"
               "                                           panel on its texture (its section or texture name)\n"
               "       gaugebench serve [--gauges DIR] [--script S] [--port N] [--host ADDR] PANEL\n"
               "                                           the live panel in the browser: runs the panel in\n"
               "                                           real time and serves it at http://127.0.0.1:N/\n"
               "                                           (default port %d; 0 takes a free one); --host\n"
               "                                           ADDR binds another address, open to whoever\n"
               "                                           reaches it (the default is this machine alone)\n"
               "       gaugebench sheets [--gauges DIR] OUT_DIR\n"
               "                                           every gauge of the three modules alone at twice its\n"
               "                                           size, by day, at night and at night under the panel\n"
               "                                           lights, at rest and at their ends, after each click:\n"
               "                                           OUT_DIR/<Module>/<NN>-<gauge>.png\n"
               "       gaugebench catalogue [--gauges DIR] OUT_DIR\n"
               "                                           the gauge reference: OUT_DIR/index.html, one\n"
               "                                           OUT_DIR/<Module>.md a module, their pictures\n"
               "       gaugebench check [--gauges DIR] PANEL\n"
               "                                           a panel file's warnings: what the bench passes over\n"
               "                                           or stands placeholders in for, gauges outside their\n"
               "                                           window, overlapping clickable areas, parameters that\n"
               "                                           do nothing; exit 0 with warnings, 1 for a file that\n"
               "                                           is no panel file\n"
               "       gaugebench --help                   this text and the script commands\n"
               "Modules are found in DIR (default: %s).\n"
               "Pictures need cairo and sound files libsndfile for the build's target: a build configured\n"
               "with GAUGE_PICTURES=OFF or GAUGE_SOUND_FILES=OFF refuses them%s; serve needs\n"
               "cpp-httplib and pictures (GAUGE_SERVE)%s.\n",
               bench::PanelServer::kDefaultPort, default_gauges().c_str(),
               bench::sound_files_available() ? "" : " (this build writes no sound files)",
               bench::serve_available() ? "" : " (this build has no server)");
}

// A run limit from the command line: a positive number.
bool limit(const char* text, double* value) {
  const auto v = bench::parse_number(text);
  if (!v || !(*v >= 1) || *v > 1e15) {
    std::fprintf(stderr, "bad limit \"%s\": a number from 1 to 1e15\n", text);
    return false;
  }
  *value = *v;
  return true;
}

// True, the value read, when argv[i] is the option `name` and a value
// follows it.
bool string_option(int argc, char** argv, int& i, const char* name, std::string& value) {
  if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return false;
  value = argv[++i];
  return true;
}

// A command's work: 1, its message on standard error after what it has
// printed, when it fails.
template <class Work>
int reporting_failure(Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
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
    bench::Host host(gauges);
    host.set_limits(max_updates, max_seconds);
    std::ofstream answers_file;
    if (!answers.empty()) {
      const std::filesystem::path folder = std::filesystem::path(answers).parent_path();
      std::error_code ec;
      if (!folder.empty()) std::filesystem::create_directories(folder, ec);
      answers_file.open(answers, std::ios::binary | std::ios::trunc);
      if (!answers_file) throw bench::RunError("cannot write " + answers);
    }
    bench::ScriptRunner runner(host, answers.empty() ? std::cout : answers_file);
    runner.set_picture_dir(pictures);
    bench::ProgressBar bar(stderr);
    if (bar.shown())
      runner.set_progress([&](const bench::ScriptRunner::Progress& p) { bar.show(p.time, p.planned, p.phase); });
    runner.run_file(script);
    bar.clear();
    std::cout.flush();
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
int render(int argc, char** argv) {
  std::string gauges = default_gauges(), panel, script, out, window, vcockpit;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (string_option(argc, argv, i, "--gauges", gauges) || string_option(argc, argv, i, "--window", window) ||
        string_option(argc, argv, i, "--vcockpit", vcockpit) ||
        string_option(argc, argv, i, "--script", script) || string_option(argc, argv, i, "-o", out)) {
      continue;
    }
    if (panel.empty() && arg.rfind("-", 0) != 0) {
      panel = arg;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (panel.empty() || out.empty()) {
    usage(stderr);
    return 2;
  }
  return reporting_failure([&] {
    bench::Host host(gauges);
    bench::ScriptRunner runner(host, std::cout);
    runner.set_picture_dir(std::nullopt);
    runner.load_panel(panel);
    if (script.empty()) {
      host.update();
    } else {
      runner.run_file(script);
    }
    if (!window.empty() && !vcockpit.empty()) throw bench::RunError("--window and --vcockpit name one picture: give one");
    bench::Renderer renderer(host);
    const int ident = !vcockpit.empty() ? bench::vcockpit_ident(host, vcockpit)
                      : !window.empty() ? bench::window_ident(window)
                                        : bench::first_window(host, panel);
    renderer.window(ident).write_png(out);
    std::cout.flush();
    std::printf("%s\n", out.c_str());
    return 0;
  });
}

// The three modules, in the order the sheets and the reference take them.
const std::vector<std::string> kModules = {"TARVEK_Avionics", "Q918_Instr", "Wendal_Switches"};

// A command of one name after its options, [--gauges DIR] NAME: `run(gauges_dir,
// name)` gives the exit status; a failure it throws is reported.
template <typename Run>
int gauges_and_name(int argc, char** argv, Run run) {
  std::string gauges = default_gauges(), name;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (string_option(argc, argv, i, "--gauges", gauges)) continue;
    if (name.empty() && arg.rfind("-", 0) != 0) {
      name = arg;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (name.empty()) {
    usage(stderr);
    return 2;
  }
  return reporting_failure([&] { return run(gauges, name); });
}

// gaugebench sheets: every gauge of the three modules alone, for a person
// to look at.
int sheets(int argc, char** argv) {
  return gauges_and_name(argc, argv, [](const std::string& gauges, const std::string& out) {
    const auto written = bench::write_gauge_sheets(gauges, kModules, out);
    std::printf("%zu gauges drawn into %s\n", written.size(), out.c_str());
    return 0;
  });
}

// gaugebench catalogue: the gauge reference for panel designers.
int catalogue(int argc, char** argv) {
  return gauges_and_name(argc, argv, [](const std::string& gauges, const std::string& out) {
    bench::write_catalogue(gauges, kModules, out);
    std::printf("gauge reference written: %s/index.html\n", out.c_str());
    return 0;
  });
}

// gaugebench check: a designer's look over a panel file.
int check(int argc, char** argv) {
  return gauges_and_name(argc, argv, [](const std::string& gauges, const std::string& panel) {
    const std::vector<std::string> findings = bench::check_panel(gauges, panel);
    for (const std::string& f : findings) std::printf("%s\n", f.c_str());
    std::printf("%s: %zu warning%s\n", panel.c_str(), findings.size(), findings.size() == 1 ? "" : "s");
    return 0;
  });
}

// gaugebench serve: the live panel in the browser.
int serve(int argc, char** argv) {
  bench::ServeOptions options;
  options.gauges_dir = default_gauges();
  options.examples_dir = GAUGE_EXAMPLES_DIR;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (string_option(argc, argv, i, "--gauges", options.gauges_dir) ||
        string_option(argc, argv, i, "--script", options.script) || string_option(argc, argv, i, "--host", options.host)) {
      continue;
    }
    if (arg == "--port" && i + 1 < argc) {
      const auto port = bench::parse_integer(argv[++i]);
      if (!port || *port < 0 || *port > 65535) {
        std::fprintf(stderr, "bad port \"%s\": a number from 0 (any free port) to 65535\n", argv[i]);
        return 2;
      }
      options.port = static_cast<int>(*port);
    } else if (options.panel.empty() && arg.rfind("-", 0) != 0) {
      options.panel = arg;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (options.panel.empty()) {
    usage(stderr);
    return 2;
  }
  return bench::serve(options);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  bench::report_faults();
#endif
  if (argc == 1 || (argc == 3 && std::strcmp(argv[1], "--gauges") == 0)) {
    // The example run keeps its pictures in out/ of the current folder.
    return run(argc == 3 ? argv[2] : default_gauges(), std::string(GAUGE_EXAMPLES_DIR) + "/default.scn", true,
               "out", bench::Clock::kDefaultMaxUpdates, bench::Clock::kDefaultMaxSeconds, {}, "out/default.jsonl");
  }
  const std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    usage(stdout);
    std::printf("\n%s", bench::script_help().c_str());
    return 0;
  }
  if (first == "render") return render(argc, argv);
  if (first == "serve") return serve(argc, argv);
  if (first == "sheets") return sheets(argc, argv);
  if (first == "catalogue") return catalogue(argc, argv);
  if (first == "check") return check(argc, argv);
  if (first != "run") {
    usage(stderr);
    return 2;
  }
  std::string gauges = default_gauges();
  std::string script, pictures = ".", sound_out;
  bool real_time = false;
  double max_updates = bench::Clock::kDefaultMaxUpdates, max_seconds = bench::Clock::kDefaultMaxSeconds;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (string_option(argc, argv, i, "--gauges", gauges) || string_option(argc, argv, i, "--pictures", pictures) ||
        string_option(argc, argv, i, "--sound-out", sound_out)) {
      continue;
    }
    if (arg == "--real-time") {
      real_time = true;
    } else if (arg == "--max-updates" && i + 1 < argc) {
      if (!limit(argv[++i], &max_updates)) return 2;
    } else if (arg == "--max-seconds" && i + 1 < argc) {
      if (!limit(argv[++i], &max_seconds)) return 2;
    } else if (script.empty() && arg.rfind("--", 0) != 0) {
      script = arg;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (script.empty()) {
    usage(stderr);
    return 2;
  }
  if (!sound_out.empty() && !bench::sound_files_available()) {
    std::fprintf(stderr, "--sound-out %s: this build writes no sound files (built without libsndfile for its target: "
                         "GAUGE_SOUND_FILES is OFF)\n", sound_out.c_str());
    return 2;
  }
  if (real_time) {
#if defined(_WIN32)
    bench::set_bench_timers(false);
#else
    std::fprintf(stderr, "--real-time: this bench runs the gauges' timers on its own clock; gaugebench.exe on Windows "
                         "leaves them to the system\n");
    return 2;
#endif
  }
  return run(gauges, script, false, pictures, static_cast<std::uint64_t>(max_updates), max_seconds, sound_out);
}
