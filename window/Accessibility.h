#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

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

// What a screen reader speaks when something happens, wherever the focus is. Qt 6.4 sends
// no announcement, and Orca 43 reads no changed name or description that Qt 6.4 sends; it
// speaks a notification when one is shown. So the voice is a notification of no size,
// shown anew with each text; nobody sees it.
class Voice : public QWidget
{
    Q_OBJECT
public:
    explicit Voice(TFrmmath& form);

    // The question just asked.
    void SayQuestion();
    // The outcome of the pick just made.
    void SayOutcome(bool right);
    // The window's menu, as it opens.
    void SayMenu();

private:
    void Say(const QString& text);
    void FocusChanged(QWidget* old, QWidget* now);
    bool IsAnswer(const QWidget* widget) const;

    TFrmmath& form_;
    // The answer whose description is the question, while the focus is on it.
    QPointer<QWidget> reading_;
    QString own_; // its own description
};

} // namespace screenreader
