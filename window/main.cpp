#include "Fonts.h"
#include "PaintReport.h"
#include "ResourceLookup.h"
#include "Untmath.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a long message when it cannot reach a display; say it in one line.
bool DisplayReachable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!DisplayReachable()) {
        std::fputs(
            "tolvi-math: no display found (DISPLAY is not set); start it from a desktop session.\n",
            stderr);
        return 1;
    }
    CacheLargeGlyphs();
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    QApplication::setWindowIcon(resources::ProgramIcon());

    TFrmmath Frmmath;
    if (!Frmmath.PicturesLoaded()) {
        QMessageBox::critical(
            nullptr, QStringLiteral("提示"),
            QStringLiteral("程序自带的图片无法读取，程序不能运行。请重新安装本软件。"));
        return 1;
    }
    QCoreApplication::setApplicationName(QStringLiteral("Tolvi算数"));
    ReportFirstPaint(&Frmmath);
    Frmmath.show();
    return app.exec();
}
