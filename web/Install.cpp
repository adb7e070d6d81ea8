// "桌面快捷" (N3) as a browser offers it: the install prompt where the browser has one, the
// way to add the page where it has not, and the notice box that tells either.
#include "Untmath.h"

#include "Dom.h"

using namespace web;

void TFrmmath::CreateNoticeBox()
{
    notice_ = Named(Append(form_, "dialog", "notice"), "notice");
    SetAttribute(notice_, "aria-labelledby", "noticeCaption");
    SetAttribute(notice_, "aria-describedby", "noticeText");
    noticeCaption_ = Named(Append(notice_, "div", "title"), "noticeCaption");
    noticeText_ = Named(Append(notice_, "p", "text"), "noticeText");
    val ok = Append(notice_, "button", "ok");
    SetText(ok, desktop::NoticeButtonText);
    On(ok, "click", Event::CloseNotice);
}

void TFrmmath::N3Click()
{
    HideMenu();
    const bool standalone =
        window_.call<val>("matchMedia", Utf8("(display-mode: standalone)"))["matches"].as<bool>();
    if (installed_ || standalone) {
        ShowNotice(desktop::NoticeFor(desktop::LauncherResult::Exists));
    } else if (!installPrompt_.isUndefined()) {
        val prompt = installPrompt_;
        installPrompt_ = val::undefined();
        prompt.call<void>("prompt");
        prompt["userChoice"].call<void>("then", Listener(Event::InstallChoice));
    } else {
        val navigator = window_["navigator"];
        ShowNotice(desktop::HowToAddNotice(desktop::BrowserFromUserAgent(
            navigator["userAgent"].as<std::string>(), navigator["maxTouchPoints"].as<int>())));
    }
}

void TFrmmath::InstallPromptReady(val event)
{
    event.call<void>("preventDefault"); // asked for from the menu only
    installPrompt_ = event;
}

void TFrmmath::InstallChoice(val choice)
{
    if (choice["outcome"].as<std::string>() != "accepted")
        return;
    installed_ = true;
    ShowNotice(desktop::NoticeFor(desktop::LauncherResult::Created));
}

void TFrmmath::ShowNotice(const desktop::Notice& notice)
{
    SetText(noticeCaption_, notice.caption);
    SetText(noticeText_, notice.text);
    SetAttribute(notice_, "data-icon",
                 notice.icon == desktop::NoticeIcon::Warning ? "warning" : "information");
    // The page behind a modal notice is out of screen readers' reach, and the live region's
    // last sentence would be read again as new once the notice closes.
    SetText(spoken_, "");
    if (!notice_["open"].as<bool>())
        notice_.call<void>("showModal");
}

void TFrmmath::CloseNotice()
{
    notice_.call<void>("close");
}
