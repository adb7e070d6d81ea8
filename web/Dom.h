#pragma once

#include "Events.h"
#include "Layout.h"

#include <emscripten/val.h>

#include <cstdint>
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
// The same, placed at `bounds` in its parent's box: the bounds go to custom properties
// (--left, --top, --width, --height), which the style sheet for a mouse takes and the one
// for fingers leaves.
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
// The element's design width and height, as custom properties (see Place).
void SetDesignSize(val element, int width, int height);
// The element's design font height, as the custom property --font.
void SetDesignFont(val element, int pixelHeight);
std::string Px(int pixels);
// A colour 0xRRGGBB as CSS writes it.
std::string CssColour(std::uint32_t rgb);

// The family of the page's font-face rule: the subset of the Song face made at build time.
inline constexpr std::string_view SongFamily = "TolviSong";

// Module[name]: the window's own dispatcher, or a function the loader offers it.
val ModuleFunction(std::string_view name);

} // namespace web
