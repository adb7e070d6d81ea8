#pragma once

#include "Layout.h"

#include <emscripten/val.h>

#include <string>
#include <string_view>

// Small helpers over the page's DOM for the web window.
namespace web {

using emscripten::val;

val Document();
val Window();
val Utf8(std::string_view text);

// A new element of `tag` appended to `parent`, with a class for the style sheet; or the
// page's first-screen element that stands in its place.
val Append(val parent, std::string_view tag, std::string_view className = {});
// The same, placed at `bounds` in its parent's box (the style sheet positions it absolutely).
val Place(val parent, std::string_view tag, const layout::Bounds& bounds,
          std::string_view className = {});

// The element, given an id: tests and the style sheet find it by its control's name.
val Named(val element, std::string_view id);

// A 2D canvas context drawn in memory: the pictures made at start and the measuring of
// numbers never reach the screen, and a context kept off the GPU starts far sooner.
val MemoryCanvas(int width, int height);

void SetText(val element, std::string_view text);
void SetAttribute(val element, std::string_view name, std::string_view value);
void SetStyle(val element, std::string_view property, std::string_view value);
std::string Px(int pixels);

// Calls Module[handler] with the event whenever `event` fires on `target`.
void On(val target, std::string_view event, std::string_view handler);

// A menu's caption without its accelerator marker.
std::string MenuText(std::string_view caption);

} // namespace web
