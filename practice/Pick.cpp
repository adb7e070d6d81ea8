/*
 * Judges a picked choice once through the engine and derives picture and sound from that result,
 * so the two cannot disagree.
 */
#include "Pick.h"

#include "AnswerChoices.h"

namespace practice {

PickOutcome JudgePick(std::string_view choiceText)
{
    PickOutcome outcome;
    outcome.shown = std::string(choiceText);
    outcome.right = engine::IsRightChoice(choiceText);
    outcome.picture = outcome.right ? Picture::Yes : Picture::No;
    outcome.sound = outcome.right ? Sound::Right : Sound::Wrong;
    return outcome;
}

} // namespace practice
