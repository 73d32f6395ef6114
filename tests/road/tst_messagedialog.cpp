// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs/application.h"
#include "platform/dialogs/messagedialog.h"
#include "tests/support/screenpixels.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Runs action on the message dialog once it is up and modal. A dialog still open after the
// timeout is closed, so a broken key never blocks the run.
class WhenModal
{
public:
    // Starts polling every 20 ms as soon as it is built, so it must be created before the blocking
    // showMessage call; the timer's checks then run inside the modal dialog's own event loop.
    explicit WhenModal(std::function<void(MessageDialog&)> action) : m_action(std::move(action))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // Until the message dialog is the active modal widget and visible, this gives null or
            // a hidden dialog, and the tick simply waits for the next one.
            auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (!m_ran) {
                m_ran = true;
                // The frame is recorded before the action runs, because the action may close the
                // dialog and its geometry would be gone afterwards.
                geometry = dialog->frameGeometry();
                m_action(*dialog);
                // The clock starts only after the action, so the ten seconds count from the key
                // press and not from when polling began.
                m_started.start();
            } else if (m_started.hasExpired(10000)) {
                timedOut = true;
                dialog->done(QDialog::Rejected);
            }
        });
        m_poll.start(20);
    }
    bool timedOut = false;
    QRect geometry;

private:
    std::function<void(MessageDialog&)> m_action;
    QTimer m_poll;
    QElapsedTimer m_started;
    bool m_ran = false;
};

void press(MessageDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The key goes to the focused child, such as the OK button, as a real key press would; the
    // dialog itself takes it when nothing inside has focus.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key, modifiers);
}
} // namespace

class TestMessageDialog : public QObject
{
    Q_OBJECT
private slots:
    void looks();
    void wrapsAtHalfTheScreen();
    void keysClose_data();
    void keysClose();
    void ctrlCCopiesText();
};

void TestMessageDialog::looks()
{
    MessageDialog dialog(u"未能取得有效数据"_s);
    dialog.centreOnScreen();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.windowTitle(), QCoreApplication::applicationName());
    QCOMPARE(dialog.text(), u"未能取得有效数据"_s);
    // The text uses the font the application gives QMessageBox, not the dialog's default font.
    QCOMPARE(dialog.textLabel()->font(), QApplication::font("QMessageBox"));
    // No icon: the only label is the text, and it shows no picture.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    QCOMPARE(labels, QList<QLabel*>{dialog.textLabel()});
    QVERIFY(dialog.textLabel()->pixmap().isNull());
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.constFirst()->text(), u"OK"_s);
    QVERIFY(buttons.constFirst()->isDefault());
    // The short text stays on one line.
    QCOMPARE(dialog.textLabel()->height(),
             dialog.textLabel()->heightForWidth(dialog.textLabel()->width()));
    // One line of text is shorter than two font lines, so a label that wrapped would fail here.
    QVERIFY(dialog.textLabel()->height() < 2 * QFontMetrics(dialog.textLabel()->font()).height());
    saveScreenshot(dialog, u"message-dialog"_s, 200, 20);
}

void TestMessageDialog::wrapsAtHalfTheScreen()
{
    const QString text = QString(u"韩语学习需要每天坚持练习听力和口语。"_s).repeated(20) +
                         u" and some words in Latin script at the end"_s;
    MessageDialog dialog(text);
    dialog.centreOnScreen();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With integer division on a 1920-pixel screen, half is 960, and the label must then be
    // between 865 and 960 pixels wide.
    const int half = dialog.screen()->geometry().width() / 2;
    QVERIFY(dialog.textLabel()->width() <= half);
    QVERIFY(dialog.textLabel()->width() > half * 9 / 10); // wraps late, not early
    // Every wrapped line is shown: the label is as high as the wrapped text needs.
    QVERIFY(dialog.textLabel()->height() >=
            dialog.textLabel()->heightForWidth(dialog.textLabel()->width()));
    // More than three font lines tall shows that the long text really wrapped.
    QVERIFY(dialog.textLabel()->height() > 3 * QFontMetrics(dialog.textLabel()->font()).height());
}

void TestMessageDialog::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    // Space only presses a focused button, so this row clicks the OK button directly instead of
    // the dialog's focus widget.
    QTest::newRow("Space on the button") << int(Qt::Key_Space);
}

void TestMessageDialog::keysClose()
{
    QFETCH(int, key);
    WhenModal modal([key](MessageDialog& dialog) {
        if (key == Qt::Key_Space)
            QTest::keyClick(dialog.okButton(), Qt::Key_Space);
        else
            press(dialog, Qt::Key(key));
    });
    // showMessage runs its own event loop, and the WhenModal timer's key press fires inside that
    // loop.
    MessageDialog::showMessage(u"未能取得有效数据"_s); // returns once the key closed it
    QVERIFY(!modal.timedOut);
    // Centred on the screen.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // The centres may differ by at most 2 in Manhattan length: an offset of (1,1) passes, but
    // (2,1) fails.
    QVERIFY2(
        (modal.geometry.center() - centre).manhattanLength() <= 2,
        qPrintable(u"%1,%2"_s.arg(modal.geometry.center().x()).arg(modal.geometry.center().y())));
}

void TestMessageDialog::ctrlCCopiesText()
{
    // The clipboard is first set to other text, so it can only hold the dialog's text if Ctrl+C
    // copied it.
    QGuiApplication::clipboard()->setText(u"before"_s);
    WhenModal modal([](MessageDialog& dialog) {
        press(dialog, Qt::Key_C, Qt::ControlModifier);
        // Escape closes the dialog, which lets showMessage return and the clipboard check run.
        press(dialog, Qt::Key_Escape);
    });
    MessageDialog::showMessage(u"未能取得有效数据"_s);
    QVERIFY(!modal.timedOut);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"未能取得有效数据"_s);
}

int main(int argc, char* argv[])
{
    // Application is built before the tests run, because looks compares the dialog's title with
    // the application name.
    Application app(argc, argv);
    TestMessageDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagedialog.moc"
