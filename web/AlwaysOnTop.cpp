// "永在最前" (N1): the practice moved into a Document Picture-in-Picture window, which stays
// above the other windows, and back when that closes; the tab it left says where it went.
#include "Untmath.h"

#include "Dom.h"

using namespace web;

void TFrmmath::CreateAwayNote()
{
    // The note is a child of host_, not of form_, so it stays in the tab when the form moves out.
    away_ = Append(host_, "div", "away");
    away_.set("hidden", true);
    SetText(Append(away_, "p"), desktop::AlwaysOnTopNote);
    val back = Named(Append(away_, "button", "back"), "back");
    SetAttribute(back, "type", "button");
    SetText(back, desktop::AlwaysOnTopBack);
    On(back, "click", Event::BackFromAlwaysOnTop);
}

void TFrmmath::N1Click()
{
    HideMenu();
    // The item is a toggle: with the window open it only asks for closing. The state is reset in
    // AlwaysOnTopClosed, once pagehide arrives.
    if (!alwaysOnTop_.isUndefined()) {
        alwaysOnTop_.call<void>("close");
        return;
    }
    val options = val::object();
    options.set("width", layout::ClientWidth);
    options.set("height", layout::ClientHeight);
    val::global("documentPictureInPicture")
        .call<val>("requestWindow", options)
        .call<void>("then", Listener(Event::AlwaysOnTopOpened));
}

void TFrmmath::AlwaysOnTopOpened(val window)
{
    alwaysOnTop_ = window;
    // The new window's document starts without styles, so the page's style sheets are linked there
    // again. Reading href as a property gives the resolved address, which does not depend on the
    // new document's base.
    val links = Document().call<val>("querySelectorAll", Utf8("link[rel=stylesheet]"));
    for (int i = 0; i < links["length"].as<int>(); ++i) {
        val link = Append(window["document"]["head"], "link");
        SetAttribute(link, "rel", "stylesheet");
        link.set("href", links[i]["href"]);
    }
    // Appending a node that already has a parent moves it, with its listeners and field contents,
    // so the practice goes on where it was.
    window["document"]["body"].call<void>("appendChild", form_);
    away_.set("hidden", false);
    window_ = window;
    ListenTo(window);
    On(window, "pagehide", Event::AlwaysOnTopClosed);
    SetAttribute(N1, "aria-checked", "true");
    FitTo(window_);
}

void TFrmmath::AlwaysOnTopClosed()
{
    host_.call<void>("appendChild", form_);
    away_.set("hidden", true);
    alwaysOnTop_ = val::undefined();
    window_ = Window();
    SetAttribute(N1, "aria-checked", "false");
    FitTo(window_);
}

void TFrmmath::BackFromAlwaysOnTop()
{
    // Closing is all that is needed: pagehide then brings the form back through AlwaysOnTopClosed.
    if (!alwaysOnTop_.isUndefined())
        alwaysOnTop_.call<void>("close");
}
