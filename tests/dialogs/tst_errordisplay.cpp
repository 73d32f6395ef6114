// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/application.h"
#include "platform/dialogs/errordisplay.h"
#include "tests/support/guitestmain.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TestErrorDisplay : public QObject
{
    Q_OBJECT
private slots:
    // The sink installed by the handler test captures a list on that test's stack, so it is reset
    // after every test function to keep it from outliving that list.
    void cleanup() { ErrorDisplay::setSink({}); }

    void messageText_data();
    void messageText();
    void messageBox();
    void handlerErrorsReachTheDisplayAndTheLoopGoesOn_data();
    void handlerErrorsReachTheDisplayAndTheLoopGoesOn();
    void title_data();
    void title();
};

// The rows fix the rule: a period is added only when the last character's code is above that of
// '.', so '/' (0x2F), digits, letters and Han characters get one, while '-' (0x2D), ',', space,
// line break and '.' itself do not; empty text stays empty.
void TestErrorDisplay::messageText_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty stays empty") << QString() << QString();
    QTest::newRow("letter gets a period") << u"Access denied"_s << u"Access denied."_s;
    QTest::newRow("period kept single") << u"Done."_s << u"Done."_s;
    QTest::newRow("path after a line break")
        << u"No such file or directory\n/opt/lumetra/share/"_s
        << u"No such file or directory\n/opt/lumetra/share/."_s;
    QTest::newRow("line break at the end") << u"Failed\n"_s << u"Failed\n"_s;
    QTest::newRow("space at the end") << u"Failed "_s << u"Failed "_s;
    QTest::newRow("comma, below the period") << u"a,"_s << u"a,"_s;
    QTest::newRow("hyphen, below the period") << u"a-"_s << u"a-"_s;
    QTest::newRow("slash, above the period") << u"a/"_s << u"a/."_s;
    QTest::newRow("digit") << u"code 3"_s << u"code 3."_s;
    QTest::newRow("Chinese") << u"未能取得有效数据"_s << u"未能取得有效数据."_s;
}

void TestErrorDisplay::messageText()
{
    QFETCH(QString, what);
    QFETCH(QString, shown);
    QCOMPARE(ErrorDisplay::messageText(what), shown);
}

void TestErrorDisplay::messageBox()
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // show() blocks in the box's own modal loop, so this zero timer fires inside that loop, reads
    // the box, and clicks OK so that show() returns and the comparisons below can run.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text().remove(u'&');
        box->button(QMessageBox::Ok)->click();
    });
    ErrorDisplay::show(u"磁盘已满"_s);
    // The application title, from the program file "tst_errordisplay".
    QCOMPARE(title, u"tst_errordisplay"_s);
    QCOMPARE(text, u"磁盘已满."_s);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QStringList{u"OK"_s});
}

void TestErrorDisplay::handlerErrorsReachTheDisplayAndTheLoopGoesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("standard exception") << 0 << u"Cannot open x.jpeg."_s;
    QTest::newRow("anything else") << 1 << u"Unknown error."_s;
}

void TestErrorDisplay::handlerErrorsReachTheDisplayAndTheLoopGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QStringList shownTexts;
    // With a sink set, the texts are collected here instead of opening a message box that would
    // block the loop.
    ErrorDisplay::setSink([&](const QString& t) { shownTexts << t; });
    bool laterRan = false;
    // Both run as event handlers of the loop: the first throws, the second must still run.
    QTimer::singleShot(0, this, [kind] {
        if (kind == 0)
            throw std::runtime_error("Cannot open x.jpeg");
        // An int is not a std::exception, so there is no what() text and the display falls back to
        // the generic message.
        throw 42;
    });
    // QTRY_VERIFY keeps the event loop running; this later timer only fires if the throwing
    // handler neither ended the loop nor escaped it.
    QTimer::singleShot(10, this, [&] { laterRan = true; });
    QTRY_VERIFY(laterRan);
    // Exactly one text: the exception was shown once, and what() gained its period.
    QCOMPARE(shownTexts, QStringList{shown});
}

void TestErrorDisplay::title_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    // The rows fix the rule: take the name after the last slash, cut it at its first dot, keep the
    // first character as it is and lower the rest; a name that starts with a dot gives an empty
    // title.
    QTest::newRow("lower case") << u"/opt/lumetra/lumetra"_s << u"lumetra"_s;
    QTest::newRow("first kept, rest lowered") << u"/opt/LUMETRA"_s << u"Lumetra"_s;
    QTest::newRow("from the first dot") << u"/opt/Lumetra.V1.exe"_s << u"Lumetra"_s;
    QTest::newRow("dots in the folder") << u"/opt/a.b/KoreanPal"_s << u"Koreanpal"_s;
    QTest::newRow("Chinese name") << u"/opt/韩语Lumetra.bin"_s << u"韩语lumetra"_s;
    QTest::newRow("nothing before the dot") << u"/opt/.lumetra"_s << QString();
}

void TestErrorDisplay::title()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(Application::titleFor(programFile), title);
}

LUMETRA_GUI_TEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"
