/*
 * Runs a copied helper program in a throwaway home folder, deletes or keeps its file while it is
 * running, then compares its output and the files it leaves. The test waits for the helper's first
 * output before deleting and sends a newline afterwards, so the deletion falls between the two.
 * Both data rows take this path and differ only in the deletion and the expected output.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Hidden and system entries are listed too, so a leftover temporary file would show up; QDir sorts
// by name by default, which the expected lists rely on.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// A running copy of a small program asks for its launcher after its own file was deleted
// (as when the program is uninstalled or upgraded while a child uses it).
class TestShortcutOfDeletedProgram : public QObject
{
    Q_OBJECT
private slots:
    void launcherOnlyForAProgramStillThere_data();
    void launcherOnlyForAProgramStillThere();
};

void TestShortcutOfDeletedProgram::launcherOnlyForAProgramStillThere_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("output");
    QTest::newRow("file still there: launcher and notice")
        << false << QStringLiteral("ready\nnotice: 快捷方式己建立\ndone\n");
    QTest::newRow("file deleted while running: nothing written, nothing said")
        << true << QStringLiteral("ready\ndone\n");
}

void TestShortcutOfDeletedProgram::launcherOnlyForAProgramStillThere()
{
    QFETCH(bool, deleted);
    QFETCH(QString, output);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString desktopDir = home.filePath(QStringLiteral("desktop"));
    const QString config = home.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(desktopDir) && QDir().mkpath(config));
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // HOME is set to the temporary folder below, so this resolves to desktopDir and not to the
    // real user's desktop.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/desktop\"\n");
    dirs.close();
    const QString program = home.filePath(QStringLiteral("tolvi-math"));
    // A copy is run, so the deletion leaves the built helper in place for other runs.
    QVERIFY(QFile::copy(QStringLiteral(TOLVI_SHORTCUT_HELPER), program));

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    run.setProcessEnvironment(env);
    run.start(program, {});
    QVERIFY(run.waitForStarted());
    // Output proves that the program is already running; deleting the file earlier could make the
    // start itself fail.
    QVERIFY(run.waitForReadyRead());
    if (deleted)
        QVERIFY(QFile::remove(program));
    run.write("\n");
    run.closeWriteChannel();
    QVERIFY(run.waitForFinished());

    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()), output);
    const QStringList expected =
        deleted ? QStringList() : QStringList{QStringLiteral("少儿数学软件-Mavrin工作室.desktop")};
    QCOMPARE(Entries(desktopDir), expected);
    // Catches anything left directly in the home folder, beside the desktop one.
    QCOMPARE(Entries(home.path()), deleted ? (QStringList{"config", "desktop"})
                                           : (QStringList{"config", "desktop", "tolvi-math"}));
}

QTEST_GUILESS_MAIN(TestShortcutOfDeletedProgram)
#include "tst_shortcutofdeletedprogram.moc"
