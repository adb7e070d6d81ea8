/*
 * Feeds program paths to desktop::DesktopEntryText and reads the resulting entry back, to show
 * that no character of a path is lost or changed. One test compares the whole text for an ordinary
 * path; the data-driven one parses Exec, Path and Name with the reader helpers and compares them
 * with the original strings. Where desktop-file-validate is installed, it is given the same text
 * as a file. A last test covers the optional icon argument.
 */
#include "DesktopEntry.h"
#include "DesktopEntryReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Name = QStringLiteral("少儿数学软件-Mavrin工作室");

QString EntryText(const QString& exe)
{
    return QString::fromStdString(desktop::DesktopEntryText(Name.toStdString(), exe.toStdString()));
}

} // namespace

class TestDesktopEntry : public QObject
{
    Q_OBJECT
private slots:
    void plainPathReadsAsItIs();
    void awkwardPathsSurvive_data();
    void awkwardPathsSurvive();
    void iconLineOnlyWhenGiven();
};

// Compares the full text, so the key order, the missing quotes around a plain path and the final
// newline are all fixed here; a new or moved key means editing this literal.
void TestDesktopEntry::plainPathReadsAsItIs()
{
    QCOMPARE(EntryText(QStringLiteral("/opt/tolvi/tolvi")),
             QStringLiteral("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=少儿数学软件-Mavrin工作室\n"
                            "Exec=/opt/tolvi/tolvi\n"
                            "Path=/opt/tolvi\n"));
}

void TestDesktopEntry::awkwardPathsSurvive_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("command");
    const auto row = [](const char* what, const QString& folder, const QString& file) {
        const QString exe = folder + u'/' + file;
        // The whole path must come back as one argument: folder /tmp/$HOME and file $1 give the
        // single string /tmp/$HOME/$1, with nothing expanded.
        QTest::newRow(what) << exe << folder << QStringList{exe};
    };
    // GLib-based desktops refuse a program path with a % in it.
    const auto throughShell = [](const char* what, const QString& folder, const QString& file) {
        const QString exe = folder + u'/' + file;
        // sh takes the first argument after the -c string as $0, so the path is handed over as
        // data and not parsed as shell code; the quotes around $0 keep its spaces together.
        QTest::newRow(what) << exe << folder
                            << QStringList{u"/bin/sh"_qs, u"-c"_qs, u"exec \"$0\""_qs, exe};
    };
    row("spaces", QStringLiteral("/home/ann/My Apps"), QStringLiteral("tolvi math"));
    row("double quote", QStringLiteral("/tmp/say \"hi\""), QStringLiteral("prog"));
    row("single quote", QStringLiteral("/tmp/it's"), QStringLiteral("prog"));
    row("dollar, not expanded", QStringLiteral("/tmp/$HOME"), QStringLiteral("$1"));
    row("backtick", QStringLiteral("/tmp/`id`"), QStringLiteral("prog"));
    row("backslash", QStringLiteral("/tmp/back\\slash"), QStringLiteral("prog"));
    row("backslash before dollar", QStringLiteral("/tmp/a\\$b"), QStringLiteral("\\\\prog"));
    row("backslash ending a folder", QStringLiteral("/tmp/end\\"), QStringLiteral("prog"));
    row("backslash that looks like an escape", QStringLiteral("/tmp/\\s\\n"),
        QStringLiteral("\\t"));
    throughShell("percent", QStringLiteral("/tmp/100%"), QStringLiteral("prog%f"));
    throughShell("double percent", QStringLiteral("/tmp/%%u"), QStringLiteral("%"));
    throughShell("percent with everything else", QStringLiteral("/tmp/a=\"$`\\ 中%"),
                 QStringLiteral("-x"));
    row("chinese", QStringLiteral("/home/用户/桌面程序"), QStringLiteral("少儿数学"));
    row("leading dash", QStringLiteral("/tmp/-rf"), QStringLiteral("--help"));
    // These are real control characters; a raw newline would end the key's line early, so it has
    // to be escaped in both Exec and Path.
    row("tab, newline, carriage return", QStringLiteral("/tmp/a\tb\nc"), QStringLiteral("d\re"));
    row("shell characters", QStringLiteral("/tmp/a;b|c&d>e<f~g*h?i#j(k)l"), QStringLiteral("prog"));
    row("equals sign", QStringLiteral("/tmp/a=b"), QStringLiteral("c=d"));
    row("spaces at both ends of a folder name", QStringLiteral("/tmp/ edge "),
        QStringLiteral(" prog "));
    row("program in the root folder", QStringLiteral(""), QStringLiteral("prog"));
}

void TestDesktopEntry::awkwardPathsSurvive()
{
    QFETCH(QString, exe);
    QFETCH(QString, folder);
    QFETCH(QStringList, command);
    const QString text = EntryText(exe);
    // The values still carry their escapes, which is why Path and Name go through UnescapeString
    // before they are compared.
    const auto values = reader::EntryValues(text);

    QCOMPARE(reader::ExecArguments(text), std::optional(command));
    // The root row has an empty folder: its exe is /prog, and Path must then be / and not an empty
    // value.
    const QString expectedFolder = folder.isEmpty() ? QStringLiteral("/") : folder;
    QCOMPARE(reader::UnescapeString(values.value(QStringLiteral("Path"))), expectedFolder);
    QCOMPARE(reader::UnescapeString(values.value(QStringLiteral("Name"))), Name);

    // Skipping comes after the comparisons above, so those still count on a machine without the
    // validator.
    if (!reader::HaveValidator())
        QSKIP("desktop-file-validate is not installed");
    QTemporaryDir dir;
    QFile file(dir.filePath(Name + QStringLiteral(".desktop")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QCOMPARE(reader::ValidatorComplaints(file.fileName()), QString());
}

void TestDesktopEntry::iconLineOnlyWhenGiven()
{
    const std::string name = Name.toStdString();
    // Neither this path nor Name contains the word Icon, so finding it could only mean an Icon
    // key.
    const std::filesystem::path exe = "/opt/tolvi/tolvi";
    QCOMPARE(desktop::DesktopEntryText(name, exe).find("Icon"), std::string::npos);
    QCOMPARE(desktop::DesktopEntryText(name, exe, {}).find("Icon"), std::string::npos);
    const auto values = reader::EntryValues(
        QString::fromStdString(desktop::DesktopEntryText(name, exe, "tolvi-math")));
    QCOMPARE(values.value(QStringLiteral("Icon")), QStringLiteral("tolvi-math"));
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
