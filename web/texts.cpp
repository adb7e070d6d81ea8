// Prints every text the page draws in the Song face, for the font subset the site carries,
// the window's caption for the page's title before the program has started, and, one
// "@NAME@=value" a line, what the page's loader says and measures before the program runs.
#include "Dom.h"
#include "Menu.h"
#include "Question.h"
#include "Range.h"
#include "Untfun.h"

#include <iostream>
#include <string>

namespace {

std::string ShownTexts()
{
    std::string texts = "0123456789?";
    for (std::string_view text :
         {layout::Caption, layout::Label1Text, layout::Label2Text, layout::rg3Caption,
          layout::btn2Caption, desktop::NoticeButtonText})
        texts += text;
    for (std::string_view text : layout::OperationCaptions)
        texts += text;
    for (std::string_view text : layout::DesignEquation)
        texts += text;
    for (int tag = 0; tag < 4; ++tag)
        texts += practice::SignForTag(tag).value_or("");
    texts += practice::MenuCaption(layout::N1Caption) + practice::MenuCaption(layout::N3Caption);
    for (const desktop::Notice& notice : {desktop::NoticeFor(desktop::LauncherResult::Created),
                                          desktop::NoticeFor(desktop::LauncherResult::Exists)})
        texts += notice.caption + notice.text;
    using desktop::Browser;
    for (Browser browser : {Browser::Other, Browser::SafariIos, Browser::SafariMac,
                            Browser::FirefoxDesktop, Browser::FirefoxAndroid})
        texts += desktop::HowToAddNotice(browser).text;
    for (std::string_view text : {practice::RangeDown.caption, practice::RangeUp.caption,
                                  desktop::AlwaysOnTopNote, desktop::AlwaysOnTopBack})
        texts += text;
    return texts;
}

} // namespace

int main()
{
    std::cout << layout::Caption << '\n' << ShownTexts() << '\n';
    std::cout << "@FILE_MISSING@=" << layout::FileMissingText << '\n'
              << "@PROGRAM_FAULT@=" << layout::ProgramFaultText << '\n'
              << "@NO_WEBASSEMBLY@=" << layout::NoWebAssemblyText << '\n'
              << "@NO_SCRIPT@=" << layout::NoScriptText << '\n'
              << "@NUMBER_FONT@=" << web::Px(layout::EquationFontHeight) << ' ' << web::SongFamily
              << '\n';
    return 0;
}
