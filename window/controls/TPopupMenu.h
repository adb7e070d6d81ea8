#pragma once

#include <QMenu>

// The window's right-click menu; screen readers find it in the window that opened it.
class TPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent) : QMenu(parent) {}
};
