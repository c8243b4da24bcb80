// The built-in model catalogue of the eight model pages: what each item of a page's model
// combo loads into its slot, and the switches it sets first.
//
// Item 0 of every combo is "Select a Model" and loads nothing; items 1.. are the rows below.
// Names are relative to the program folder. No GL and no files here: the request pass loads.
#pragma once

#include <string>
#include <vector>

namespace vantorix {

struct ModelSlot;
struct SceneState;

// What an item does to one switch: leave it, or set it on or off.
enum class Switch { Keep, On, Off };
// internalColoursOff: "colours off" stores 2, "colours on" 0.
enum class Colours { Keep, On, Off };
// The flips: "flip up 2" (family 2, up state 2), "flip family up, state 0", "no flip" (both 0).
enum class Flip { Keep, UpTwo, UpZero, None };

struct CataloguePreset {
  Colours colours;
  Flip flip;
  Switch glass;
  Switch shiny;
  Switch chosen;   // builtInModelChosen, shared by all slots
  bool rotateY90;  // rotation Y becomes 90
};

struct CatalogueItem {
  int page;  // 1..8, the model page (= the slot) that offers the item
  int item;  // 1.. position in that page's combo
  const char* text;
  const char* modelFile;
  const char* textureFile;
  CataloguePreset preset;
};

// The combo texts of page `page` (1..8), "Select a Model" first.
std::vector<std::string> catalogueComboItems(int page);

// Row `item` of page `page`, or null for item 0 or any item the page does not offer.
const CatalogueItem* findCatalogueItem(int page, int item);

// The item's switches, applied to slot `slot` (0..7) before its model loads.
void applyCataloguePreset(SceneState& scene, int slot, const CataloguePreset& preset);

// Every row, page by page (for the tests that load them all).
const std::vector<CatalogueItem>& catalogueItems();

}  // namespace vantorix
