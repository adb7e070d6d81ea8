/*
 * Maps the integer tags of the operation buttons to operations and signs; both other lookups go
 * through OperationForTag, which alone checks the tag.
 */
#include "Question.h"

namespace practice {

std::optional<engine::Operation> OperationForTag(int tag)
{
    // Checked before the cast, which would not itself reject a tag outside Add to Div.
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
