#include "Startup.h"

#include "Untmath.h"

#include <QApplication>
#include <QMessageBox>

int RunMainWindow()
{
    TFrmmath Frmmath;
    if (!Frmmath.PicturesLoaded()) {
        QMessageBox::critical(
            nullptr, QStringLiteral("提示"),
            QStringLiteral("程序自带的图片无法读取，程序不能运行。请重新安装本软件。"));
        return 1;
    }
    QCoreApplication::setApplicationName(QStringLiteral("Tolvi算数"));
    Frmmath.show();
    return QApplication::exec();
}
