// What a practice asks when the page's clock reads start + step, start + 2 step,
// ... milliseconds: the browser test scripts the page's clock the same way and compares.
// Usage: scripted_question START STEP TAG RANGE; prints left, right and the six choices on
// the first line, what a screen reader is given of the question on the second, and what it
// is given after a pick of each choice on the six lines after.
#include "Accessible.h"
#include "Clock.h"
#include "Practice.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const double start = std::stod(argv[1]);
    const double step = std::stod(argv[2]);
    int calls = 0;
    practice::UsePageClock([&] { return start + step * ++calls; });
    practice::Practice practice;
    const auto question =
        practice.Ask(practice::OperationForTag(std::stoi(argv[3])), std::stoi(argv[4]));
    std::cout << question.left << ' ' << question.right;
    for (const std::string& choice : question.choices)
        std::cout << ' ' << choice;
    const auto sign = practice::SignForTag(std::stoi(argv[3]));
    accessible::Screen screen;
    screen.equation = {question.left, std::string(sign.value_or("")), question.right, "=",
                       question.shown};
    screen.topMarks = question.topMarks;
    screen.bottomMarks = question.bottomMarks;
    std::cout << '\n' << accessible::SpokenQuestion(screen) << '\n';
    for (const std::string& choice : question.choices) {
        const practice::PickOutcome outcome = practice.Judge(choice);
        std::cout << accessible::SpokenOutcome(outcome.shown, outcome.right) << '\n';
    }
    return 0;
}
