// Help documents opened by the dialogs' "Help" buttons, and the tip-of-the-day file.
#include "Generators.h"

#include <sstream>

namespace catalogue {

namespace {

// A section renders as a bold coloured heading, an optional paragraph, then one bullet line per
// item with the control in bold. Either text or items may be empty, as in the Looks section of
// ModelDialog, which has no text, and the StaticHelp and Keyframes sections that have no items.
struct HelpSection {
  std::string heading;
  std::string text;  // paragraph before the list, may be empty
  std::vector<std::pair<std::string, std::string>> items;  // control, what it does
};

// file is the name written and must be one of the Rtf paths in catalogueFiles; title shows twice,
// in the document info and as the first visible line.
struct HelpDocument {
  std::string file;
  std::string title;
  // Rendered as the first body paragraph, as an empty paragraph when the string is empty.
  std::string intro;
  // Rendered in vector order after the intro.
  std::vector<HelpSection> sections;
};

// Backslash and the two braces are the characters RTF reads as control syntax, so each gets a
// backslash in front: a{b}\c becomes a\{b\}\\c. Every other byte, non-ASCII included, is copied
// unchanged, one char at a time. Only document text goes through here; the control words renderRtf
// writes itself must not.
std::string rtfEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

// Builds the whole file in one stream: header, title, intro, each section, a footer and the brace
// closing the group opened by {\rtf1. The colour table's first entry is empty, so \cf1 is black,
// \cf2 the blue of the title and headings and \cf3 the grey of the footer. Font sizes are in
// half-points (\fs36 is 18 pt, \fs22 is 11 pt); \sa and \sb spacing is in twips, 20 to a point.
std::string renderRtf(const HelpDocument& doc) {
  std::ostringstream r;
  // \deff0 makes f0, Arial, the default font; \ansi declares the character set in which the bytes
  // copied by rtfEscape are read.
  r << "{\\rtf1\\ansi\\deff0\n"
    << "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\n"
    << "{\\colortbl;\\red0\\green0\\blue0;\\red20\\green60\\blue140;\\red90\\green90\\blue90;}\n"
    << "{\\info{\\title " << rtfEscape(doc.title) << "}{\\author Vantorix}}\n"
    << "\\viewkind4\\uc1\\pard\\sa200\\f0\\fs36\\cf2\\b " << rtfEscape(doc.title)
    << "\\b0\\cf1\\par\n"
    << "\\pard\\sa160\\fs22 " << rtfEscape(doc.intro) << "\\par\n";
  // Each paragraph opens with \pard, which resets indents and spacing so that a bullet's indent
  // never reaches the next heading. \pard leaves character formatting alone, so bold, colour and
  // size are switched back explicitly with \b0, \cf1 and \fs22.
  for (const HelpSection& s : doc.sections) {
    // Headings are 14 pt bold in \cf2 with 240 twips above, then the text returns to 11 pt black.
    r << "\\pard\\sb240\\sa120\\fs28\\cf2\\b " << rtfEscape(s.heading) << "\\b0\\cf1\\fs22\\par\n";
    // An empty text writes no paragraph, so no blank gap with its 160 twips of space after it.
    if (!s.text.empty()) r << "\\pard\\sa160 " << rtfEscape(s.text) << "\\par\n";
    // A hanging bullet: left indent 720 twips, first line pulled back 360. The item {"Scale",
    // "stretches the model along each axis"} becomes \pard\fi-360\li720\sa80\bullet\tab\b Scale\b0
    // : stretches the model along each axis\par.
    for (const auto& item : s.items)
      r << "\\pard\\fi-360\\li720\\sa80\\bullet\\tab\\b " << rtfEscape(item.first)
        << "\\b0 : " << rtfEscape(item.second) << "\\par\n";
  }
  // The footer is 9 pt grey italic; \i0 and \cf1 undo that, and the final brace closes the
  // document group.
  r << "\\pard\\sb360\\fs18\\cf3\\i Vantorix 2.14 help.\\i0\\cf1\\par\n}\n";
  return r.str();
}

// Six documents, one for each Rtf path of catalogueFiles; a document added here needs its path
// there, and the reverse. Adjacent string literals are joined by the compiler, so the breaks
// inside sentences never reach the file, and each text ends up as a single line and a single
// paragraph. The order here is the order writeDocuments writes them in.
std::vector<HelpDocument> helpDocuments() {
  return {
      {"ModelDialog.rtf",
       "Model Pages",
       "Each of the eight model slots has its own page in the Control Deck. A page chooses the "
       "model that the slot "
       "shows, dresses it with textures and render modes, and places, turns and scales it in the "
       "scene. Model 1 "
       "has the fullest page; the pages of Models 2 to 8 offer the same core controls.",
       {{"Choosing a model",
         "Pick one of the built-in craft in the model list, or press Load Model to open any 3DS "
         "file. Loading a "
         "file fills the material list with the file's materials.",
         {{"Select a Model",
           "the built-in catalogue: star ships, a Spitfire, a car, fighters, stations and more"},
          {"Load Model", "opens a 3DS file from disk; its own material textures are used"},
          {"Load Texture", "wraps a picture of your choice around the model as its skin"},
          {"Load Texture Material",
           "replaces the texture of the object selected in the material list"}}},
        {"Placing the model",
         "The three sliders (and the number boxes beside them) work on whatever the radio buttons "
         "select.",
         {{"Rotate X,Y,Z", "turns the model about its three axes, in degrees"},
          {"Pan and Zoom X,Y,Z", "moves the model; Z brings it nearer or sends it away"},
          {"Scale", "stretches the model along each axis"},
          {"Fade Model",
           "makes the model see-through; below about two thirds the material colours switch off"},
          {"Flip Model Right / Flip Model Up",
           "turn the model a quarter turn at a time when a file was built lying "
           "on its side"}}},
        {"Looks",
         "",
         {{"Internal Colors On / Off",
           "uses the colours stored in the model file, or keeps the skin's own colours "
           "with crisp texture filtering"},
          {"Reflect", "the skin is mirrored on the surface like chrome"},
          {"Glass On / Off",
           "draws the model additively so it glows and lets the background through"},
          {"Shiny On/Off and Load Shiny",
           "adds a reflective highlight pass with a picture of your choice"},
          {"Lights On/Off and Load Lights",
           "adds lit windows and engine glow from a second picture"},
          {"Disable Lighting", "shows the model at full brightness whatever the lights do"}}},
        {"Working with objects",
         "Models are made of named objects. On the Model 1 and Model 2 pages you can take them "
         "apart.",
         {{"Remove Object Up / Down",
           "hides one more object from the end or from the start of the object list"},
          {"Replace Object Up / Down", "brings a hidden object back"},
          {"Spindle Model Rotate / Spindle Pan",
           "turns or moves every object a little more than the one before, "
           "which fans a model out"}}},
        {"Flying",
         "",
         {{"Fly Model",
           "the model rides in front of the camera; steer with the mouse and the W, A, S, D keys "
           "and "
           "press the space bar to end the recording"},
          {"Play Model / Stop Model", "replay the recorded flight in a loop, or stop it"},
          {"Camera", "starts a manual camera recording from this page"}}}}},
      {"StaticHelp.rtf",
       "Static Models",
       "A static model set shows one model many times, as a cube of N x N x N copies. It is the "
       "quick way to fill "
       "space with asteroids, trees, blocks or towers. There are two sets, each with its own "
       "settings.",
       {{"Choosing what to show",
         "",
         {{"Select a Model",
           "blocks, trees, fighters, asteroids, a canyon, tubes, a castle or a skyscraper"},
          {"Load Models", "opens any 3DS file for the set"},
          {"Load Texture", "gives the set a skin picture"}}},
        {"Laying out the copies",
         "",
         {{"Number of Models", "how many copies along each axis: 3 gives 27 models"},
          {"Spacing", "the distance between neighbouring copies"},
          {"Rotate X Y Z", "turns the whole set"},
          {"Pan and Zoom X Y Z", "moves the whole set"},
          {"Scale", "makes every copy larger or smaller"}}},
        {"Looks",
         "Static sets share the render modes of the model pages: Reflect, Glass, Shiny, Internal "
         "Colors and "
         "Texture Co-ordinats. Use Hide Selection in the menu to hide a set without losing its "
         "settings.",
         {}}}},
      {"ParticleDialog.rtf",
       "Particles",
       "The scene holds three particle systems for sprays, exhaust trails, sparks and snow. Each "
       "system either "
       "draws textured sprites or, in Simple mode, plain points. A system can stand anywhere in "
       "space or ride "
       "with one of the eight models.",
       {{"Switching systems",
         "",
         {{"Turn Particles On / Off", "starts or stops the selected system"},
          {"Control Particles 1, 2, 3", "chooses which system the sliders edit"},
          {"Simple On / Off", "points instead of textured sprites: lighter and sharper"}}},
        {"Shaping the spray",
         "",
         {{"Number of Particles", "how many particles are alive at once"},
          {"Particles Position (XYZ)", "where the emitter stands"},
          {"Particles Direction 1 and 2 (XYZ)", "the range of directions new particles fly in"},
          {"Particles Size (X)", "the size of every sprite"},
          {"Clamp to Model 1 ... Model 8", "the emitter follows that model, for engine exhaust"}}},
        {"Texture and fog",
         "",
         {{"Load Texture", "any TGA picture as the sprite; black parts stay invisible"},
          {"Activate Fog / De-Activate Fog", "lets the scene fog soften distant particles"},
          {"Reset", "puts the selected system back to its starting values"}}}}},
      {"LightDialog.rtf",
       "Lighting Settings",
       "The Settings page controls how the models are lit: the light that follows each model, a "
       "spot light that "
       "can be aimed at one model, a separate light for the Earth, and the speed of the keyboard "
       "navigation.",
       {{"Lights",
         "",
         {{"Model Light Selector", "chooses the model whose light the sliders move"},
          {"Single Model Light", "gives the selected model a light of its own"},
          {"Environment Light", "moves the light that falls on every model and planet"},
          {"Seperate Easrth Light", "lights the Earth from its own direction"},
          {"Spot Light Selector", "chooses the model the spot light is aimed at"},
          {"Spot Light Top / Bottom", "puts the spot light above or below the model"},
          {"Lights On/Off", "switches the extra lights"},
          {"Disable Lighting", "draws the chosen model without any lighting"}}},
        {"Fog and movement",
         "",
         {{"Close Fog", "a thick fog around Model 1 only, for cloud and smoke effects"},
          {"Movement Speed", "how fast the W and S keys move the camera"},
          {"Yaw Speed", "how fast the Z and X keys turn the camera"}}}}},
      {"Keyframe1.rtf",
       "Keyframes",
       "The keyframe timeline animates the whole scene. Pose the scene with the Control Deck, move "
       "the frame "
       "slider, and add a key: every animated setting is remembered at that frame. Between two "
       "keys each setting "
       "moves in equal steps, one step per frame.",
       {{"Building an animation",
         "",
         {{"Frame slider", "chooses the frame a new key goes to"},
          {"+ Add Key", "stores the current scene at the chosen frame"},
          {"Number of Frames In Timeline:", "the length of the animation"},
          {"Clear All", "removes every key"}}},
        {"Playing",
         "",
         {{"Play >", "plays the animation one frame per drawn picture"},
          {"Stop", "stops playback where it is"},
          {"Play Next Sequence", "moves on to the next built-in sequence"},
          {"On / Off Keyframe", "chooses whether the settings of a group are animated"}}},
        {"Tips",
         "Add a first key at frame 0 before changing anything, so the animation starts from the "
         "scene you see. "
         "Save the result with File, Save Sequences, and turn it into a video with Create Video "
         "Clip.",
         {}}}},
      {"CameraSequence.rtf",
       "Camera Control",
       "A camera recording is the backbone of a sequence: while you steer, every camera position "
       "is recorded, and "
       "the recording then loops. Flown models, their shots and key fire bursts restart with it "
       "each time.",
       {{"Recording",
         "",
         {{"Record Camera movements",
           "starts recording; steer with the mouse and the W, A, S, D, Z and X keys"},
          {"Space bar", "ends the recording; the banner at the bottom of the screen reminds you"},
          {"Instant Manual camera record", "starts recording at once, without the dialog"},
          {"Play Sequece / Stop Sequence", "replays or stops the recorded path"}}},
        {"Adjusting the camera",
         "The five sliders turn and shift the camera on top of the recorded path. They are "
         "keyframe settings too, "
         "so a timeline can sweep them.",
         {{"Move Camera left/right", "turns the camera to either side"},
          {"Move Camera Up/Down", "tilts the camera"},
          {"Move Camera on X, Y, Z Axis", "shifts the camera"},
          {"Increase Speed x 5", "makes the slider moves five times larger"},
          {"Key Fire", "records explosions fired with the fire key, replayed with the path"},
          {"Play Models", "replays the flown models together with the camera"}}}}},
  };
}

// Written verbatim as tips.txt. The raw string needs no escaping for the double quotes inside
// tips. The file opens directly with the two ';' header lines, and because the closing ) stands on
// its own line, it ends with a newline after the last tip. Each tip must stay on one line of this
// literal, since a line break here becomes one in the file. The static-set tip follows the N x N x
// N layout that StaticHelp describes: 5 per side gives 125, just as 3 gives 27.
const char* kTips = R"(; Vantorix tips of the day.
; One tip per line. Lines that start with a blank, a tab or ";" are skipped.

Press the Control Deck button on the toolbar to open the pages that edit every model, planet and effect.
Hold the left mouse button in the view and move the mouse to look around; W and S move forwards and backwards.
A and D strafe left and right, Z and X turn, Q stops all movement and C stops the turn.
Press F to fire bullets from the models when bullets are switched on.
Use "Fly Model" on a model page to steer a model yourself; press the space bar to end the recording.
Fly several models one after the other: the ones flown before replay together, so you can build a squadron.
The keyframe timeline records the whole scene at each key; between keys every setting moves smoothly.
Add a key at frame 0 first, then pose the scene and add keys further along the timeline.
File, Save Sequences stores your scene with its keys and recordings; Open Sequences brings it back.
Create Video Clip, Generate Avi turns the timeline or the camera path into a video file.
File, Save Screenshot writes the current picture as a bitmap; Ctrl+C copies it to the clipboard.
The Background page chooses one of seven sky boxes, from deep star fields to desert, sunset and snow.
You can replace any face of the sky box with a picture of your own from the Background page.
Six planets can be shown at once: Earth with clouds and glow, the Moon, Mars, Jupiter, Saturn with rings and Venus.
Tick "Set Planet detail " to show the detailed Earth with its moving cloud layer.
The terrain list offers mountains, fields, a planet edge, snow, desert and a sunset landscape.
Load your own 256 x 256 RAW height map to build any landscape you like.
Static model sets fill space with a cube of copies: try 5 asteroids per side for a field of 125 rocks.
Glass mode draws a model additively, which makes lasers, torpedoes and shields glow.
Shiny adds a reflective highlight on top of a model; Load Shiny lets you choose the reflection picture.
Lights adds lit windows to a star ship; Load Lights chooses the window picture.
Black parts of a picture become transparent, which is how sprites and explosions blend into space.
Fade Model below 68 turns off the material colours and lets the model dissolve into the scene.
Remove Object Up and Down on the Model 1 and Model 2 pages take a model apart one object at a time.
The three particle systems can follow a model: clamp one to Model 1 for an engine trail.
Motion blur and radial blur give fast fly-bys a sense of speed.
The Hide Selection menu hides a model, a static set, the terrain or all planets without losing their settings.
The Camera Control dialog turns and shifts the camera on top of a recorded path, and its sliders can be keyframed.
The Settings page moves the lights, aims the spot light at a model and sets the navigation speed.
Choose a built-in sequence on the Background page to see what the program can do.
)";

// Rebuilds the document list on every call and passes each rendered text to out.text under its own
// file name, then the tips text unchanged.
void writeDocuments(Output& out) {
  for (const HelpDocument& doc : helpDocuments()) out.text(doc.file, renderRtf(doc));
  // This name matches the single Tips entry of catalogueFiles.
  out.text("tips.txt", kTips);
}

}  // namespace

// Appends one job named documents, whose function writes all seven files, the six RTF documents
// and tips.txt; jobs already in the vector are kept.
void addDocumentJobs(std::vector<Job>& jobs) {
  jobs.push_back({"documents", 1, writeDocuments});
}

}  // namespace catalogue
