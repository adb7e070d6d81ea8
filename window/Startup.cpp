#include "Startup.h"

#include "AppIdentity.h"
#include "PaintReport.h"
#include "Untmath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QThreadPool>
#include <QTranslator>

int RunMainWindow()
{
    TFrmmath Frmmath;
    if (!Frmmath.PicturesLoaded()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("提示"),
                        QStringLiteral("程序自带的图片无法读取，程序不能运行。请重新安装本软件。"),
                        QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
        return 1;
    }
    // The name becomes the X11 window class, which the menu entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QString::fromUtf8(identity::Name));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(identity::Version));
    // Lets docks and task bars match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(identity::AppId));
    ReportFirstPaint(&Frmmath);
    Frmmath.show();
    NoteStartupPhase("shown");
    return QApplication::exec();
}

void EndIdlePaintThreads()
{
    // Qt's raster engine hands fills of more than 96 rows (the frame of the answer group) to
    // the global pool in parts, whose threads then idle for 30 s. A quarter of a second still
    // keeps them through a burst of repaints, where starting them anew would cost more.
    QThreadPool::globalInstance()->setExpiryTimeout(250);
}

void InstallQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
