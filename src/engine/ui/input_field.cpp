/*
 * Keeps one line of UTF-8 text together with a caret and an anchor, both counted in code points
 * and turned into byte offsets only when the string is cut or joined. Text from outside passes
 * through the sanitizer first, since the counting and offset helpers just skip continuation bytes
 * and rely on valid input. Typing and both deletes end in ReplaceSelection, which rewrites the
 * text, collapses the selection, updates the labels and then raises the change event. SetText
 * replaces the whole text by its own path.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>

#include "engine/game_object.hpp"

namespace gb {

namespace utf8 {

namespace {
// Length of the valid sequence starting at s[i], or 0 when it is not valid.
std::size_t SequenceLength(const std::string& s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  std::size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
  else return 0;
  // Must come before the loop, which reads up to n - 1 bytes past i; a sequence cut off by the end
  // of the string counts as invalid.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::string Sanitize(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = SequenceLength(s, i);
    // Skips a single byte, so a good character right after a broken lead byte survives: C3 41
    // loses C3 and keeps "A".
    if (n == 0) { ++i; continue; }
    out.append(s, i, n);
    i += n;
  }
  return out;
}

bool IsValid(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

int Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Counts lead bytes until the wanted one: in "aéb" index 2 gives byte 3, because é takes two
// bytes. An index past the end gives the size.
std::size_t ByteOffset(const std::string& s, int index) {
  if (index <= 0) return 0;
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == index) return i;
      ++n;
    }
  }
  return s.size();
}

}  // namespace utf8

int InputField::length() const { return utf8::Length(text_); }

void InputField::SetText(const std::string& t, bool notify) {
  std::string clean = utf8::Sanitize(t);
  if (characterLimit > 0 && utf8::Length(clean) > characterLimit)
    clean.resize(utf8::ByteOffset(clean, characterLimit));
  bool changed = clean != text_;
  text_ = clean;
  caret_ = anchor_ = length();
  Refresh();
  if (changed && notify) onValueChanged.Invoke(text_);
}

std::string InputField::selectedText() const {
  int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  std::size_t x = utf8::ByteOffset(text_, a), y = utf8::ByteOffset(text_, b);
  return text_.substr(x, y - x);
}

// The new caret is a code point position: replacing 2..5 with "é" leaves it at 3. Listeners run
// last, when text, caret and labels already agree, and not at all if the text came out the same.
void InputField::ReplaceSelection(const std::string& insert) {
  int a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  std::size_t x = utf8::ByteOffset(text_, a), y = utf8::ByteOffset(text_, b);
  std::string before = text_;
  text_ = text_.substr(0, x) + insert + text_.substr(y);
  caret_ = anchor_ = a + utf8::Length(insert);
  Refresh();
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& raw) {
  if (!interactable) return;
  std::string s = utf8::Sanitize(raw);
  // One line only.
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }), s.end());
  if (contentType == ContentType::IntegerNumber) {
    std::string digits;
    bool atStart = std::min(caret_, anchor_) == 0;
    for (char c : s) {
      if (c >= '0' && c <= '9') digits += c;
      else if (c == '-' && atStart && digits.empty() && text_.find('-') == std::string::npos) digits += c;
    }
    s = digits;
  }
  if (characterLimit > 0) {
    // Selected characters are about to go, so they count as free room: limit 10, length 10 and 3
    // selected leave room for 3.
    int room = characterLimit - (length() - std::abs(caret_ - anchor_));
    if (room <= 0) return;
    if (utf8::Length(s) > room) s.resize(utf8::ByteOffset(s, room));
  }
  // Nothing usable was typed, so the selection stays instead of being deleted.
  if (s.empty()) return;
  ReplaceSelection(s);
}

void InputField::Backspace() {
  if (!interactable) return;
  if (hasSelection()) { ReplaceSelection(""); return; }
  if (caret_ == 0) return;
  // Selects the one code point before the caret, so ReplaceSelection removes all its bytes.
  anchor_ = caret_ - 1;
  ReplaceSelection("");
}

void InputField::DeleteForward() {
  if (!interactable) return;
  if (hasSelection()) { ReplaceSelection(""); return; }
  if (caret_ >= length()) return;
  anchor_ = caret_ + 1;
  ReplaceSelection("");
}

void InputField::SetCaret(int position, bool extend) {
  caret_ = std::clamp(position, 0, length());
  if (!extend) anchor_ = caret_;
}

void InputField::MoveCaret(int delta, bool extend) {
  if (!extend && hasSelection()) {
    // An arrow collapses the selection toward its side.
    int edge = delta < 0 ? std::min(caret_, anchor_) : std::max(caret_, anchor_);
    SetCaret(edge, false);
    return;
  }
  SetCaret(caret_ + delta, extend);
}

void InputField::MoveHome(bool extend) { SetCaret(0, extend); }
void InputField::MoveEnd(bool extend) { SetCaret(length(), extend); }

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = length();
}

std::string InputField::Cut() {
  std::string s = selectedText();
  if (!s.empty()) ReplaceSelection("");
  return s;
}

void InputField::BeginEdit() {
  if (editing_ || !IsInteractable()) return;
  editing_ = true;
  focused = true;
  SetCaret(length(), false);
}

void InputField::EndEdit() {
  if (!editing_) return;
  // Cleared before the event, so a listener that ends the edit again returns at the guard above
  // and onEndEdit fires once.
  editing_ = false;
  anchor_ = caret_;
  onEndEdit.Invoke(text_);
}

float InputField::TextOffset(float boxWidth, float textWidth, float caretX, TextAlign align) {
  if (textWidth <= boxWidth) {
    switch (align) {
      case TextAlign::Top: case TextAlign::Center: case TextAlign::Bottom:
        return (boxWidth - textWidth) * 0.5f;
      case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight:
        return boxWidth - textWidth;
      default:
        return 0;
    }
  }
  const float margin = 2;
  // With box 100, text 150 and the caret at 150 the shift is -52, which puts the caret at 98, two
  // units inside the right edge. A caret at 60 gives a negative value, clamped to no shift.
  return -std::clamp(caretX - boxWidth + margin, 0.0f, textWidth - boxWidth + margin);
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder && placeholder->gameObject()) placeholder->gameObject()->SetActive(text_.empty());
}

}  // namespace gb
