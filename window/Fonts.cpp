#include "Fonts.h"

#include "Layout.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    // AR PL UMing is a Ming (Song) face with the same proportions as the Song face:
    // half-width digits, a 15-pixel line at 15 pixels.
    QFont::insertSubstitutions(
        QString::fromUtf8(layout::SongFace.data(), qsizetype(layout::SongFace.size())),
        QStringList{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(
        QString::fromUtf8(layout::RangeFace.data(), qsizetype(layout::RangeFace.size())),
        QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
}
