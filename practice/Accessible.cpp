/*
 * Turns what the window shows into Chinese text for screen readers. Read walks ReadingOrder and
 * builds a Description for each part from a Screen, which ReadScreen fills from the window and
 * DesignScreen from the layout. SpokenQuestion and SpokenAnswers make whole sentences from the
 * same Screen. Descriptions and sentences take their signs from one table, and nothing is kept
 * between calls.
 */
#include "Accessible.h"

#include "Layout.h"

#include <cstddef>

namespace accessible {

namespace {

// Each sign of the equation as a screen reader is given it: in a sentence it is read as a
// word, and on its own (where the sign alone is easily missed) the description names it.
struct SignReading
{
    std::string_view sign;
    std::string_view word;
    std::string_view description;
};
// Signs are matched byte for byte in UTF-8, so "×" must be the multiplication sign the window
// shows, not the letter x.
constexpr SignReading SignReadings[] = {
    {"+", "加", "加号"},
    {"-", "减", "减号"},
    {"×", "乘", "乘号"},
    {"÷", "除以", "除号"},
};

// Null for a text outside the table. The two callers fall back differently: SignDescription gives
// an empty description, SignWord the text itself.
const SignReading* ReadingOf(std::string_view sign)
{
    for (const SignReading& reading : SignReadings)
        if (reading.sign == sign)
            return &reading;
    return nullptr;
}

std::string_view SignDescription(std::string_view sign)
{
    const SignReading* reading = ReadingOf(sign);
    return reading ? reading->description : std::string_view{};
}

std::string_view EquationDescription(Part part, std::string_view text)
{
    switch (part) {
    case Part::LeftOperand:
        return "第一个数";
    case Part::Sign:
        return SignDescription(text);
    case Part::RightOperand:
        return "第二个数";
    case Part::Equals:
        return "等号";
    case Part::Shown:
        // Only the exact text "?" adds that nothing has been chosen yet; any other text is
        // described as the result.
        return text == "?" ? "得数, 还没有选" : "得数";
    default:
        return {};
    }
}

} // namespace

Description RangeBox()
{
    return {Part::RangeBox, Role::SpinBox, "运算范围", "出题用的数从 1 到这个数, 最大 1000"};
}

Description OperationGroup()
{
    return {Part::OperationGroup, Role::Grouping, "运算方式", {}};
}

Description AnswerGroup()
{
    return {Part::AnswerGroup, Role::Grouping, std::string(layout::rg3Caption), "选一个数作答"};
}

Description QuestionButton()
{
    return {Part::QuestionButton, Role::PushButton, std::string(layout::btn2Caption),
            "出一道新题, 也可以按回车键"};
}

Description EquationPart(Part part, std::string_view text)
{
    return {part, Role::StaticText, std::string(text),
            std::string(EquationDescription(part, text))};
}

Description Strip(bool top, std::int32_t count)
{
    return {top ? Part::TopStrip : Part::BottomStrip, Role::Graphic, StripName(top, count),
            top ? "灯泡和第一个数一样多" : "灯泡和第二个数一样多"};
}

Description Feedback(std::optional<bool> right)
{
    return {Part::Feedback, Role::Graphic, std::string(FeedbackName(right)), "答对还是答错"};
}

std::string StripName(bool top, std::int32_t count)
{
    // A negative count is read as 0, so -3 bulbs in the top strip give "上排灯泡: 0".
    return std::string(top ? "上排灯泡: " : "下排灯泡: ") + std::to_string(count < 0 ? 0 : count);
}

std::string_view FeedbackName(std::optional<bool> right)
{
    // Emptiness is tested first, since reading an empty optional with * is undefined.
    if (!right)
        return {};
    return *right ? "对" : "错";
}

Screen ReadScreen(const std::function<std::string(Part)>& textOf, std::int32_t topMarks,
                  std::int32_t bottomMarks, std::optional<bool> feedback)
{
    Screen screen;
    // Relies on LeftOperand to Shown being five consecutive enumerators in the order of the
    // equation array: i = 1 asks for Part::Sign.
    for (std::size_t i = 0; i < screen.equation.size(); ++i)
        screen.equation[i] = textOf(Part(std::size_t(Part::LeftOperand) + i));
    screen.topMarks = topMarks;
    screen.bottomMarks = bottomMarks;
    screen.feedback = feedback;
    return screen;
}

Screen DesignScreen()
{
    // The bulb counts and the feedback keep Screen's defaults, 0 and empty.
    Screen screen;
    for (std::size_t i = 0; i < screen.equation.size(); ++i)
        screen.equation[i] = std::string(layout::DesignEquation[i]);
    return screen;
}

std::vector<Description> Read(const Screen& screen)
{
    std::vector<Description> read;
    for (const Part part : ReadingOrder) {
        switch (part) {
        case Part::RangeBox:
            read.push_back(RangeBox());
            break;
        case Part::OperationGroup:
            read.push_back(OperationGroup());
            break;
        case Part::TopStrip:
        case Part::BottomStrip: {
            const bool top = part == Part::TopStrip;
            read.push_back(Strip(top, top ? screen.topMarks : screen.bottomMarks));
            break;
        }
        case Part::Feedback:
            read.push_back(Feedback(screen.feedback));
            break;
        case Part::AnswerGroup:
            read.push_back(AnswerGroup());
            break;
        case Part::QuestionButton:
            read.push_back(QuestionButton());
            break;
        // The index is the distance from LeftOperand: Shown is 7 - 3 = 4, the last element. A new
        // Part outside the equation needs its own case, or it would land here and index the wrong
        // element or past the array.
        default: // the equation, left to right
            read.push_back(EquationPart(
                part, screen.equation[std::size_t(part) - std::size_t(Part::LeftOperand)]));
            break;
        }
    }
    return read;
}

// An unknown sign comes back as a view of the caller's own text, so that text must outlive the
// result.
std::string_view SignWord(std::string_view sign)
{
    const SignReading* reading = ReadingOf(sign);
    return reading ? reading->word : sign;
}

std::string SpokenQuestion(const Screen& screen)
{
    // Clamped as in StripName, so the sentence and the strip's name give the same number.
    const auto count = [](std::int32_t marks) { return std::to_string(marks < 0 ? 0 : marks); };
    std::string spoken = screen.equation[0];
    spoken += ' ';
    spoken += SignWord(screen.equation[1]);
    spoken += ' ';
    spoken += screen.equation[2];
    // "等于几" takes the place of "=" and of the shown value, so elements 3 and 4 are not spoken and
    // a result on screen is not read out with the question.
    spoken += " 等于几？上面 " + count(screen.topMarks) + " 个灯泡，下面 " +
              count(screen.bottomMarks) + " 个灯泡。";
    return spoken;
}

std::string SpokenOutcome(std::string_view shown, bool right)
{
    return std::string(shown) + (right ? "，对！" : "，错。");
}

std::string SpokenAnswers(const Screen& screen, const std::vector<std::string>& choices)
{
    std::string spoken = SpokenQuestion(screen) + "选项：";
    // The separator goes before every choice but the first; an empty list leaves "选项：。".
    for (std::size_t i = 0; i < choices.size(); ++i)
        spoken += (i ? "、" : "") + choices[i];
    return spoken + "。";
}

std::string_view MenuName()
{
    return "菜单";
}

} // namespace accessible
