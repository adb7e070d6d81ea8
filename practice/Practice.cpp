#include "Practice.h"

#include "AnswerChoices.h"

#include <string>

namespace practice {

// The engine reads the answer from engine::CurrentAnswer; it is set from this practice's
// own answer before each call, so two practices never see each other's.
Question Practice::Ask(std::optional<Operation> checked, std::int32_t n)
{
    Question question;
    question.range = checked ? engine::DrawRange(*checked, n) : engine::ClampRange(n);
    if (checked) {
        engine::MakeOperands(*checked, n, question.a, question.b);
        answer_ = engine::Answer(*checked, question.a, question.b);
    }
    question.left = std::to_string(question.a);
    question.right = std::to_string(question.b);
    question.topMarks = question.a > 0 ? question.a : 0;
    question.bottomMarks = question.b > 0 ? question.b : 0;
    engine::CurrentAnswer = answer_;
    engine::FillAnswerChoices(question.choices);
    return question;
}

PickOutcome Practice::Judge(std::string_view choiceText) const
{
    engine::CurrentAnswer = answer_;
    PickOutcome outcome;
    outcome.shown = std::string(choiceText);
    outcome.right = engine::IsRightChoice(choiceText);
    outcome.picture = outcome.right ? Picture::Yes : Picture::No;
    outcome.sound = outcome.right ? Sound::Right : Sound::Wrong;
    return outcome;
}

} // namespace practice
