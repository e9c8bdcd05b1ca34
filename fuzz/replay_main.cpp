// Runs files through the fuzz targets' entries without fuzzing: `make test` replays the committed
// regressions and the seeds this way, and `make fuzz` gathers each target's seed corpus with it.
//
//   orvo-fuzz-replay TARGET PATH...           every file named, and in every folder named the
//                                             files whose names end as the target's seeds do
//   orvo-fuzz-replay --seeds OUT TARGET PATH...   copies those files into OUT instead, named by
//                                             their content so that copies of one file meet once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace orvo::fuzz {

std::vector<const Target*>& Targets() {
  static std::vector<const Target*> targets;
  return targets;
}

namespace {

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Seeds(const Target& target, const fs::path& file) {
  const std::string name = file.filename().string();
  return std::any_of(target.seedEndings.begin(), target.seedEndings.end(),
                     [&](std::string_view ending) { return name.ends_with(ending); });
}

// The files a list of paths stands for, in a fixed order.
std::vector<fs::path> Inputs(const Target& target, const std::vector<fs::path>& paths) {
  std::vector<fs::path> inputs;
  for (const fs::path& path : paths) {
    if (!fs::is_directory(path)) {
      inputs.push_back(path);
      continue;
    }
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file() && Seeds(target, entry.path())) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
  }
  return inputs;
}

std::string ContentName(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a 64
  for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path seedsOut;
  if (args.size() >= 2 && args[0] == "--seeds") {
    seedsOut = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::cerr << "usage: orvo-fuzz-replay [--seeds OUT] TARGET PATH...\n";
    return 2;
  }
  const auto found = std::find_if(Targets().begin(), Targets().end(),
                                  [&](const Target* t) { return t->name == args[0]; });
  if (found == Targets().end()) {
    std::cerr << "orvo-fuzz-replay: no target `" << args[0] << "`; the targets are";
    for (const Target* t : Targets()) std::cerr << " " << t->name;
    std::cerr << "\n";
    return 2;
  }
  const Target& target = **found;
  std::vector<fs::path> paths;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!fs::exists(args[i])) {
      std::cerr << "orvo-fuzz-replay: `" << args[i] << "` does not exist\n";
      return 2;
    }
    paths.emplace_back(args[i]);
  }
  const std::vector<fs::path> inputs = Inputs(target, paths);
  if (!seedsOut.empty()) {
    fs::create_directories(seedsOut);
    for (const fs::path& input : inputs) {
      const std::string bytes = Read(input);
      std::ofstream(seedsOut / ContentName(bytes), std::ios::binary) << bytes;
    }
    std::cout << target.name << ": " << inputs.size() << " seeds\n";
    return 0;
  }
  for (const fs::path& input : inputs) {
    try {
      target.entry(Read(input));
    } catch (const std::exception& e) {
      std::cerr << input.string() << ": the " << target.name << " target let an exception escape: " << e.what() << "\n";
      return 1;
    }
  }
  std::cout << target.name << ": " << inputs.size() << " inputs replayed\n";
  return 0;
}

}  // namespace
}  // namespace orvo::fuzz

int main(int argc, char** argv) { return orvo::fuzz::Main(argc, argv); }
