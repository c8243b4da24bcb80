// vantorix-catalogue: writes the program's built-in catalogue (pictures, sky boxes, height
// maps, sprites, models, help documents, tips) into the program directory.
//
//   vantorix-catalogue <program dir>                 generate everything
//   vantorix-catalogue <program dir> --sheets <dir>  also write contact sheets (PNG)
//
// Beside the catalogue it leaves catalogue.files, every written name on a line of its own,
// which is what `cmake --install` copies into the installed program folder.
#include "CatalogueFiles.h"
#include "Generators.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

using namespace catalogue;

namespace {

std::vector<Job> allJobs() {
  std::vector<Job> jobs;
  addPlanetJobs(jobs);
  addSkyBoxJobs(jobs);
  addEffectJobs(jobs);
  addTerrainJobs(jobs);
  addSkinJobs(jobs);
  addModelJobs(jobs);
  addDocumentJobs(jobs);
  addPictureJobs(jobs);
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return a.cost > b.cost; });
  return jobs;
}

bool runJobs(const std::vector<Job>& jobs, Output& out) {
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        auto t0 = std::chrono::steady_clock::now();
        jobs[i].run(out);
        if (std::getenv("VANTORIX_CATALOGUE_TIMES"))
          std::fprintf(
              stderr, "%-20s %.2f s\n", jobs[i].name.c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(errorMutex);
        errors.push_back(jobs[i].name + ": " + e.what());
      }
    }
  };
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  for (const std::string& e : errors) std::fprintf(stderr, "vantorix-catalogue: %s\n", e.c_str());
  return errors.empty();
}

bool everyFileWritten(const Output& out) {
  std::set<std::string> written = out.written();
  bool ok = true;
  for (const CatalogueFile& f : catalogueFiles())
    if (!written.count(f.path)) {
      std::fprintf(stderr, "vantorix-catalogue: no generator wrote %s\n", f.path.c_str());
      ok = false;
    }
  return ok;
}

void writeManifest(const Output& out) {
  std::string lines;
  for (const std::string& name : out.written()) lines += name + "\n";
  writeBytes(out.full("catalogue.files"), std::vector<uint8_t>(lines.begin(), lines.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheets")) {
    std::fprintf(stderr, "usage: %s <program dir> [--sheets <dir>]\n", argv[0]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  Output out(argv[1]);
  bool ok = runJobs(allJobs(), out) && everyFileWritten(out);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("vantorix-catalogue: %zu files in %.1f s\n", out.written().size(), seconds);
  if (!ok) return 1;
  writeManifest(out);
  if (argc == 4) {
    writeContactSheets(argv[1], argv[3]);
    std::printf("vantorix-catalogue: contact sheets in %s\n", argv[3]);
  }
  return 0;
}
