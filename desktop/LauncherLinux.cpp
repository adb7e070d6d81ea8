#include "Launcher.h"
#include "Untfun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace desktop {
namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return fd_; }
    // Closing can report a delayed write error, so callers check it.
    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Removes the temporary name on every path out; once linked, the launcher keeps its own name.
class TemporaryName
{
public:
    explicit TemporaryName(QByteArray path) : path_(std::move(path)) {}
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    ~TemporaryName() { ::unlink(path_.constData()); }

private:
    QByteArray path_;
};

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

LauncherResult CreateFailure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return LauncherResult::NotWritable;
    case ENOENT:
    case ENOTDIR:
        return LauncherResult::NoDesktopFolder;
    default:
        return LauncherResult::WriteFailed;
    }
}

// Gives the finished file its name without ever replacing one that is there.
LauncherResult PutInPlace(const QByteArray& temporary, const QByteArray& target)
{
    if (::link(temporary.constData(), target.constData()) == 0)
        return LauncherResult::Created;
    if (errno == EEXIST)
        return LauncherResult::Exists;
    // Some file systems (FAT desktops on removable disks) have no hard links.
    if (errno != EPERM && errno != EOPNOTSUPP)
        return LauncherResult::WriteFailed;
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE) == 0)
        return LauncherResult::Created;
    return errno == EEXIST ? LauncherResult::Exists : LauncherResult::WriteFailed;
}

void SyncFolder(const QByteArray& folder)
{
    FileDescriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace

LauncherResult WriteLauncher(const QString& desktopDir, const QString& name, const QString& exePath)
{
    if (desktopDir.isEmpty() || !QFileInfo(desktopDir).isDir())
        return LauncherResult::NoDesktopFolder;
    const QByteArray folder = QFile::encodeName(desktopDir);
    const QByteArray target =
        QFile::encodeName(QDir(desktopDir).filePath(name + QStringLiteral(".desktop")));
    struct stat existing;
    if (::lstat(target.constData(), &existing) == 0)
        return LauncherResult::Exists;

    // Hidden, so a desktop does not show the half-written file.
    QByteArray temporary = QFile::encodeName(
        QDir(desktopDir).filePath(u'.' + name + QStringLiteral(".desktop.XXXXXX")));
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return CreateFailure(errno);
    TemporaryName removeTemporary(temporary);

    const QByteArray text = DesktopEntryText(name, exePath, InstalledIconName(exePath)).toUtf8();
    if (!WriteAll(file.get(), text) || ::fchmod(file.get(), 0755) != 0 ||
        ::fsync(file.get()) != 0 || !file.close())
        return LauncherResult::WriteFailed;
    const LauncherResult result = PutInPlace(temporary, target);
    if (result == LauncherResult::Created)
        SyncFolder(folder);
    return result;
}

} // namespace desktop
