// What practice::AskQuestion gives when the page's clock reads start + step, start + 2 step,
// ... milliseconds: the browser test scripts the page's clock the same way and compares.
// Usage: scripted_question START STEP TAG RANGE; prints left, right and the six choices.
#include "Question.h"
#include "Random.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const double start = std::stod(argv[1]);
    const double step = std::stod(argv[2]);
    int calls = 0;
    engine::SetRealClock(engine::CountingMillisecondClock([&] { return start + step * ++calls; }));
    const auto question =
        practice::AskQuestion(practice::OperationForTag(std::stoi(argv[3])), std::stoi(argv[4]));
    std::cout << question.left << ' ' << question.right;
    for (const std::string& choice : question.choices)
        std::cout << ' ' << choice;
    std::cout << '\n';
    return 0;
}
