/*
 * Checks what desktop::CreateDesktopShortcut writes and what it would tell the user, using real
 * files in a temporary home folder that init makes afresh for each test and data row. The tests
 * call shortcut, which collects the returned notice in notices_, then compare the notices, the
 * folder's entries and the launcher's bytes. Some also read the launcher back through the reader
 * functions, and one runs the command found there. Another races a second thread for the file
 * name, and others make writing fail through folder permissions or a file size limit.
 */
#include "AppIdentity.h"
#include "DesktopEntry.h"
#include "DesktopEntryReader.h"
#include "LauncherLinux.h"
#include "Restrictions.h"
#include "Untfun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>

namespace {

// launcher() builds the expected file name from this text, so it has to agree with
// desktop::ShortcutName.
const QString Name = QStringLiteral("少儿数学软件-Mavrin工作室");
const QString Created = QStringLiteral("提示|快捷方式己建立|Information");
const QString Exists = QStringLiteral("提示|快捷方式己存在,不能重复建立|Warning");

// Joins caption, text and icon with bars, so one string comparison covers a whole notice. The
// constants above and Failure use the same form.
QString Line(const desktop::Notice& n)
{
    const char* icon = n.icon == desktop::NoticeIcon::Information ? "Information"
                       : n.icon == desktop::NoticeIcon::Warning   ? "Warning"
                                                                  : "Other";
    return QString::fromStdString(n.caption) + u'|' + QString::fromStdString(n.text) + u'|' +
           QLatin1String(icon);
}

// Comes from the program's own generator, so a match shows that the file holds exactly that text,
// not that a desktop can read it. The reader functions cover that part.
QString EntryText(const QString& exe, const QString& icon = {})
{
    return QString::fromStdString(
        desktop::DesktopEntryText(Name.toStdString(), exe.toStdString(), icon.toStdString()));
}

// The full warning for one reason: Failure("写入失败。") gives "提示|无法在桌面建立快捷方式：写入失败。|Warning".
QString Failure(const char* why)
{
    return QStringLiteral("提示|无法在桌面建立快捷方式：%1|Warning").arg(QString::fromUtf8(why));
}

// A file that cannot be opened reads as empty, so a missing launcher fails any comparison with
// expected text.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in a folder, hidden files too, so a left-over temporary file shows.
QStringList Entries(const QString& folder)
{
    // QDir::System also lists links whose target is missing, which the dangling link case needs.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Whether a hidden file, the launcher's temporary one, has appeared in the watched folder.
bool TemporaryFileAppeared(int inotify)
{
    // One read may return several events, each a header followed by event->len bytes of name, so
    // the step below covers both. The buffer is aligned for the cast to the header type. A failed
    // read gives -1 and the loop is skipped.
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = ::read(inotify, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // The name is present only when len is above zero.
        if (event->len > 0 && event->name[0] == '.')
            return true;
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    return false;
}

// Needs a non-blocking descriptor: the loop ends when the queue is empty and read returns -1. On a
// blocking one it would hang.
void DrainEvents(int inotify)
{
    char buffer[4096];
    while (::read(inotify, buffer, sizeof buffer) > 0) {
    }
}

// Once the launcher's temporary file appears, creates `target` at once if it is still
// free. Says whether it did.
bool RaceToCreate(int inotify, const QByteArray& target)
{
    pollfd watch{inotify, POLLIN, 0};
    do {
        // The five-second limit lets the thread end, and the test join it, even if no temporary
        // file ever appears.
        if (::poll(&watch, 1, 5000) <= 0)
            return false;
    } while (!TemporaryFileAppeared(inotify));
    // O_EXCL makes the check and the creation one step: if the launcher already has the name, open
    // fails and the racer has lost.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "racer\n", 6) == 6;
    return ::close(fd) == 0 && written;
}

} // namespace

// Ways in which the launcher cannot be written; the switch in
// reportsUnusableFolderAndWritesNothing sets each one up.
enum class Trouble
{
    FolderMissing,
    FolderUnderAFile,
    FolderReadOnly,
    DiskFull,
};

// What already holds the launcher's name before the call.
enum class Occupant
{
    UsersFile,
    Folder,
    DanglingLink,
};

class TestCreateShortcut : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, once per row where a
    // matching _data function supplies rows.
    void init();
    void cleanup();
    void writesAnExecutableLauncherThatDesktopsAccept();
    void launcherStartsAnAwkwardlyNamedProgram_data();
    void launcherStartsAnAwkwardlyNamedProgram();
    void secondCallReportsExistsAndKeepsTheFirst();
    void neverReplacesAFileThatAppearsWhileWriting();
    void leavesWhatIsAlreadyThere_data();
    void leavesWhatIsAlreadyThere();
    void reportsUnusableFolderAndWritesNothing_data();
    void reportsUnusableFolderAndWritesNothing();
    void saysNothingWhenTheProgramFileIsGone_data();
    void saysNothingWhenTheProgramFileIsGone();
    void namesTheInstalledIconOnlyWhenInstalled();

private:
    // Valid only between init and cleanup, while home_ holds a folder.
    QString desktopDir() const { return home_->filePath(QStringLiteral("桌面")); }
    QString launcher() const { return desktopDir() + u'/' + Name + QStringLiteral(".desktop"); }
    QString makeProgram(const QString& folderName, const QString& fileName) const;
    // Asks for the launcher and notes what the user would be told, if anything.
    void shortcut(const QString& exe, const QString& folder);

    // Optional so that each run can replace it; destroying the QTemporaryDir deletes the folder
    // and its contents.
    std::optional<QTemporaryDir> home_;
    QStringList notices_;
};

void TestCreateShortcut::init()
{
    home_.emplace();
    QVERIFY(home_->isValid());
    QVERIFY(QDir().mkpath(desktopDir()));
    // Programs started by a test inherit this, so the script from makeProgram leaves its mark
    // inside the temporary folder.
    qputenv("HOME", QFile::encodeName(home_->path()));
    notices_.clear();
}

void TestCreateShortcut::cleanup()
{
    home_.reset();
}

void TestCreateShortcut::shortcut(const QString& exe, const QString& folder)
{
    // Paths go in as the bytes the file system uses. No returned notice means the user is told
    // nothing, and notices_ stays as it was.
    const auto notice =
        desktop::CreateDesktopShortcut(desktop::ShortcutName, QFile::encodeName(exe).toStdString(),
                                       QFile::encodeName(folder).toStdString());
    if (notice)
        notices_ += Line(*notice);
}

// Creates a runnable script that leaves a file named "ran" in $HOME, which proves that it was
// started. Returns an empty path if any step fails, so callers can check for that.
QString TestCreateShortcut::makeProgram(const QString& folderName, const QString& fileName) const
{
    const QString folder = home_->filePath(folderName);
    const QString path = folder + u'/' + fileName;
    if (!QDir().mkpath(folder) || !WriteFile(path, "#!/bin/sh\ntouch \"$HOME/ran\"\n") ||
        !QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner))
        return {};
    return path;
}

void TestCreateShortcut::writesAnExecutableLauncherThatDesktopsAccept()
{
    const QString exe = QCoreApplication::applicationFilePath();
    shortcut(exe, desktopDir());

    QCOMPARE(notices_, QStringList{Created});
    // A single entry also shows that the temporary file used while writing is gone.
    QCOMPARE(Entries(desktopDir()), QStringList{QFileInfo(launcher()).fileName()});
    QCOMPARE(QString::fromUtf8(Contents(launcher())), EntryText(exe));
    // Splitting the Exec value must give back the program path as the one and only argument.
    QCOMPARE(reader::ExecArguments(QString::fromUtf8(Contents(launcher()))),
             std::optional(QStringList{exe}));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(launcher()).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions along with the setuid, setgid
    // and sticky bits, so 0755 has to match exactly.
    QCOMPARE(st.st_mode & 07777, mode_t(0755));
    if (reader::HaveValidator())
        QCOMPARE(reader::ValidatorComplaints(launcher()), QString());
}

void TestCreateShortcut::launcherStartsAnAwkwardlyNamedProgram_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("quotes, $, backtick, backslash, 中文")
        << QStringLiteral("my \"apps\" $HOME `x` back\\slash 中文");
    // In Exec a percent sign must be doubled, as the reader rejects a single one. Path is only
    // unescaped, so there it must stay single.
    QTest::newRow("with a % too") << QStringLiteral("my \"apps\" $HOME `x` back\\slash 100% 中文");
}

void TestCreateShortcut::launcherStartsAnAwkwardlyNamedProgram()
{
    QFETCH(QString, folder);
    // The leading dash could be taken for an option and the space for the end of an argument, so
    // the file name is awkward as well as the folder.
    const QString exe = makeProgram(folder, QStringLiteral("-tolvi math"));
    QVERIFY(!exe.isEmpty());
    shortcut(exe, desktopDir());

    QCOMPARE(notices_, QStringList{Created});
    const QString text = QString::fromUtf8(Contents(launcher()));
    QCOMPARE(reader::UnescapeString(reader::EntryValues(text).value(QStringLiteral("Path"))),
             QFileInfo(exe).path());
    const auto command = reader::ExecArguments(text);
    QVERIFY(command && !command->isEmpty());
    // Only the last argument has to be the program. Anything before it is accepted as long as the
    // whole command, run below, starts the program.
    QCOMPARE(command->last(), exe);
    QCOMPARE(QProcess::execute(command->first(), command->mid(1)), 0);
    QVERIFY(QFileInfo::exists(home_->filePath(QStringLiteral("ran"))));
}

void TestCreateShortcut::secondCallReportsExistsAndKeepsTheFirst()
{
    const QString exe = makeProgram(QStringLiteral("first"), QStringLiteral("prog"));
    shortcut(exe, desktopDir());
    const QByteArray first = Contents(launcher());
    const QDateTime written = QFileInfo(launcher()).lastModified();

    // A different folder gives a different Exec line, so overwriting the first launcher would
    // change its contents.
    const QString other = makeProgram(QStringLiteral("second"), QStringLiteral("prog"));
    shortcut(other, desktopDir());

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(notices_, (QStringList{Created, Exists}));
    QCOMPARE(Contents(launcher()), first);
    // Also catches a rewrite that puts the same bytes back.
    QCOMPARE(QFileInfo(launcher()).lastModified(), written);
    QCOMPARE(Entries(desktopDir()).size(), 1);
}

void TestCreateShortcut::neverReplacesAFileThatAppearsWhileWriting()
{
    // Another file takes the name while the launcher is being written. Whoever comes
    // first keeps it; the timing varies, so the race is run until the other file has won.
    const int inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(inotify >= 0);
    const auto closeInotify = qScopeGuard([inotify] { ::close(inotify); });
    // Watches for creation only. The descriptor is non-blocking because DrainEvents relies on it.
    QVERIFY(::inotify_add_watch(inotify, QFile::encodeName(desktopDir()).constData(), IN_CREATE) >=
            0);
    const QString exe = QCoreApplication::applicationFilePath();
    int racerWins = 0;
    for (int round = 0; round < 40 && racerWins < 3; ++round) {
        notices_.clear();
        // Events left from the previous round include its temporary file, and would make the racer
        // create the target before this round's writing has begun.
        DrainEvents(inotify);
        std::atomic<bool> waiting = false;
        bool racerWon = false;
        std::thread racer([&] {
            waiting = true;
            racerWon = RaceToCreate(inotify, QFile::encodeName(launcher()));
        });
        // Holds the launcher back until the racer is running; otherwise it could be finished
        // before the thread starts, and the racer would seldom win.
        while (!waiting)
            std::this_thread::yield();
        // No check may come between starting the thread and joining it: a failed one returns from
        // the test, and destroying a thread that is not joined ends the process. Joining first
        // also makes racerWon safe to read.
        shortcut(exe, desktopDir());
        racer.join();

        if (racerWon) {
            ++racerWins;
            QCOMPARE(notices_, QStringList{Exists});
            QCOMPARE(Contents(launcher()), QByteArray("racer\n"));
        } else {
            QCOMPARE(notices_, QStringList{Created});
            QCOMPARE(QString::fromUtf8(Contents(launcher())), EntryText(exe));
        }
        // Whoever won, one file remains and the temporary one has been cleaned up.
        QCOMPARE(Entries(desktopDir()), QStringList{QFileInfo(launcher()).fileName()});
        // Frees the name for the next round.
        QVERIFY(QFile::remove(launcher()));
    }
    qInfo("the other file came first %d times", racerWins);
}

void TestCreateShortcut::leavesWhatIsAlreadyThere_data()
{
    QTest::addColumn<Occupant>("occupant");
    QTest::newRow("the user's own file of that name") << Occupant::UsersFile;
    QTest::newRow("a folder of that name") << Occupant::Folder;
    QTest::newRow("a link of that name to nowhere") << Occupant::DanglingLink;
}

void TestCreateShortcut::leavesWhatIsAlreadyThere()
{
    QFETCH(Occupant, occupant);
    // The explicit length keeps the zero byte in the middle from ending the data. The contents
    // look partly like a launcher, but must still be left alone.
    const QByteArray own("my notes\n\0\xff[Desktop Entry]\nExec=rm -rf ~\n", 42);
    const QString nowhere = home_->filePath(QStringLiteral("nowhere"));
    if (occupant == Occupant::UsersFile)
        QVERIFY(WriteFile(launcher(), own));
    else if (occupant == Occupant::Folder)
        QVERIFY(QDir().mkpath(launcher() + QStringLiteral("/inside")));
    else
        QVERIFY(QFile::link(nowhere, launcher()));
    // Taken after the setup, so the comparison below shows anything added or removed by the call.
    const QStringList before = Entries(desktopDir());

    shortcut(QCoreApplication::applicationFilePath(), desktopDir());

    QCOMPARE(notices_, QStringList{Exists});
    QCOMPARE(Entries(desktopDir()), before);
    if (occupant == Occupant::UsersFile)
        QCOMPARE(Contents(launcher()), own);
    else if (occupant == Occupant::Folder)
        QCOMPARE(Entries(launcher()), QStringList{QStringLiteral("inside")});
    else
        QCOMPARE(QFileInfo(launcher()).symLinkTarget(), nowhere);
    // Writing through the dangling link would have created its target.
    QVERIFY(!QFileInfo::exists(nowhere));
}

void TestCreateShortcut::reportsUnusableFolderAndWritesNothing_data()
{
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("notice");
    QTest::newRow("folder named by user-dirs is missing")
        << Trouble::FolderMissing << Failure("找不到桌面文件夹。");
    QTest::newRow("folder path runs through a file")
        << Trouble::FolderUnderAFile << Failure("找不到桌面文件夹。");
    QTest::newRow("read-only folder") << Trouble::FolderReadOnly << Failure("桌面文件夹不能写入。");
    QTest::newRow("disk full") << Trouble::DiskFull << Failure("写入失败。");
}

void TestCreateShortcut::reportsUnusableFolderAndWritesNothing()
{
    QFETCH(Trouble, trouble);
    QFETCH(QString, notice);
    const QString exe = QCoreApplication::applicationFilePath();
    switch (trouble) {
    case Trouble::FolderMissing:
        QVERIFY(QDir(desktopDir()).removeRecursively());
        shortcut(exe, desktopDir());
        QVERIFY(!QFileInfo::exists(desktopDir()));
        // The missing desktop folder must not be created, nor anything else be put in the home
        // folder instead.
        QCOMPARE(Entries(home_->path()), QStringList());
        break;
    case Trouble::FolderUnderAFile: {
        const QString file = home_->filePath(QStringLiteral("plain-file"));
        QVERIFY(WriteFile(file, "x"));
        // The parent is a plain file, so this folder cannot exist. The real desktop folder stays
        // unused, and the check at the end finds it empty.
        shortcut(exe, file + QStringLiteral("/桌面"));
        QCOMPARE(Contents(file), QByteArray("x"));
        break;
    }
    case Trouble::FolderReadOnly: {
        QVERIFY(QFile::setPermissions(desktopDir(), QFile::ReadOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup |
                                                        QFile::ReadOther | QFile::ExeOther));
        // Has to be in place before the probe and the call, as root would otherwise write despite
        // the permissions. It ends with this block.
        WithoutAccessOverride asPlainUser;
        // If the probe can still be written, the folder is not really read-only and the case would
        // prove nothing.
        if (WriteFile(desktopDir() + QStringLiteral("/probe"), "x"))
            QSKIP("cannot make a folder read-only for this user");
        shortcut(exe, desktopDir());
        break;
    }
    case Trouble::DiskFull: {
        // The line "[Desktop Entry]" with its newline already takes 16 bytes, so a launcher cannot
        // fit and the write fails partway. The limit applies to the whole process until the block
        // ends.
        FileSizeLimit full(16);
        shortcut(exe, desktopDir());
        break;
    }
    }
    QCOMPARE(notices_, QStringList{notice});
    // Holds for every case: a partly written or temporary file would show here, and a missing
    // folder lists as empty.
    QCOMPARE(Entries(desktopDir()), QStringList());
}

void TestCreateShortcut::saysNothingWhenTheProgramFileIsGone_data()
{
    QTest::addColumn<QString>("exe");
    const QString missing = QDir::temp().filePath(QStringLiteral("tolvi-gone/prog"));
    // Qt reports the old path, or an empty one, once the running file was deleted.
    QTest::newRow("deleted after start") << missing;
    QTest::newRow("deleted before Qt looked") << QString();
    // Linux adds this suffix to the link's target once the running file has been deleted.
    QTest::newRow("what /proc/self/exe says") << missing + QStringLiteral(" (deleted)");
    // This path exists, so a check for mere existence would not be enough.
    QTest::newRow("a folder, not a file") << QDir::tempPath();
}

void TestCreateShortcut::saysNothingWhenTheProgramFileIsGone()
{
    QFETCH(QString, exe);
    shortcut(exe, desktopDir());
    // Not even a warning is expected, unlike the folder troubles above.
    QCOMPARE(notices_, QStringList());
    QCOMPARE(Entries(desktopDir()), QStringList());
}

void TestCreateShortcut::namesTheInstalledIconOnlyWhenInstalled()
{
    const QString exe = makeProgram(QStringLiteral("prefix/bin"), QStringLiteral("tolvi-math"));
    QVERIFY(!exe.isEmpty());
    // Checked before the icon file exists; the same program path must give the icon's name once it
    // has been added below.
    QCOMPARE(desktop::InstalledIconName(exe.toStdString()), std::string());

    // Lies under the same prefix as the program's bin folder: prefix/bin/tolvi-math goes with
    // prefix/share/icons.
    const QString icons =
        home_->filePath(QStringLiteral("prefix/share/icons/hicolor/scalable/apps"));
    QVERIFY(QDir().mkpath(icons));
    // Where packaging installs the icon, under the program's id.
    const QString appId = QString::fromUtf8(identity::AppId);
    QVERIFY(WriteFile(icons + "/" + appId + ".svg", "<svg/>"));
    shortcut(exe, desktopDir());

    QCOMPARE(notices_, QStringList{Created});
    const QString text = QString::fromUtf8(Contents(launcher()));
    QCOMPARE(text, EntryText(exe, appId));
    // The comparison above uses the program's own generator and would still pass if that left the
    // icon out, so the line itself is checked too.
    QVERIFY(text.contains("\nIcon=" + appId + "\n"));
}

// Runs with a QCoreApplication, so no display is needed. The class is declared in this source
// file, so its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestCreateShortcut)
#include "tst_createshortcut.moc"
