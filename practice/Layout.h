#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The window's design: bounds relative to the parent's client area at 96 dpi, texts in
// UTF-8, and what a user sees before the first question. The three windows lay out from here.
namespace layout {

struct Bounds
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int ClientWidth = 546;
inline constexpr int ClientHeight = 362;
inline constexpr std::string_view Caption = "少儿数学软件-Mavrin软件工作室";

// The faces: every text but the range box's is in the Song face (GB2312).
inline constexpr std::string_view SongFace = "宋体";
inline constexpr std::string_view RangeFace = "MS Sans Serif";

// Font heights in pixels, in SongFace but the range box's.
inline constexpr int WindowFontHeight = 15;
inline constexpr int EquationFontHeight = 67;
inline constexpr int ChoiceFontHeight = 16;
inline constexpr int ButtonFontHeight = 14;
inline constexpr int RangeFontHeight = 15; // RangeFace

// Top bar
inline constexpr Bounds pnl1{0, 0, 546, 41};
inline constexpr Bounds GroupBox1{1, 1, 544, 39};
inline constexpr Bounds Label1{14, 15, 68, 15};
inline constexpr Bounds Label2{180, 15, 68, 15};
inline constexpr Bounds Bevel1{171, 9, 9, 27};
inline constexpr Bounds RadioButton1{255, 14, 65, 17};
inline constexpr Bounds RadioButton2{322, 14, 57, 17};
inline constexpr Bounds RadioButton3{388, 14, 73, 17};
inline constexpr Bounds RadioButton4{463, 14, 73, 17};
inline constexpr Bounds SpinEdit1{89, 10, 57, 26};
inline constexpr std::string_view Label1Text = "运算范围:";
inline constexpr std::string_view Label2Text = "运算方式:";
// Captions of the operation buttons, by tag.
inline constexpr std::array<std::string_view, 4> OperationCaptions{"加(+)", "减(-)", "乘(×)",
                                                                   "除(÷)"};

// Question area
inline constexpr Bounds pnl2{0, 41, 441, 321};
inline constexpr Bounds img1{1, 1, 439, 319};
inline constexpr Bounds lbl1{32, 96, 73, 67};
inline constexpr Bounds lbl2{104, 96, 57, 65};
inline constexpr Bounds pb1{1, 1, 405, 65};
inline constexpr Bounds lbl3{160, 96, 73, 67};
inline constexpr Bounds lbl4{240, 96, 41, 67};
inline constexpr Bounds lbl5{280, 96, 68, 67};
inline constexpr Bounds pb2{9, 251, 405, 65};
inline constexpr Bounds Image1{344, 160, 89, 81};
// The equation's colours, 0xRRGGBB: the numbers black, the operation's sign red, "=" blue.
inline constexpr std::uint32_t NumberColour = 0x000000;
inline constexpr std::uint32_t SignColour = 0xff0000;
inline constexpr std::uint32_t EqualsColour = 0x0000ff;
// The equation before the first question: lbl1, lbl2, lbl3, lbl4, lbl5.
inline constexpr std::array<std::string_view, 5> DesignEquation{"5", "+", "6", "=", "11"};

// Answer panel
inline constexpr Bounds pnl3{441, 41, 105, 321};
inline constexpr Bounds rg3{1, 1, 103, 270};
inline constexpr Bounds pnl4{1, 271, 103, 49};
inline constexpr Bounds btn2{10, 3, 85, 41};
inline constexpr std::string_view rg3Caption = "得数";
inline constexpr std::array<std::string_view, 6> DesignChoices{"1", "2", "3", "4", "5", "6"};
inline constexpr std::string_view btn2Caption = "出题";

// The caption of the program's messages.
inline constexpr std::string_view NoticeCaption = "提示";

// The message that stops the program at start when its own pictures cannot be read.
inline constexpr std::string_view PicturesMissingCaption = NoticeCaption;
inline constexpr std::string_view PicturesMissingText =
    "程序自带的图片无法读取，程序不能运行。请重新安装本软件。";

// What the page says when the program cannot start, written into it when the site is built:
// a file that did not load ("{}" stands for its name), a fault while it starts, a browser
// without WebAssembly, and one without JavaScript.
inline constexpr std::string_view FileMissingText =
    "本程序的文件“{}”没有载入。请检查网络连接，然后重新加载本页。";
inline constexpr std::string_view ProgramFaultText =
    "本程序出了错，不能继续运行。请重新加载本页；如果还是这样，请告诉本程序的作者。";
inline constexpr std::string_view NoWebAssemblyText =
    "这个浏览器不能运行本程序，因为它不支持 WebAssembly。请换用新版的 Chrome、Edge、Firefox 或 "
    "Safari。";
inline constexpr std::string_view NoScriptText =
    "本程序需要 JavaScript：请在浏览器的设置中打开 JavaScript，然后重新加载本页。";

// Pop-up menu
inline constexpr std::string_view N1Caption = "永在最前&";
inline constexpr std::string_view N3Caption = "桌面快捷&";

} // namespace layout
