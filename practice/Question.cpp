#include "Question.h"

#include <string>

namespace practice {

Question AskQuestion(std::optional<engine::Operation> checked, std::int32_t n)
{
    Question question;
    question.range = checked ? engine::DrawRange(*checked, n) : engine::ClampRange(n);
    if (checked) {
        engine::MakeOperands(*checked, n, question.a, question.b);
        engine::CurrentAnswer = engine::Answer(*checked, question.a, question.b);
    }
    question.left = std::to_string(question.a);
    question.right = std::to_string(question.b);
    question.topMarks = question.a > 0 ? question.a : 0;
    question.bottomMarks = question.b > 0 ? question.b : 0;
    engine::FillAnswerChoices(question.choices);
    return question;
}

std::optional<engine::Operation> OperationForTag(int tag)
{
    if (tag < int(engine::Operation::Add) || tag > int(engine::Operation::Div))
        return std::nullopt;
    return engine::Operation(tag);
}

std::optional<Operation> CheckedOperation(const std::array<bool, 4>& checkedByTag)
{
    for (std::size_t tag = 0; tag < checkedByTag.size(); ++tag)
        if (checkedByTag[tag])
            return OperationForTag(int(tag));
    return std::nullopt;
}

std::optional<std::string_view> SignForTag(int tag)
{
    const std::optional<engine::Operation> operation = OperationForTag(tag);
    if (!operation)
        return std::nullopt;
    return engine::Sign(*operation);
}

} // namespace practice
