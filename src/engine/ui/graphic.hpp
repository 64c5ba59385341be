#pragma once
// Widgets that draw: images (and panels, which are images used as
// backgrounds) and text labels.

#include <string>

#include "engine/assets.hpp"
#include "engine/component.hpp"

namespace gb {

class Graphic : public Component {
 public:
  Color color;
  // Takes the pointer (blocks what lies below it, board included).
  bool raycastTarget = true;

 protected:
  Graphic() { updates_ = false; }

 public:
  bool operator==(const Graphic&) const = default;
};

class Image : public ComponentBase<Image, Graphic> {
 public:
  Image() = default;
  explicit Image(SpriteId s, Color c = Color::White()) {
    sprite = s;
    color = c;
  }
  SpriteId sprite = 0;  // 0 draws a plain rectangle in `color`
  bool preserveAspect = false;
  // Stretch the sprite's nine-slice borders instead of scaling the whole picture.
  bool sliced = false;
  bool operator==(const Image&) const = default;
};

class Panel : public ComponentBase<Panel, Image> {};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public ComponentBase<Label, Graphic> {
 public:
  Label() { raycastTarget = false; }
  explicit Label(std::string t, float size = 24) : text(std::move(t)), fontSize(size) { raycastTarget = false; }
  std::string text;  // UTF-8
  float fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;
  bool bold = false;
  // Shrink the font until the text fits the rectangle.
  bool bestFit = false;
  // Drawn without the spaces at either end (the text itself keeps them).
  bool trimSpaces = false;
  // Nothing of the text is drawn outside the label's rectangle (a text too
  // long even at the smallest size is cut there).
  bool clipToRect = false;
  float minFontSize = 10;
  bool operator==(const Label&) const = default;
};

}  // namespace gb
