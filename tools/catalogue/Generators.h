// The generator's jobs: each writes a group of catalogue files. Jobs are independent, so the
// generator runs them on all cores.
#pragma once

#include "Output.h"
#include "Raster.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace catalogue {

struct Job {
  std::string name;
  int cost;  // rough relative effort; expensive jobs start first
  std::function<void(Output&)> run;
};

void addPlanetJobs(std::vector<Job>& jobs);
void addSkyBoxJobs(std::vector<Job>& jobs);
void addEffectJobs(std::vector<Job>& jobs);
void addTerrainJobs(std::vector<Job>& jobs);
void addSkinJobs(std::vector<Job>& jobs);
void addModelJobs(std::vector<Job>& jobs);
void addDocumentJobs(std::vector<Job>& jobs);
void addPictureJobs(std::vector<Job>& jobs);

// Fills a picture from a function of the pixel centre in [0,1] x [0,1] (v down).
template <class F>
Image paint(int w, int h, F f) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = f((x + 0.5f) / w, (y + 0.5f) / h);
  return img;
}

// Which way up a model file is written and how the contact sheet should read it back.
struct ModelEntry {
  std::string path;
  bool zUp;
};
std::vector<ModelEntry> modelEntries();

// The sky box sets with their face files in the order front, back, bottom, top, left, right,
// and where a direction lands on face `face` of that order (false when it faces away).
struct SkySet {
  std::string name;
  std::array<std::string, 6> faces;
};
std::vector<SkySet> skySets();
bool skyFaceCoordinates(int face, float x, float y, float z, float& s, float& t);

// Contact sheets of every picture and every model, written as PNG into `dir`.
void writeContactSheets(const std::string& programDir, const std::string& dir);

}  // namespace catalogue
