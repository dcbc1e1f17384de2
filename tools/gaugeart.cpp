// gaugeart: draws a module's bitmaps and synthesises its sounds from its
// resource list, copies its recorded sounds from the source tree after
// checking each against its row, and writes what the builds take in:
//   <dir>/<id>.bmp, <dir>/<id>.wav   one file per resource
//   <dir>/<module>.rc                 for windres (Windows build)
//   <dir>/<module>.gres               the resource pack (Linux builds)
//   <dir>/<module>_sheet.png          every bitmap on one page, to look at
//
// usage: gaugeart MODULE OUTPUT_DIR [SOURCE_DIR]
// SOURCE_DIR is the repository's top folder, where recorded sounds' paths
// start (by default the one gaugeart was built from).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/resource_pack.h"
#include "tools/art/art.h"
#include "tools/resource_lists.h"

namespace {

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string version_info(const std::string& module) {
  return "1 VERSIONINFO\n"
         "FILEVERSION 1,0,0,0\n"
         "PRODUCTVERSION 1,0,0,0\n"
         "FILEOS 0x4\n"
         "FILETYPE 0x2\n"
         "BEGIN\n"
         "  BLOCK \"StringFileInfo\"\n"
         "  BEGIN\n"
         "    BLOCK \"040904E4\"\n"
         "    BEGIN\n"
         "      VALUE \"FileDescription\", \"" + module + " gauge module\"\n"
         "      VALUE \"InternalName\", \"" + module + "\"\n"
         "      VALUE \"OriginalFilename\", \"" + module + ".gau\"\n"
         "      VALUE \"FileVersion\", \"1.0.0.0\"\n"
         "    END\n"
         "  END\n"
         "  BLOCK \"VarFileInfo\"\n"
         "  BEGIN\n"
         "    VALUE \"Translation\", 0x409, 1252\n"
         "  END\n"
         "END\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: gaugeart MODULE OUTPUT_DIR [SOURCE_DIR]\n");
    return 2;
  }
  const std::string module = argv[1];
  const std::filesystem::path dir = argv[2];
  const std::string source_root = argc == 4 ? argv[3] : GAUGE_SOURCE_DIR;
  const auto resources = tools::module_resources(module);
  if (!resources) {
    std::fprintf(stderr, "gaugeart: no resource list for module %s\n", module.c_str());
    return 2;
  }

  // Every sound's format and length first, and every recorded file read and
  // checked, so that a wrong one stops the build before anything is drawn.
  std::map<std::uint16_t, std::vector<std::uint8_t>> recorded;
  for (const tools::ResourceEntry& e : resources->entries) {
    if (e.type != tools::ResourceType::kWave) continue;
    const std::uint32_t block = e.channels * (e.bits_per_sample / 8u);
    if (e.sample_rate == 0 || (e.bits_per_sample != 8 && e.bits_per_sample != 16) || e.channels == 0) {
      std::fprintf(stderr, "gaugeart: %s: sound %u has an unsupported format\n", module.c_str(), e.id);
      return 1;
    }
    if (e.sound.kind == art::SoundKind::kRecorded) {
      std::string error;
      auto file = art::read_recorded_wave(e, source_root, &error);
      if (!file) {
        std::fprintf(stderr, "gaugeart: %s: %s\n", module.c_str(), error.c_str());
        return 1;
      }
      recorded[e.id] = std::move(*file);
    } else if (tools::wave_sample_bytes(e) == 0 || tools::wave_sample_bytes(e) % block != 0) {
      std::fprintf(stderr, "gaugeart: %s: sound %u has no length or a part of a sample frame (%u bytes)\n",
                   module.c_str(), e.id, tools::wave_sample_bytes(e));
      return 1;
    }
  }
  std::filesystem::create_directories(dir);

  std::set<std::pair<tools::ResourceType, std::uint16_t>> seen;
  std::vector<platform::PackEntry> entries;
  std::vector<std::vector<std::uint8_t>> data;
  std::string rc = version_info(module);
  std::string rc_sounds;
  std::vector<std::pair<const tools::ResourceEntry*, art::Picture>> sheet;
  for (const tools::ResourceEntry& e : resources->entries) {
    if (!seen.insert({e.type, e.id}).second) {
      std::fprintf(stderr, "gaugeart: %s: resource %u is listed twice\n", module.c_str(), e.id);
      return 1;
    }
    if (e.type == tools::ResourceType::kBitmap) {
      if (e.width == 0 || e.height == 0 || (e.bits_per_pixel != 8 && e.bits_per_pixel != 24)) {
        std::fprintf(stderr, "gaugeart: %s: bitmap %u has no size or an unknown depth\n", module.c_str(), e.id);
        return 1;
      }
      art::Picture picture = art::draw_bitmap(e);
      const auto file = e.bits_per_pixel == 8 ? art::encode_bmp8(picture) : art::encode_bmp24(picture);
      const auto path = dir / (std::to_string(e.id) + ".bmp");
      if (!write_file(path, file)) {
        std::fprintf(stderr, "gaugeart: cannot write %s\n", path.c_str());
        return 1;
      }
      entries.push_back({platform::kResourceBitmap, e.id, 0, 0});
      data.emplace_back(file.begin() + art::kBmpFileHeaderSize, file.end());
      rc += std::to_string(e.id) + " BITMAP \"" + path.generic_string() + "\"\n";
      sheet.emplace_back(&e, std::move(picture));
    } else {
      const auto file = e.sound.kind == art::SoundKind::kRecorded ? recorded[e.id] : art::synthesize_wave(e);
      const auto path = dir / (std::to_string(e.id) + ".wav");
      if (!write_file(path, file)) {
        std::fprintf(stderr, "gaugeart: cannot write %s\n", path.c_str());
        return 1;
      }
      entries.push_back({platform::kResourceWave, e.id, 0, 0});
      data.push_back(file);
      rc_sounds += std::to_string(e.id) + " WAVE \"" + path.generic_string() + "\"\n";
    }
  }
  if (!rc_sounds.empty()) {
    // The sounds last, under their own language (primary and sub-language).
    rc += "LANGUAGE " + std::to_string(tools::kWaveLanguage & 0x3FF) + ", " + std::to_string(tools::kWaveLanguage >> 10) +
          "\n" + rc_sounds;
  }

  if (!sheet.empty() && !art::write_contact_sheet((dir / (module + "_sheet.png")).string(), sheet)) {
    std::fprintf(stderr, "gaugeart: cannot write the contact sheet of %s\n", module.c_str());
    return 1;
  }
  const std::string rc_path = (dir / (module + ".rc")).string();
  const std::string pack_path = (dir / (module + ".gres")).string();
  if (!write_file(rc_path, std::vector<std::uint8_t>(rc.begin(), rc.end())) ||
      !write_file(pack_path, platform::build_pack(entries, data))) {
    std::fprintf(stderr, "gaugeart: cannot write %s or %s\n", rc_path.c_str(), pack_path.c_str());
    return 1;
  }
  return 0;
}
