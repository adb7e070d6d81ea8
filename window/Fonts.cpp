#include "Fonts.h"

#include <QFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>

namespace {

std::future<void>& PendingConfiguration()
{
    static std::future<void> pending;
    return pending;
}

} // namespace

void StartLoadingFontConfiguration()
{
    // Loaded by Qt at the first text instead when no thread can be started.
    PendingConfiguration() =
        std::async(std::launch::async | std::launch::deferred, [] { FcInit(); });
}

void InstallFontSubstitutes()
{
    // Qt's first text calls FcInit too; had the loading not ended by then, fontconfig would
    // load everything a second time beside it.
    if (PendingConfiguration().valid())
        PendingConfiguration().get();
    // AR PL UMing is a Ming (Song) face with the same proportions as 宋体: half-width
    // digits, a 15-pixel line at 15 pixels.
    QFont::insertSubstitutions(
        QStringLiteral("宋体"),
        QStringList{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
}
