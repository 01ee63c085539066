// The scene under construction: its objects in tree order (a parent before its children) and
// its templates, and one member per part of the scene. The parts live in the files named
// below, one screen or panel each; Scene.cpp calls them in the order the scene lists them.
#pragma once

#include <initializer_list>
#include <string>

#include "assets/generator/Content.h"
#include "assets/generator/Layout.h"
#include "assets/generator/Node.h"

namespace scenegen {

class SceneBuilder {
 public:
  explicit SceneBuilder(const content::Quiz& quiz) : quiz_(quiz) {}

  json build();

 private:
  void put(const Node& n) { objects_.push_back(n.document()); }
  void addTemplate(const Node& n) { templates_.push_back(n.document()); }

  // A button with a rounded face and its caption.
  static Node button(const std::string& name, const std::string& parent,
                     std::initializer_list<float> rect, const std::string& caption, json calls,
                     Color c = kButton, bool back = false);
  // A panel's veil over the whole canvas, which swallows taps and fades, and the box on it,
  // which comes in with a short scale.
  static Node veil(const std::string& name, const std::string& parent);
  static Node box(const std::string& name, const std::string& parent,
                  std::initializer_list<float> rect);
  // A modal panel: a veil over the whole canvas that swallows taps, a box, a message and one
  // or two buttons.
  void modal(const std::string& name, const std::string& title, const std::string& message,
             json accept, const std::string& acceptCaption, bool withCancel, Color acceptColour);

  // Scene.cpp: the objects that carry the game's controllers, the canvas and its top bar, the
  // modal panels and the sound templates.
  void managers();
  void canvas();
  void topBar();
  void soundTemplates();
  // Menus.cpp: the main menu, the band selector and the store links. Each locked band has its
  // own sentence on the not-enough-stars panel, named by this.
  static std::string lackingStarsMessage(int band);
  void menu();
  void selector();
  void moreGames();
  // The save: what it holds, where it lives or how it moves, and erasing it; and the page's
  // question before an import replaces it.
  void savePanel();
  void importPanel();
  // BandScreens.cpp: a band's screen of 25 tiles and each question's own screen.
  void bandScreen(int band);
  void question(const std::string& screen, int n);
  void answerCovers(const std::string& detail, int n);
  void hintPanel(const std::string& detail, int n);
  // Panels.cpp: the minigame, the achievements and the panel of the completed game.
  void minigame();
  void creatureStages();
  void achievementsPanel();
  void completionPanel();

  const content::Quiz& quiz_;
  json objects_ = json::array();
  json templates_ = json::array();
};

}  // namespace scenegen
