// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/skin/compressedstoredskin.h"
#include "platform/skin/skincaption.h"
#include "platform/skin/skindata.h"
#include "platform/skin/skinform.h"
#include "tests/support/menus.h"
#include "window/mainform.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QResource>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window in the skinned frame, as the main window has it.
struct SkinnedWindow
{
    // The skin is a member initialised with &window before this body runs, so the title and client
    // size reach a frame that already exists; the outer window then measures 400x200 grown by
    // SkinForm::frameMargins(), which closeButtonCloses checks.
    SkinnedWindow()
    {
        window.setWindowTitle(u"LumetraV1.0.0"_s);
        skin.setClientSize(QSize(400, 200));
    }
    QWidget window;
    // Declared after window, so it is built with a parent that already exists and destroyed before
    // that parent.
    SkinForm skin{&window};
    SkinCaption* caption() const { return skin.caption(); }
};

// Searches every QToolButton below the caption, not only direct children, and returns the first
// whose accessible name matches, or null when no button carries the name.
QToolButton* captionButton(const SkinCaption* caption, const QString& name)
{
    for (QToolButton* button : caption->findChildren<QToolButton*>()) {
        if (button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

// A click or double-click as the window system delivers it.
QPoint inWindow(const QWidget* widget, const QPoint& pos)
{
    // Events sent to the window handle are in top-level coordinates, so a point in the caption is
    // mapped up to the window first.
    return widget->mapTo(widget->window(), pos);
}

} // namespace

// Each test builds its own SkinnedWindow, so no window state carries from one test to the next.
class TestSkin : public QObject
{
    Q_OBJECT
private slots:
    void captionButtons_data();
    void captionButtons();
    void closeButtonCloses();
    void systemMenuHoldsOnlyClose();
    void altF4Closes();
    void captionDoubleClickDoesNothing();
    void captionColourFollowsActivation();
    void skinIsStoredCompressed();
    void skinIsInPlaceBeforeFirstShow();
    void captionScreenshot();

private:
    void show(QWidget& window);
};

// Waits for activation, not only visibility: the key, menu and caption-colour tests need the
// window to hold focus.
void TestSkin::show(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// One row per caption button, by accessible name; only the system menu and close are enabled.
void TestSkin::captionButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("system menu") << u"System menu"_s << true;
    QTest::newRow("roll up") << u"Roll up"_s << false;
    QTest::newRow("minimize to tray") << u"Minimize to tray"_s << false;
    QTest::newRow("close") << u"Close"_s << true;
}

void TestSkin::captionButtons()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    SkinnedWindow w;
    show(w.window);
    const QToolButton* button = captionButton(w.caption(), name);
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->isEnabled(), enabled);
    // A disabled button looks it: its glyph is not the white of the working ones.
    const QImage glyph =
        button->icon().pixmap(QSize(12, 12), enabled ? QIcon::Normal : QIcon::Disabled).toImage();
    // Starting from black, the loop keeps the lightest fully opaque pixel, so antialiased edge
    // pixels never count; an enabled glyph must reach exactly white, and a disabled one must not.
    QColor brightest(Qt::black);
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QColor c = glyph.pixelColor(x, y);
            if (c.alpha() == 255 && c.lightness() > brightest.lightness())
                brightest = c;
        }
    }
    QCOMPARE(brightest == QColor(Qt::white), enabled);
    // These four and no minimize or maximize button; no window icon either.
    QCOMPARE(w.caption()->findChildren<QToolButton*>().size(), 4);
    // Frameless, so the caption and its buttons are the skin's own widgets and the window system
    // draws no title bar.
    QVERIFY(w.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A null icon and the application-wide icon both mean the window has no icon of its own.
    QVERIFY(w.window.windowIcon().isNull() ||
            w.window.windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
}

void TestSkin::closeButtonCloses()
{
    SkinnedWindow w;
    show(w.window);
    QToolButton* close = captionButton(w.caption(), u"Close"_s);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    // QTRY_VERIFY turns the event loop while it retries, so a close that arrives through queued
    // events still passes.
    QTRY_VERIFY(!w.window.isVisible());

    // The disabled ones do nothing when clicked.
    show(w.window);
    QToolButton* rollUp = captionButton(w.caption(), u"Roll up"_s);
    QTest::mouseClick(rollUp, Qt::LeftButton, {}, rollUp->rect().center());
    QVERIFY(w.window.isVisible());
    // The size is still the client size from SkinnedWindow grown by the frame margins, so the
    // disabled button left the geometry as it was.
    QCOMPARE(w.window.size(), QSize(400, 200).grownBy(SkinForm::frameMargins()));
}

void TestSkin::systemMenuHoldsOnlyClose()
{
    SkinnedWindow w;
    show(w.window);
    QToolButton* button = captionButton(w.caption(), u"System menu"_s);
    QVERIFY(button->menu());

    // The menu opens on a click and runs its own loop: look at it from inside that loop.
    QStringList texts;
    QKeySequence shortcut;
    // The click on a button with a menu returns only when the menu closes, so the checks are
    // queued on a zero timer that fires inside the menu's own loop.
    QTimer::singleShot(0, this, [&] {
        // With no popup up the lambda returns, texts stays empty and the comparison below fails.
        QMenu* menu = shownMenu();
        if (!menu)
            return;
        for (const QAction* action : menu->actions()) {
            texts << action->text();
            shortcut = action->shortcut();
        }
        // Down highlights the first and only action and Return triggers it, which also ends the
        // menu loop so the click below returns.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return); // choose "Close"
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(texts, QStringList{u"&Close"_s});
    QCOMPARE(shortcut, QKeySequence(Qt::ALT | Qt::Key_F4));
    QTRY_VERIFY(!w.window.isVisible());
}

void TestSkin::altF4Closes()
{
    SkinnedWindow w;
    // The child holds focus while the key goes in, so the shortcut must work when a control inside
    // the window has focus.
    auto* field = new QWidget(&w.window);
    field->setFocusPolicy(Qt::StrongFocus);
    show(w.window);
    field->setFocus();
    QTest::keyClick(&w.window, Qt::Key_F4, Qt::AltModifier);
    QTRY_VERIFY(!w.window.isVisible());
}

void TestSkin::captionDoubleClickDoesNothing()
{
    SkinnedWindow w;
    show(w.window);
    const QRect before = w.window.geometry();
    const QPoint at = inWindow(w.caption(), w.caption()->rect().center());
    // A click, then a double-click, then a release at the caption centre; afterwards the window
    // must be neither maximised, minimised nor moved.
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.window.windowState(), Qt::WindowNoState);
    QCOMPARE(w.window.geometry(), before);
}

void TestSkin::captionColourFollowsActivation()
{
    SkinnedWindow w;
    show(w.window);
    QCOMPARE(w.caption()->titleColor(), QColor(Qt::white));
    // Showing a second window moves activation away from w, which should grey its caption.
    QWidget other;
    other.resize(100, 100);
    other.move(w.window.geometry().bottomRight());
    show(other);
    // Activation changes arrive through events, so the colour is polled: grey (128, 128, 128)
    // while inactive, white again once w is reactivated.
    QTRY_COMPARE(w.caption()->titleColor(), QColor(128, 128, 128));
    w.window.activateWindow();
    QTRY_COMPARE(w.caption()->titleColor(), QColor(Qt::white));
}

void TestSkin::skinIsStoredCompressed()
{
    const CompressedStoredSkin skin;
    QCOMPARE(skin.fileName(), u"skin.ini"_s);
    QVERIFY(skin.styleSheet().contains(u"skinObject=\"button\""_s));
    QStringList files;
    // The resource path :/skin.ini is a folder, so walking it with Subdirectories lists every file
    // of the skin.
    QDirIterator it(u":/skin.ini"_s, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QVERIFY(files.contains(u":/skin.ini/skin.qss"_s));
    for (const QString& file : files) {
        const QResource resource(file);
        // Each file must be stored compressed and still hold data; QVERIFY2 names the file that
        // fails.
        QVERIFY2(resource.compressionAlgorithm() != QResource::NoCompression, qPrintable(file));
        QVERIFY2(resource.uncompressedSize() > 0, qPrintable(file));
    }
}

void TestSkin::skinIsInPlaceBeforeFirstShow()
{
    // The temporary folder and everything the form writes under it are removed when the test ends.
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(u"share"_s);
    // An address where nothing listens: the test needs no site.
    const TForm1 form(folder.path() + u"/lumetra"_s, u"http://127.0.0.1:9"_s);
    QVERIFY(!form.isVisible());
    // The attribute stays unset until show() or hide() is called, so the style sheet is checked on
    // a form that has never been shown.
    QVERIFY(!form.testAttribute(Qt::WA_WState_ExplicitShowHide));
    QCOMPARE(form.styleSheet(), CompressedStoredSkin().styleSheet());
    // The skinned controls name their skin object; the rule for each is in the skin.
    const std::pair<const QWidget*, QString> objects[] = {{form.LeftPanel, u"panel"_s},
                                                          {form.LeftPC, u"tab"_s},
                                                          {form.Course1, u"button"_s},
                                                          {form.spSkinScrollBar1, u"vscrollbar"_s}};
    // Each control must carry its property and the sheet must hold a selector for it, e.g.
    // [skinObject="tab"] for LeftPC.
    for (const auto& [control, name] : objects) {
        QCOMPARE(control->property("skinObject").toString(), name);
        QVERIFY2(form.styleSheet().contains(u"[skinObject=\"%1\"]"_s.arg(name)), qPrintable(name));
    }
}

// The caption, four times enlarged, saved when LUMETRA_SCREENSHOT_DIR names a folder.
void TestSkin::captionScreenshot()
{
    const QByteArray dir = qgetenv("LUMETRA_SCREENSHOT_DIR");
    // Without the variable the test reports a skip rather than a pass.
    if (dir.isEmpty())
        QSKIP("LUMETRA_SCREENSHOT_DIR is not set");
    SkinnedWindow w;
    // SkinnedWindow sets no style sheet, so the stored skin is applied here for the picture.
    w.window.setStyleSheet(CompressedStoredSkin().styleSheet());
    show(w.window);
    const QPixmap shot = w.caption()->grab();
    // Four times each side, e.g. a caption of 400x24 saves as 1600x96.
    shot.scaled(shot.size() * 4).save(QString::fromLocal8Bit(dir) + u"/caption.png"_s);
}

// Creates the QApplication and runs every private slot, each _data slot supplying the rows for its
// namesake.
QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
