// Whether the additions the page asked give the answer away more than chance does.
// Reads one question a line from stdin: left, right and the six choices. Prints the
// figures and exits with 0 when they are at chance level.
#include "ChoicePatterns.h"

#include <iostream>

int main()
{
    ChoicePatterns patterns;
    std::int64_t left = 0;
    std::int64_t right = 0;
    ChoicePatterns::Choices choices{};
    while (std::cin >> left >> right) {
        for (std::int64_t& choice : choices)
            std::cin >> choice;
        patterns.Add(choices, left + right);
    }
    std::cout << "page clock, additions at range 5: " << patterns.Summary()
              << "\n  chance: " << Chance().Summary() << '\n';
    return patterns.Questions() > 0 && AtChanceLevel(patterns) ? 0 : 1;
}
