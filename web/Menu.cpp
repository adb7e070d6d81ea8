// The window's right-click menu (pm1) and what opens it: a right click, a long press on a
// touch screen, or the menu key and Shift+F10 from the keyboard; Escape, the arrow keys and a
// click elsewhere as in a desktop menu.
#include "Untmath.h"

#include "Dom.h"
#include "Menu.h"

#include <algorithm>
#include <vector>

using namespace web;

namespace {

constexpr int LongPressMs = 600;
constexpr int MenuGoneMs = 100;

} // namespace

void TFrmmath::CreatePopupMenu()
{
    pm1 = Named(Append(form_, "div", "menu"), "pm1");
    SetAttribute(pm1, "role", "menu");
    pm1.set("hidden", true);
    N1 = Named(Append(pm1, "button", "item"), "N1");
    SetAttribute(N1, "role", "menuitemcheckbox");
    SetAttribute(N1, "aria-checked", "false");
    SetText(N1, practice::MenuCaption(layout::N1Caption));
    N1.set("disabled", val::global("documentPictureInPicture").isUndefined());
    SetAttribute(Append(pm1, "div", "separator"), "role", "separator");
    N3 = Named(Append(pm1, "button", "item"), "N3");
    SetAttribute(N3, "role", "menuitem");
    SetText(N3, practice::MenuCaption(layout::N3Caption));
    On(N1, "click", Event::N1Click);
    On(N3, "click", Event::N3Click);
    // Firefox follows a menu key whose keydown was taken with a contextmenu event on what
    // then has the focus, the menu: no browser menu opens over it.
    On(pm1, "contextmenu", Event::MenuContextMenu);
}

bool TFrmmath::OpensMenu(val event)
{
    const std::string key = event["key"].as<std::string>();
    return key == "ContextMenu" || (key == "F10" && event["shiftKey"].as<bool>());
}

bool TFrmmath::MenuKeyDown(const std::string& key)
{
    if (key == "Escape") {
        HideMenu();
        return true;
    }
    std::vector<val> items;
    for (val item : {N1, N3})
        if (!item["disabled"].as<bool>())
            items.push_back(item);
    const int count = int(items.size());
    const auto at = std::find_if(items.begin(), items.end(), [&](const val& item) {
        return item.strictlyEquals(window_["document"]["activeElement"]);
    });
    const int now = at == items.end() ? -1 : int(at - items.begin());
    // Up and down go round, as in a desktop menu; -1 is the last item.
    int next = 0;
    if (key == "ArrowDown")
        next = now + 1;
    else if (key == "ArrowUp")
        next = std::max(now, 0) - 1;
    else if (key == "End")
        next = -1;
    else if (key != "Home")
        return false;
    if (count == 0)
        return false;
    items[std::size_t((next % count + count) % count)].call<void>("focus");
    return true;
}

bool TFrmmath::ShowMenuFromFocus()
{
    // Elsewhere the browser's own menu stays, as the desktops' range box keeps its edit menu.
    val focused = window_["document"]["activeElement"];
    if (focused.isNull() || !form_.call<bool>("contains", focused))
        return false;
    const practice::MenuArea area = operations_.call<bool>("contains", focused)
                                        ? practice::MenuArea::Operations
                                    : rg3.call<bool>("contains", focused)
                                        ? practice::MenuArea::Answers
                                        : practice::MenuArea::Elsewhere;
    if (!practice::OpensMenu(area, practice::MenuOpening::Key))
        return false;
    val box = focused.call<val>("getBoundingClientRect");
    ShowMenuAt(box["left"].as<double>(), box["bottom"].as<double>());
    return true;
}

void TFrmmath::OpenMenuByPointer(val part, practice::MenuArea area)
{
    if (!practice::OpensMenu(area, practice::MenuOpening::Pointer))
        return;
    On(part, "contextmenu", Event::PopupMenu);
    On(part, "touchstart", Event::LongPressStarted);
}

void TFrmmath::PopupMenu(val event)
{
    event.call<void>("preventDefault");
    ShowMenuAt(event["clientX"].as<double>(), event["clientY"].as<double>());
}

void TFrmmath::LongPressStarted(val event)
{
    LongPressEnded();
    val fire = Listener(Event::LongPressFired).call<val>("bind", val::null(), event["touches"][0]);
    longPress_ = window_.call<val>("setTimeout", fire, LongPressMs);
}

void TFrmmath::LongPressEnded()
{
    if (longPress_.isUndefined())
        return;
    window_.call<void>("clearTimeout", longPress_);
    longPress_ = val::undefined();
}

void TFrmmath::LongPressFired(val touch)
{
    ShowMenuAt(touch["clientX"].as<double>(), touch["clientY"].as<double>());
}

void TFrmmath::ShowMenuAt(double clientX, double clientY)
{
    longPress_ = val::undefined();
    if (!MenuHasFocus())
        menuOpener_ = window_["document"]["activeElement"];
    val box = form_.call<val>("getBoundingClientRect");
    const double scale = Scale();
    const double x = (clientX - box["left"].as<double>()) / scale;
    const double y = (clientY - box["top"].as<double>()) / scale;
    pm1.set("hidden", false);
    const double width = pm1["offsetWidth"].as<double>();
    const double height = pm1["offsetHeight"].as<double>();
    const double right = form_["offsetWidth"].as<double>() - width;
    const double bottom = form_["offsetHeight"].as<double>() - height;
    SetStyle(pm1, "left", Px(int(std::clamp(x, 0.0, std::max(0.0, right)))));
    SetStyle(pm1, "top", Px(int(std::clamp(y, 0.0, std::max(0.0, bottom)))));
    (N1["disabled"].as<bool>() ? N3 : N1).call<void>("focus");
}

void TFrmmath::HideMenu()
{
    // Focus goes back to where the menu was opened from, as a desktop menu hands it back.
    // The menu goes a moment later: Chromium would tell a screen reader of its focused item
    // going before the focus handed back, and Orca would then not say where the focus is.
    if (MenuHasFocus() && !menuOpener_.isNull() && !menuOpener_.isUndefined()) {
        menuOpener_.call<void>("focus");
        // (Every event has its argument: the timer gives none.)
        val gone = Listener(Event::MenuGone).call<val>("bind", val::null(), val::null());
        window_.call<void>("setTimeout", gone, MenuGoneMs);
    } else {
        pm1.set("hidden", true);
    }
    menuOpener_ = val::undefined();
}

void TFrmmath::MenuGone()
{
    if (menuOpener_.isUndefined()) // not opened again meanwhile
        pm1.set("hidden", true);
}

bool TFrmmath::MenuHasFocus() const
{
    return pm1.call<bool>("contains", window_["document"]["activeElement"]);
}

void TFrmmath::PointerDown(val event)
{
    if (!pm1["hidden"].as<bool>() && !pm1.call<bool>("contains", event["target"]))
        HideMenu();
}
