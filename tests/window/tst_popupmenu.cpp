/*
 * Tests the window's popup menu: what it holds, which controls open it by right click or by key,
 * and what its two commands do. The shortcut tests run the real command against a temporary home
 * folder, which ChineseHome sets up through environment variables, and compare the files left
 * there. Their notices go to a recorder instead of a message box; cleanup() puts the earlier
 * notifier back before the window is destroyed.
 */
#include "DesktopEntry.h"
#include "Fonts.h"
#include "NoticeBox.h"
#include "Untmath.h"
#include "controls/TRadioGroup.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// These expected notices have the caption|text|icon form that recordNotices() builds.
const QString Created = QStringLiteral("提示|快捷方式己建立|Information");
const QString Exists = QStringLiteral("提示|快捷方式己存在,不能重复建立|Warning");
const QString NoDesktopFolder =
    QStringLiteral("提示|无法在桌面建立快捷方式：找不到桌面文件夹。|Warning");
const QString LauncherFile = QStringLiteral("少儿数学软件-Mavrin工作室.desktop");

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so a leftover temporary file would be noticed.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A home folder of its own whose user-dirs.dirs names 桌面 as the desktop, as on a
// Chinese system; the real one comes back afterwards.
class ChineseHome
{
public:
    ChineseHome()
    {
        const QString config = dir_.filePath(QStringLiteral("config"));
        QDir().mkpath(config);
        QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
        // True only if the folder exists and the file was opened and written. The file is closed
        // when the constructor ends, so its text is on disk before a test reads it.
        valid_ = dir_.isValid() && dirs.open(QIODevice::WriteOnly) &&
                 dirs.write("# written by xdg-user-dirs-update\n"
                            "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n") > 0;
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    ~ChineseHome()
    {
        Restore("HOME", home_);
        Restore("XDG_CONFIG_HOME", configHome_);
    }
    ChineseHome(const ChineseHome&) = delete;
    // A copy would restore the environment a second time when it is destroyed.
    ChineseHome& operator=(const ChineseHome&) = delete;

    bool valid() const { return valid_; }
    QString path() const { return dir_.path(); }
    // Gives only the path. The folder is not created, so each test decides whether the desktop
    // exists.
    QString desktop() const { return dir_.filePath(QStringLiteral("桌面")); }

private:
    // Tells an unset variable from one set to an empty value, so that Restore can unset it again
    // instead of leaving it empty.
    static std::optional<QByteArray> Saved(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    // Member initialisers run before the constructor's body, so both values are saved before the
    // body overwrites the variables.
    std::optional<QByteArray> home_ = Saved("HOME");
    std::optional<QByteArray> configHome_ = Saved("XDG_CONFIG_HOME");
    QTemporaryDir dir_;
    bool valid_ = false;
};

} // namespace

class TestPopupMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemsAndCaptions();
    void rightClickOpensMenuOnBackgroundAndAnswersOnly_data();
    void rightClickOpensMenuOnBackgroundAndAnswersOnly();
    void menuKeyOpensMenuOnOperationsAndAnswers_data();
    void menuKeyOpensMenuOnOperationsAndAnswers();
    void alwaysOnTopTogglesAndKeepsPlace();
    void desktopShortcutOnTheUsersDesktopOnce();
    void desktopShortcutWithoutDesktopFolderSaysSo();

private:
    // Notes each notice as caption|text|icon instead of showing it.
    void recordNotices();

    std::unique_ptr<TFrmmath> w;
    QStringList notices_;
    Notifier previous_;
};

void TestPopupMenu::init()
{
    InstallFontSubstitutes();
    w = std::make_unique<TFrmmath>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestPopupMenu::cleanup()
{
    // Runs after failed tests too, so a recorder that points to this object does not stay
    // installed. The exchange leaves previous_ empty for the next test.
    SetNotifier(std::exchange(previous_, {}));
    w.reset();
}

void TestPopupMenu::itemsAndCaptions()
{
    const QList<QAction*> items = w->pm1->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], w->N1);
    // The design's captions end in a mnemonic mark, which is neither shown nor read.
    QCOMPARE(w->N1->text(), QStringLiteral("永在最前"));
    QVERIFY(w->N1->isCheckable());
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->text(), QStringLiteral("桌面快捷"));
}

void TestPopupMenu::rightClickOpensMenuOnBackgroundAndAnswersOnly_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("opens");
    QTest::newRow("background") << "img1" << true;
    QTest::newRow("answer list") << "rg3" << true;
    QTest::newRow("a choice inside the answer list") << "choice" << true;
    QTest::newRow("equation label") << "lbl1" << false;
    QTest::newRow("answer label") << "lbl5" << false;
    QTest::newRow("marks strip") << "pb1" << false;
    QTest::newRow("feedback box") << "Image1" << false;
    QTest::newRow("top bar") << "GroupBox1" << false;
    QTest::newRow("question button") << "btn2" << false;
}

void TestPopupMenu::rightClickOpensMenuOnBackgroundAndAnswersOnly()
{
    QFETCH(QString, control);
    QFETCH(bool, opens);

    // "choice" is not an object name but stands for the third button of the answer list.
    QWidget* target =
        control == QLatin1String("choice") ? w->rg3->Button(2) : w->findChild<QWidget*>(control);
    QVERIFY(target);
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    // Qt passes a context menu event that is not accepted on to the parent widgets, so the rows
    // with false also show that no panel above the control opens the menu.
    QApplication::sendEvent(target, &event);
    QCOMPARE(w->pm1->isVisible(), opens);
    w->pm1->hide();
}

void TestPopupMenu::menuKeyOpensMenuOnOperationsAndAnswers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("operation, Menu key")
        << "RadioButton3" << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("operation, Shift+F10")
        << "RadioButton1" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("answer, Menu key") << "choice" << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("answer, Shift+F10") << "choice" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestPopupMenu::menuKeyOpensMenuOnOperationsAndAnswers()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* target =
        control == QLatin1String("choice") ? w->rg3->Button(2) : w->findChild<QWidget*>(control);
    QVERIFY(target);
    // Puts the keyboard focus where a user would have it before pressing the key.
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(w->pm1->isVisible());
    w->pm1->hide();
}

// Changing the flags of a shown Qt window hides it and can move it, so visibility and geometry are
// checked after switching on and again after switching off.
void TestPopupMenu::alwaysOnTopTogglesAndKeepsPlace()
{
    const QRect place = w->geometry();

    w->N1->trigger();
    QVERIFY(w->N1->isChecked());
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), place);

    w->N1->trigger();
    QVERIFY(!w->N1->isChecked());
    QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), place);
}

void TestPopupMenu::recordNotices()
{
    notices_.clear();
    // Keeps the replaced notifier for cleanup(). Call this once per test: a second call would save
    // the recorder itself as the previous one.
    previous_ = SetNotifier([this](const desktop::Notice& n) {
        const char* icon = n.icon == desktop::NoticeIcon::Information ? "Information" : "Warning";
        notices_ += QString::fromStdString(n.caption + '|' + n.text + '|' + icon);
    });
}

void TestPopupMenu::desktopShortcutOnTheUsersDesktopOnce()
{
    ChineseHome home;
    QVERIFY(home.valid());
    // ChineseHome only names the desktop folder in its settings, so it is created here.
    QVERIFY(QDir().mkpath(home.desktop()));
    recordNotices();
    const QString launcher = home.desktop() + u'/' + LauncherFile;
    // The launcher must start the running program, which here is the test executable itself.
    const QByteArray expected = QByteArray::fromStdString(desktop::DesktopEntryText(
        desktop::ShortcutName,
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()));

    w->N3->trigger();
    QCOMPARE(Contents(launcher), expected);
    // The second time the file is already there, so the command must warn and leave its contents
    // as they were.
    w->N3->trigger();

    QCOMPARE(notices_, (QStringList{Created, Exists}));
    QCOMPARE(Entries(home.desktop()), QStringList{LauncherFile});
    QCOMPARE(Contents(launcher), expected);
    // The desktop named in user-dirs.dirs must be used, with no English-named folder made beside
    // it.
    QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/Desktop")));
}

void TestPopupMenu::desktopShortcutWithoutDesktopFolderSaysSo()
{
    ChineseHome home;
    QVERIFY(home.valid());
    recordNotices();

    w->N3->trigger();

    QCOMPARE(notices_, QStringList{NoDesktopFolder});
    // A missing desktop is reported, not created. Only the config folder made by ChineseHome may
    // be left in the home folder.
    QVERIFY(!QFileInfo::exists(home.desktop()));
    QCOMPARE(Entries(home.path()), QStringList{QStringLiteral("config")});
}

QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
