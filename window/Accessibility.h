#pragma once

#include <optional>

class TFrmmath;

// What screen readers read of the window: the names, descriptions and roles that the core
// gives, in its reading order, and the announcement of the feedback.
namespace screenreader {

// Gives every control its name and the window its reading order; once, at creation.
void DescribeControls(TFrmmath& form);
// Names the equation and the bulb strips after what they show now.
void ReadEquation(TFrmmath& form);
// Names the feedback box; a tick or a cross is announced, a cleared box is not.
void ReadFeedback(TFrmmath& form, std::optional<bool> right);

} // namespace screenreader
