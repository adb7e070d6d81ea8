/*
 * Builds and changes page elements through emscripten's val, and ties their events to the module's
 * dispatcher. Append underlies the building: it first takes over an element marked data-first in
 * the page and creates one only when the parent has none left, and Place adds design bounds to the
 * result. Callers must therefore append in the order in which the page's elements stand.
 */
#include "Dom.h"

#include <cstdio>

namespace web {

val Document()
{
    return val::global("document");
}

val Window()
{
    return val::global("window");
}

val Utf8(std::string_view text)
{
    return val(std::string(text));
}

namespace {

// The page's first screen is this window built at build time: its elements are taken over in
// the order they were built, so nothing is painted twice and nothing moves.
val Claimed(val parent)
{
    // Only direct children match, and the first in document order is returned. Removing the mark
    // makes the next call find the following one: with two marked children, the third Append
    // creates a new element.
    val element = parent.call<val>("querySelector", Utf8(":scope > [data-first]"));
    if (!element.isNull())
        element.call<void>("removeAttribute", Utf8("data-first"));
    return element;
}

} // namespace

val Append(val parent, std::string_view tag, std::string_view className)
{
    val element = Claimed(parent);
    if (element.isNull()) {
        // Created by the parent's own document, which may be that of the always-on-top window
        // instead of the page.
        element = parent["ownerDocument"].call<val>("createElement", Utf8(tag));
        parent.call<void>("appendChild", element);
    }
    // Without a class name, an element taken over from the page keeps the class it has.
    if (!className.empty())
        element.set("className", Utf8(className));
    return element;
}

val Place(val parent, std::string_view tag, const layout::Bounds& bounds,
          std::string_view className)
{
    val element = Append(parent, tag, className);
    // Added after Append, which sets className as a whole and would wipe it out.
    element["classList"].call<void>("add", Utf8("placed"));
    SetStyle(element, "--left", Px(bounds.left));
    SetStyle(element, "--top", Px(bounds.top));
    SetDesignSize(element, bounds.width, bounds.height);
    return element;
}

val Named(val element, std::string_view id)
{
    element.set("id", Utf8(id));
    return element;
}

val MemoryCanvas(int width, int height)
{
    val canvas = Document().call<val>("createElement", Utf8("canvas"));
    canvas.set("width", width);
    canvas.set("height", height);
    val options = val::object();
    options.set("willReadFrequently", true);
    return canvas.call<val>("getContext", Utf8("2d"), options);
}

void SetText(val element, std::string_view text)
{
    element.set("textContent", Utf8(text));
}

void SetAttribute(val element, std::string_view name, std::string_view value)
{
    element.call<void>("setAttribute", Utf8(name), Utf8(value));
}

void SetStyle(val element, std::string_view property, std::string_view value)
{
    // Custom properties such as --left can be set only through setProperty, not as members of the
    // style object.
    element["style"].call<void>("setProperty", Utf8(property), Utf8(value));
}

void SetDesignSize(val element, int width, int height)
{
    SetStyle(element, "--width", Px(width));
    SetStyle(element, "--height", Px(height));
}

void SetDesignFont(val element, int pixelHeight)
{
    SetStyle(element, "--font", Px(pixelHeight));
}

std::string Px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string CssColour(std::uint32_t rgb)
{
    // Room for '#', six digits and the closing null. The mask drops anything above 24 bits, so the
    // text always fits, and zeros pad it: 0x80 becomes #000080.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xffffffu));
    return text;
}

val ModuleFunction(std::string_view name)
{
    // A missing function raises a JavaScript Error with its name here, rather than a vaguer
    // failure at the later call.
    val function = val::module_property(std::string(name).c_str());
    if (function.isUndefined())
        val::global("Error").new_(Utf8("the page has no " + std::string(name))).throw_();
    return function;
}

val Listener(Event event)
{
    // bind fixes the event number as dispatch's first argument; whoever calls the result supplies
    // the second.
    return ModuleFunction("dispatch").call<val>("bind", val::null(), int(event));
}

void On(val target, std::string_view type, Event event)
{
    // Each call binds a new function, so the browser can't recognise a repeat: the same On twice
    // handles the event twice.
    target.call<void>("addEventListener", Utf8(type), Listener(event));
}

} // namespace web
