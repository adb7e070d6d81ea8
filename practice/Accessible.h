#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What screen readers read of the window, in Chinese: each control's role, name and, where
// it helps, a description. Every window takes its names from here, so they read alike.
namespace accessible {

// Roles as assistive technologies know them; each window maps them to its own.
enum class Role
{
    Grouping,
    SpinBox,
    StaticText,
    Graphic,
    PushButton,
};

// The controls a screen reader reads, in reading order: the top bar left to right, the
// question area top to bottom (the equation left to right), then the answer panel.
enum class Part
{
    RangeBox,
    OperationGroup,
    TopStrip,
    LeftOperand,
    Sign,
    RightOperand,
    Equals,
    Shown,
    Feedback,
    BottomStrip,
    AnswerGroup,
    QuestionButton,
};

inline constexpr std::array<Part, 12> ReadingOrder{
    Part::RangeBox, Part::OperationGroup, Part::TopStrip,    Part::LeftOperand,
    Part::Sign,     Part::RightOperand,   Part::Equals,      Part::Shown,
    Part::Feedback, Part::BottomStrip,    Part::AnswerGroup, Part::QuestionButton,
};

struct Description
{
    Part part = Part::RangeBox;
    Role role = Role::StaticText;
    std::string name;
    std::string description; // empty where the name says it all
};

// The range box; its value is the number it shows.
Description RangeBox();
Description OperationGroup();
Description AnswerGroup();
Description QuestionButton();
// A part of the equation (LeftOperand … Shown) showing `text`, read as it stands.
Description EquationPart(Part part, std::string_view text);
// A strip of bulbs: the top one counts the left operand, the bottom one the right.
Description Strip(bool top, std::int32_t count);
// The feedback box: right, wrong, or cleared (std::nullopt).
Description Feedback(std::optional<bool> right);

// "上排灯泡: 7", "下排灯泡: 4".
std::string StripName(bool top, std::int32_t count);
// "对", "错", or empty while the box is clear.
std::string_view FeedbackName(std::optional<bool> right);

// What the window shows, as far as it is read.
struct Screen
{
    std::array<std::string, 5> equation; // left operand, sign, right operand, "=", shown
    std::int32_t topMarks = 0;
    std::int32_t bottomMarks = 0;
    std::optional<bool> feedback;
};

// What the window shows, read from it: `textOf` gives the text each part of the equation
// (LeftOperand … Shown) shows now, the strips and the feedback box what they show.
Screen ReadScreen(const std::function<std::string(Part)>& textOf, std::int32_t topMarks,
                  std::int32_t bottomMarks, std::optional<bool> feedback);
// The first screen: the design equation, no bulbs, no feedback.
Screen DesignScreen();
// Every part of `screen`, in reading order.
std::vector<Description> Read(const Screen& screen);

// What a screen reader is given to speak, in words rather than signs, so that a child who
// cannot see the window hears the question and the outcome of a pick.

// The sign as a word: "加", "减", "乘", "除以"; any other text as it stands.
std::string_view SignWord(std::string_view sign);
// "6 加 1 等于几？上面 6 个灯泡，下面 1 个灯泡。"
std::string SpokenQuestion(const Screen& screen);
// "7，对！" or "2，错。"
std::string SpokenOutcome(std::string_view shown, bool right);
// On entering the answers: the question again with the choices,
// "6 加 1 等于几？上面 6 个灯泡，下面 1 个灯泡。选项：7、2、5、9、3、4。"
std::string SpokenAnswers(const Screen& screen, const std::vector<std::string>& choices);
// The window's menu, said as it opens: "菜单".
std::string_view MenuName();

} // namespace accessible
