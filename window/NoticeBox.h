#pragma once

#include "Untfun.h"

#include <functional>

// Shows a notice from below the window as a message box with an OK button "确定",
// over the active window.
void ShowNotice(const desktop::Notice& notice);

using Notifier = std::function<void(const desktop::Notice&)>;

// Replaces how ShowNotice shows notices (tests record them instead); an empty notifier
// restores the message box. Returns the one it replaces.
Notifier SetNotifier(Notifier notifier);
