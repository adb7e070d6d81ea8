#pragma once

#include <QFont>

class QString;

// The design font when `text` fits `room` pixels in it, otherwise the largest smaller
// pixel size of it that fits (the shared fitting rule, measured with Qt's font metrics).
// A centred text needs room for its ink overhang on both sides.
QFont FittedFont(const QFont& design, const QString& text, int room, bool centred);
