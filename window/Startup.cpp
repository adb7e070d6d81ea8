#include "Startup.h"

#include "AppIdentity.h"
#include "Layout.h"
#include "PaintReport.h"
#include "Untfun.h"
#include "Untmath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QThreadPool>
#include <QTranslator>

#include <string_view>

namespace {

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

int RunMainWindow()
{
    TFrmmath Frmmath;
    if (!Frmmath.PicturesLoaded()) {
        QMessageBox box(QMessageBox::Critical, Text(layout::PicturesMissingCaption),
                        Text(layout::PicturesMissingText), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(Text(desktop::NoticeButtonText));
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
