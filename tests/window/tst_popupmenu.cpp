#include "Fonts.h"
#include "Untmath.h"
#include "controls/TRadioGroup.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <memory>

class TestPopupMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { w.reset(); }
    void itemsAndCaptions();
    void rightClickOpensMenuOnBackgroundAndAnswersOnly_data();
    void rightClickOpensMenuOnBackgroundAndAnswersOnly();
    void alwaysOnTopTogglesAndKeepsPlace();

private:
    std::unique_ptr<TFrmmath> w;
};

void TestPopupMenu::init()
{
    InstallFontSubstitutes();
    w = std::make_unique<TFrmmath>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestPopupMenu::itemsAndCaptions()
{
    const QList<QAction*> items = w->pm1->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0], w->N1);
    QCOMPARE(w->N1->text(), QStringLiteral("永在最前&"));
    QVERIFY(w->N1->isCheckable());
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->text(), QStringLiteral("桌面快捷&"));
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

    QWidget* target =
        control == QLatin1String("choice") ? w->rg3->Button(2) : w->findChild<QWidget*>(control);
    QVERIFY(target);
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    QCOMPARE(w->pm1->isVisible(), opens);
    w->pm1->hide();
}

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

QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
