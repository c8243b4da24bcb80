// Sequences: the ready-made scenes that come with the program, loaded without a file dialog.
//
//   numbered sequences  0..9, chained one after another as the self-running demonstration;
//                       the timeline end, the camera loop and "Play Next Sequence" request
//                       the next number, the frame serves the request (ServeSequenceRequest)
//   listed sequences    items 1..13 of "Select Sequences" on the Background page, files in
//                       the folder "Sequences"
//   the demo            "Demo1.vtrx", read once at start-up unless "ShowDemo"/"Value" is above 1
//
// Every load needs the view's GL context current (models and pictures are reloaded).
//
// On failure: each file is read once into a scratch scene before the real load, with the
// reader that will read it. A file that is missing, damaged, or longer than that reader reads
// (a file written for another reader, which would be misread from the first group that
// differs) is reported in one message naming the file, and the scene is left exactly as it
// was: no keys emptied, nothing half read.
#pragma once

#include <string>
#include <vector>

#include "persistence/SceneFile.h"

namespace vantorix {

struct ModelStore;
struct SceneState;
class Shell;

constexpr int kNumberedSequenceCount = 10;  // numbers 0..9
// "Select Sequences" lists these after its heading, items 1 to 13.
constexpr int kListedSequenceCount = 13;

constexpr float kLeaveAlone = -1.0f;  // a table value that changes nothing

// A row of the numbered table: the extra settings made before the file is read.
struct NumberedSequence {
  const char* file;          // relative to the program directory
  float reprojectRequest;    // kLeaveAlone, or the value set
  float rollResetRequest;    // kLeaveAlone, or the value set
  float earthDetailRequest;  // kLeaveAlone, or the value set
};

// The numbered table, indexed by number 0..9; numbers 0 and 1 both name "Orbiter1.vtrx".
const NumberedSequence& numberedSequence(int number);

// A row of the listed table.
struct ListedSequence {
  const char* text;  // as "Select Sequences" lists it
  const char* file;  // relative to the program directory
  // Before the read; kLeaveAlone changes nothing.
  float earthDetailRequest;
  float earthCloudsOn;
  float skyBoxType;
  float multitextureOn;
  bool plainSkyBefore;  // the fourth sky style alone and a black clear colour
  // After the read.
  bool plainSkyAfter;    // sky box 4 ("Sky 2"), the fourth sky style alone, black clear colour
  bool battleTextures;   // slot 1 and the first static set get their battle textures
  bool terrainToOrigin;  // terrainPosition back to 0
};

// The listed table, indexed by item 1..13.
const ListedSequence& listedSequence(int item);

// Every built-in file with the reader it is read with, for tools and tests.
struct BuiltInFile {
  std::string file;
  SceneReader reader;
};
std::vector<BuiltInFile> builtInSequenceFiles();

// The start-of-frame step: serves a raised request for numbered sequence sequenceNumber
// unless sequences are blocked, and wraps the number after 9 back to -1, so the next request
// asks for 0.
void ServeSequenceRequest(SceneState& scene, ModelStore& store, Shell& shell);

// Loads numbered sequence `number` from the program directory; numbers outside 0..9 load
// nothing.
void LoadNumberedSequence(SceneState& scene, ModelStore& store, Shell& shell, int number);

// Loads listed sequence `item` (1..13) from the program directory and starts its playback.
// The first one of a run first resets the scene as File New does. Other items load nothing.
void LoadListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int item);

// A choice in the "Select Sequences" combo: items 1..13 make the program directory current,
// remember the item in listedSequenceSelection and load that sequence; item 0 (the heading)
// and any other item do nothing.
void chooseListedSequence(SceneState& scene, ModelStore& store, Shell& shell, int item);

// The start-up demo: reads "ShowDemo"/"Value" (1 when absent) into showDemo and, at 1 or
// less, loads `demoFile` with the demo reader. Returns true when the demo was loaded.
bool LoadDemo(SceneState& scene, ModelStore& store, Shell& shell, const std::string& demoFile);

// Built-in loads show every slot; a sequence parks the slots it does not use out of sight.
void showBuiltInSlots(SceneState& scene);

// Reads `path` with `reader` into a scratch scene, loading nothing: whether a built-in load
// of it would succeed, and the message naming the file when not.
SceneReadResult checkBuiltInFile(const std::string& path, SceneReader reader);

}  // namespace vantorix
