/*
 * Checks the names, roles, descriptions and spoken sentences derived from a practice screen. A
 * test fills a Screen, or starts from DesignScreen, and passes it to Read for the list of parts or
 * to SpokenQuestion or SpokenAnswers for the spoken text. The list has a fixed reading order, so
 * tests address parts by index: 4 is the sign, 7 the answer and 8 the feedback. Bulb counts come
 * from topMarks and bottomMarks, not from the operands.
 */
#include "Accessible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using accessible::Part;
using accessible::Role;

namespace {

std::vector<std::string> Names(const std::vector<accessible::Description>& read)
{
    std::vector<std::string> names;
    for (const auto& d : read)
        names.push_back(d.name);
    return names;
}

TEST(Accessible, FirstScreenIsReadInReadingOrder)
{
    const auto read = accessible::Read(accessible::DesignScreen());
    EXPECT_EQ(Names(read),
              (std::vector<std::string>{"运算范围", "运算方式", "上排灯泡: 0", "5", "+", "6", "=",
                                        "11", "", "下排灯泡: 0", "得数", "出题"}));
    // The sizes must agree before the loop indexes ReadingOrder; a mismatch ends the test here.
    ASSERT_EQ(read.size(), accessible::ReadingOrder.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].part, accessible::ReadingOrder[i]) << i;

    // Parallel to the names above: the ninth entry, with the empty name, is the feedback graphic,
    // which keeps its place while there is no feedback.
    const std::vector<Role> roles{Role::SpinBox,    Role::Grouping,   Role::Graphic,
                                  Role::StaticText, Role::StaticText, Role::StaticText,
                                  Role::StaticText, Role::StaticText, Role::Graphic,
                                  Role::Graphic,    Role::Grouping,   Role::PushButton};
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].role, roles[i]) << i;
}

TEST(Accessible, NamesFollowTheQuestionAndThePick)
{
    accessible::Screen screen;
    screen.equation = {"12", "×", "3", "=", "?"};
    screen.topMarks = 12;
    screen.bottomMarks = 3;
    auto read = accessible::Read(screen);
    EXPECT_EQ(Names(read),
              (std::vector<std::string>{"运算范围", "运算方式", "上排灯泡: 12", "12", "×", "3", "=",
                                        "?", "", "下排灯泡: 3", "得数", "出题"}));
    EXPECT_EQ(read[4].description, "乘号");
    // While the answer slot holds "?", the description adds that nothing has been chosen; a number
    // there drops that part.
    EXPECT_EQ(read[7].description, "得数, 还没有选");

    screen.equation[4] = "36";
    screen.feedback = true;
    read = accessible::Read(screen);
    EXPECT_EQ(read[7].name, "36");
    EXPECT_EQ(read[7].description, "得数");
    EXPECT_EQ(read[8].name, "对");
}

TEST(Accessible, StripsTellTheirCount)
{
    const struct
    {
        bool top;
        int count;
        const char* name;
    } cases[] = {{true, 7, "上排灯泡: 7"},
                 {false, 4, "下排灯泡: 4"},
                 {true, 0, "上排灯泡: 0"},
                 {false, 1000, "下排灯泡: 1000"},
                 {true, -5, "上排灯泡: 0"}};
    // A negative count is named as 0, and Strip must give the same name as StripName.
    for (const auto& c : cases) {
        EXPECT_EQ(accessible::StripName(c.top, c.count), c.name);
        const auto strip = accessible::Strip(c.top, c.count);
        EXPECT_EQ(strip.name, c.name);
        EXPECT_EQ(strip.part, c.top ? Part::TopStrip : Part::BottomStrip);
    }
}

TEST(Accessible, FeedbackIsRightWrongOrEmpty)
{
    EXPECT_EQ(accessible::FeedbackName(true), "对");
    EXPECT_EQ(accessible::FeedbackName(false), "错");
    // No feedback yet is a third state, apart from wrong, and gives an empty name.
    EXPECT_EQ(accessible::FeedbackName(std::nullopt), "");
}

TEST(Accessible, EachSignIsDescribedByName)
{
    const struct
    {
        const char* sign;
        const char* description;
    } cases[] = {{"+", "加号"}, {"-", "减号"}, {"×", "乘号"}, {"÷", "除号"}, {"?", ""}};
    for (const auto& c : cases) {
        // The sign stays the name and its word goes into the description; "?" is not an operation
        // and gets an empty description.
        const auto sign = accessible::EquationPart(Part::Sign, c.sign);
        EXPECT_EQ(sign.name, c.sign);
        EXPECT_EQ(sign.description, c.description) << c.sign;
    }
}

TEST(Accessible, QuestionIsSpokenInWords)
{
    const struct
    {
        const char* sign;
        const char* spoken;
    } cases[] = {
        {"+", "6 加 1 等于几？上面 6 个灯泡，下面 1 个灯泡。"},
        {"-", "6 减 1 等于几？上面 6 个灯泡，下面 1 个灯泡。"},
        {"×", "6 乘 1 等于几？上面 6 个灯泡，下面 1 个灯泡。"},
        {"÷", "6 除以 1 等于几？上面 6 个灯泡，下面 1 个灯泡。"},
    };
    accessible::Screen screen;
    screen.topMarks = 6;
    screen.bottomMarks = 1;
    for (const auto& c : cases) {
        screen.equation = {"6", c.sign, "1", "=", "?"};
        EXPECT_EQ(accessible::SpokenQuestion(screen), c.spoken) << c.sign;
    }
}

TEST(Accessible, FirstScreenIsSpokenWithoutBulbs)
{
    // The design screen already holds the answer 11, but the question asks for it without saying
    // it; its bulb counts are 0 although the operands are 5 and 6.
    EXPECT_EQ(accessible::SpokenQuestion(accessible::DesignScreen()),
              "5 加 6 等于几？上面 0 个灯泡，下面 0 个灯泡。");
}

TEST(Accessible, OutcomeIsSpokenWithTheChosenNumber)
{
    EXPECT_EQ(accessible::SpokenOutcome("7", true), "7，对！");
    EXPECT_EQ(accessible::SpokenOutcome("2", false), "2，错。");
    EXPECT_EQ(accessible::SpokenOutcome("0", true), "0，对！");
}

TEST(Accessible, AnswersAreSpokenAfterTheQuestion)
{
    accessible::Screen screen = accessible::DesignScreen();
    screen.equation = {"6", "+", "1", "=", "?"};
    screen.topMarks = 6;
    screen.bottomMarks = 1;
    // The choices are spoken in the order given, after the same sentence that asks the question.
    EXPECT_EQ(accessible::SpokenAnswers(screen, {"7", "2", "5", "9", "3", "4"}),
              "6 加 1 等于几？上面 6 个灯泡，下面 1 个灯泡。选项：7、2、5、9、3、4。");
}

} // namespace
