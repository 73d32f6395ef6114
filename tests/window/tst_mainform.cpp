// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser/webbrowser.h"
#include "platform/dialogs/application.h"
#include "platform/dialogs/errordisplay.h"
#include "platform/player/player.h"
#include "platform/shelllist/shelllist.h"
#include "tests/support/firstpaintprobe.h"
#include "tests/support/guitestmain.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"
#include "window/chaptertreeview.h"
#include "window/mainform.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QWebEnginePage>
#include <memory>

using namespace Qt::StringLiterals;

// One character drawn black on white in font.
static QImage drawn(const QFont& font, QChar c)
{
    // The image is twice the font's resolved pixel size on each side, so a centred glyph fits
    // whole; the caller compares two such images pixel for pixel, so both must come from the same
    // size.
    const int size = QFontInfo(font).pixelSize() * 2;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QString(c));
    return image;
}

// A program folder laid out as the build lays out the runtime folder.
class ProgramFolder : public QTemporaryDir
{
public:
    // myfav and tmp are always made; share is made only when withShare is true, which missingShare
    // turns off.
    explicit ProgramFolder(bool withShare = true)
    {
        for (const char* sub : {"myfav", "tmp"})
            QDir(path()).mkdir(QString::fromLatin1(sub));
        if (withShare)
            QDir(path()).mkdir(u"share"_s);
    }
    // The program file itself is never created; only its folder matters to the window.
    QString programFile() const { return path() + u"/lumetra"_s; }
};

// An address on this machine where nothing listens: the connection is refused at once.
static QString closedPortAddress()
{
    // The probe is destroyed when the function returns, which closes the port it was given, so the
    // address names a free local port.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return u"http://127.0.0.1:%1"_s.arg(probe.serverPort());
}

class TestMainForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pages_data();
    void pages();
    void titles();
    void baseDir_data();
    void baseDir();
    void navigations();
    void coursePageAfterFirstPaint();
    void missingShare();
    void unreachableSite();
    void geometry_data();
    void geometry();
    void courseButtons_data();
    void courseButtons();
    void tabOrder();
    void treeScrollBar();
    void chineseGlyphs_data();
    void chineseGlyphs();
    void koreanGlyphs_data();
    void koreanGlyphs();

private:
    // Creates and shows the window; errors of its creation are collected instead of shown.
    TForm1& open(const QString& programFile, const QString& site);

    // Parented to the test object but deleted in cleanup, so each test function starts with a
    // fresh server and an empty list of requested paths.
    TestHttpServer* m_server = nullptr;
    std::unique_ptr<TForm1> m_form;
    // Filled by the error sink set in init, in place of message boxes.
    QStringList m_errors;
};

void TestMainForm::init()
{
    m_server = new TestHttpServer(this);
    m_server->setBody(u"<html><body style='font-family:sans-serif'><h2>韩语网址 %1</h2>"
                      u"<p>我们要学会珍惜生活中的每一天。</p></body></html>"_s.toUtf8());
    m_errors.clear();
    // The sink captures this, so cleanup must clear it before the test object could go away.
    ErrorDisplay::setSink([this](const QString& text) { m_errors << text; });
}

void TestMainForm::cleanup()
{
    // The window is destroyed first, while the error sink and the server it was talking to still
    // exist.
    m_form.reset();
    ErrorDisplay::setSink({});
    delete m_server;
}

// Problems are only warned about, because QVERIFY returns from the function and so cannot be used
// in one that returns a reference.
TForm1& TestMainForm::open(const QString& programFile, const QString& site)
{
    m_form = std::make_unique<TForm1>(programFile, site);
    m_form->show();
    // Without a window manager X gives focus only to a window that is already mapped.
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        qWarning("window not exposed");
    // Activation gives the window keyboard focus, which tabOrder depends on.
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form.get()))
        qWarning("window not active");
    return *m_form;
}

void TestMainForm::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("home") << 0 << u"题在首页"_s;
    QTest::newRow("courses") << 1 << u"韩语视频教程"_s;
    QTest::newRow("shared articles") << 2 << u"经验文章交流"_s;
    QTest::newRow("recommended sites") << 3 << u"韩语网址推荐"_s;
    QTest::newRow("current topics") << 4 << u"韩国在流行*"_s;
}

// For each of the five pages: the caption and sheet at that index, then a real click on its tab;
// the test waits for the page to load only when the sheet holds a browser that is still loading,
// since a spy made after loadFinished would wait in vain.
void TestMainForm::pages()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    QCOMPARE(form.LeftPC->count(), 5);
    QCOMPARE(form.LeftPC->currentIndex(), 0); // the first page is active at start
    QCOMPARE(form.LeftPC->tabText(index), caption);
    // Indexed by the data row's index, 0 to 4, in the order of pages_data.
    QWidget* const sheets[] = {form.spSkinTabSheet1, form.spSkinTabSheet2, form.spSkinTabSheet3,
                               form.spSkinTabSheet4, form.spSkinTabSheet5};
    QCOMPARE(form.LeftPC->widget(index), sheets[index]);

    // Reach the page as a learner does: click its tab.
    QTabBar* tabs = form.LeftPC->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QCOMPARE(form.LeftPC->currentIndex(), index);
    if (WebBrowser* browser = sheets[index]->findChild<WebBrowser*>()) {
        QSignalSpy loaded(browser->page(), &QWebEnginePage::loadFinished);
        if (browser->page()->isLoading())
            QVERIFY(loaded.wait(20000));
    }
    // Screenshots are numbered from 1, so index 0 gives "page1".
    saveScreenshot(*m_form, u"page%1"_s.arg(index + 1));
}

void TestMainForm::titles()
{
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    QCOMPARE(form.windowTitle(), u"LumetraV1.0.0"_s);
    // Message boxes are captioned with the application title, from the program's file name.
    QCOMPARE(QCoreApplication::applicationName(), u"tst_mainform"_s);
}

void TestMainForm::baseDir_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("baseDir");
    // folderOf keeps the trailing slash and cuts only at the last '/', so dots in folder names do
    // not matter: "/home/a.b/run.d/lumetra.bin" gives "/home/a.b/run.d/", and a program in the
    // root gives "/".
    QTest::newRow("plain") << u"/opt/lumetra/lumetra"_s << u"/opt/lumetra/"_s;
    QTest::newRow("dots in folders") << u"/home/a.b/run.d/lumetra.bin"_s << u"/home/a.b/run.d/"_s;
    QTest::newRow("chinese folder") << u"/home/学习/韩语/lumetra"_s << u"/home/学习/韩语/"_s;
    QTest::newRow("root") << u"/lumetra"_s << u"/"_s;
}

void TestMainForm::baseDir()
{
    QFETCH(QString, programFile);
    QFETCH(QString, baseDir);
    QCOMPARE(TForm1::folderOf(programFile), baseDir);
}

void TestMainForm::navigations()
{
    const ProgramFolder folder; // "share/" present and empty
    TForm1& form = open(folder.programFile(), m_server->address());
    QVERIFY(m_errors.isEmpty());
    // The window sets the globals BaseDir, with a trailing slash, and BaseUrl, the site address as
    // given.
    QCOMPARE(BaseDir, folder.path() + u'/');
    QCOMPARE(BaseUrl, m_server->address());
    QCOMPARE(form.ShareExplorer->folder(), QDir(folder.path() + u"/share/"_s).absolutePath());

    const QString site = m_server->address();
    // Each browser's requested URL is the site address followed by a fixed path.
    QCOMPARE(form.HomeWB->requestedUrl(), QUrl(site + u"/soft/kr/self_intro.php"_s));
    QCOMPARE(form.UrlNavWB->requestedUrl(), QUrl(site + u"/soft/kr/web_url.php"_s));
    QCOMPARE(form.corvanelWB->requestedUrl(), QUrl(site + u"/topic/kr.php"_s));
    // The engine really asks the site for the three pages.
    for (const QString& path :
         {u"/soft/kr/self_intro.php"_s, u"/soft/kr/web_url.php"_s, u"/topic/kr.php"_s})
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestedPaths().contains(path), 20000);
}

// As the program makes it: the window is painted before its course page is made, which comes at
// once after and works as ever; the folders are read with the window, as before.
void TestMainForm::coursePageAfterFirstPaint()
{
    const ProgramFolder folder;
    QFile note(folder.path() + u"/share/notes.txt"_s);
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.close();
    // This constructor takes the folders and the course-page mode; until the window is shown, the
    // player, course buttons and tree do not exist yet.
    m_form = std::make_unique<TForm1>(ProgramFolders::portable(folder.path()),
                                      TForm1::CoursePage::AfterFirstPaint, m_server->address());
    TForm1& form = *m_form;
    QVERIFY(!form.Player && !form.Course1 && !form.episodeTV);
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(BaseDir, folder.path() + u'/');
    QCOMPARE(form.ShareExplorer->folder(), QDir(folder.path() + u"/share/"_s).absolutePath());
    QCOMPARE(form.UrlNavWB->requestedUrl(), QUrl(m_server->address() + u"/soft/kr/web_url.php"_s));
    // Starts true, so the check below fails unless the probe's callback actually ran and found no
    // player.
    bool coursePageAtFirstPaint = true;
    // The callback runs at the window's first paint and records whether the course page existed by
    // then.
    const FirstPaintProbe probe(&form, [&] { coursePageAtFirstPaint = form.Player != nullptr; });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(probe.painted());
    QVERIFY2(!coursePageAtFirstPaint, "the course page was made before the first paint");

    // The course page is made soon after the first paint, so it is waited for rather than expected
    // at once.
    QTRY_VERIFY(form.Player);
    // The course page, reached with the mouse, shows its buttons, tree and player; on the
    // screen, the player's idle area turns black where the home page was.
    const auto blackShare = [&form] {
        // Samples every fourth pixel in both directions and counts grey values below 16 as black;
        // a 577 × 472 player gives 145 × 118 = 17110 samples; an empty grab gives 0 instead of
        // dividing by zero.
        const QImage shown = screenPixels(*form.Player);
        int black = 0;
        int all = 0;
        for (int y = 0; y < shown.height(); y += 4) {
            for (int x = 0; x < shown.width(); x += 4, ++all)
                black += qGray(shown.pixel(x, y)) < 16;
        }
        return all ? double(black) / all : 0.0;
    };
    // While the home page is shown, the player's area on screen holds mostly the home page, not
    // black.
    QVERIFY(blackShare() < 0.5);
    QTabBar* tabs = form.LeftPC->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(form.LeftPC->currentIndex(), 1);
    QTRY_VERIFY(form.Course1->isVisible() && form.episodeTV->isVisible() &&
                form.Player->isVisible());
    // The course buttons belong to the main window itself, not to a separate top-level window.
    QCOMPARE(form.Course1->window(), &form);
    // Once the course page is shown, more than 90 % of the player's sampled pixels must be black.
    QTRY_VERIFY(blackShare() > 0.9);
}

void TestMainForm::missingShare()
{
    // No share folder, so the window reports exactly one error and leaves the site alone.
    const ProgramFolder folder(false);
    TForm1& form = open(folder.programFile(), m_server->address());
    QCOMPARE(m_errors.size(), 1);
    // The error text must end with a newline followed by the missing share path written as
    // "share/.".
    QVERIFY2(m_errors.constFirst().endsWith(u'\n' + folder.path() + u"/share/."_s),
             qPrintable(m_errors.constFirst()));
    QVERIFY(BaseUrl.isEmpty());
    for (const WebBrowser* browser : {form.HomeWB, form.UrlNavWB, form.corvanelWB})
        QVERIFY(browser->requestedUrl().isEmpty());
    // The share list must not show the missing folder.
    QVERIFY(form.ShareExplorer->folder() != folder.path() + u"/share"_s);
    // The browsers stay blank: nothing is ever asked of the site.
    QTest::qWait(500); // give a wrong navigation the chance to reach the server
    QVERIFY(m_server->requestedPaths().isEmpty());
}

void TestMainForm::unreachableSite()
{
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), closedPortAddress());
    // The refused load may end before a spy could watch it; the page's state tells.
    QWebEnginePage* page = form.corvanelWB->page();
    // Done when loading has stopped and the page is at the URL it was asked for, whether the load
    // succeeded or not.
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->url() == form.corvanelWB->requestedUrl(),
                             20000);
    QVERIFY(m_errors.isEmpty()); // the program is not told
    // The engine shows its own error page in place of the site's.
    // Asked again until it shows; a late answer may arrive after this test, so it writes into
    // what it holds itself.
    const auto text = std::make_shared<QString>();
    // The comma expression first asks for the page text, then checks what earlier answers
    // delivered; the first tries may still see an empty string.
    QTRY_VERIFY_WITH_TIMEOUT((page->toPlainText([text](const QString& t) { *text = t; }),
                              text->contains(u"127.0.0.1"_s)),
                             10000);
    // Page index 4 is shown so the screenshot has the error page in it.
    form.LeftPC->setCurrentIndex(4);
    saveScreenshot(*m_form, u"unreachable"_s);
}

void TestMainForm::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    // Rectangles are in design pixels, relative to each widget's parent.
    QTest::newRow("motto") << u"spSkinStdLabel1"_s << QRect(64, 72, 665, 19);
    QTest::newRow("attribution") << u"spSkinStdLabel2"_s << QRect(536, 112, 267, 19);
    QTest::newRow("home browser") << u"HomeWB"_s << QRect(64, 192, 697, 233);
    QTest::newRow("label 1") << u"Label1"_s << QRect(24, 8, 137, 16);
    QTest::newRow("label 2") << u"Label2"_s << QRect(160, 8, 154, 16);
    QTest::newRow("label 3") << u"Label3"_s << QRect(312, 8, 85, 16);
    QTest::newRow("tree") << u"episodeTV"_s << QRect(136, 28, 121, 472);
    QTest::newRow("scroll bar") << u"spSkinScrollBar1"_s << QRect(256, 28, 19, 472);
    QTest::newRow("player") << u"Player"_s << QRect(280, 28, 577, 472);
    QTest::newRow("page control") << u"LeftPC"_s << QRect(1, 1, 866, 526);
    QTest::newRow("page") << u"spSkinTabSheet1"_s << QRect(0, 0, 864, 504);
}

void TestMainForm::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    const QMap<QString, QWidget*> widgets = {{u"spSkinStdLabel1"_s, form.spSkinStdLabel1},
                                             {u"spSkinStdLabel2"_s, form.spSkinStdLabel2},
                                             {u"HomeWB"_s, form.HomeWB},
                                             {u"Label1"_s, form.Label1},
                                             {u"Label2"_s, form.Label2},
                                             {u"Label3"_s, form.Label3},
                                             {u"episodeTV"_s, form.episodeTV},
                                             {u"spSkinScrollBar1"_s, form.spSkinScrollBar1},
                                             {u"Player"_s, form.Player},
                                             {u"LeftPC"_s, form.LeftPC},
                                             {u"spSkinTabSheet1"_s, form.spSkinTabSheet1}};
    QWidget* widget = widgets.value(name);
    // Only the size of the tab sheet is compared.
    if (name == u"spSkinTabSheet1") {
        QCOMPARE(widget->size(), expected.size());
    } else if (name.startsWith(u"spSkinStdLabel")) {
        // The motto's boxes grow around the design's to hold a whole line of their font.
        const QRect box = widget->geometry();
        QCOMPARE(box.left(), expected.left());
        QCOMPARE(box.width(), expected.width());
        QVERIFY(box.contains(expected));
        QVERIFY(qAbs(box.center().y() - expected.center().y()) <= 1);
        QVERIFY(box.height() >= QFontMetrics(widget->font()).height());
    } else {
        QCOMPARE(widget->geometry(), expected);
    }

    // The client area is 868 × 528, and the window sits at the centre of the screen.
    QCOMPARE(form.contentsRect().size(), QSize(868, 528));
    QCOMPARE(form.LeftPanel->geometry(), form.contentsRect());
    const QRect screen = form.screen()->geometry();
    // One pixel of slack allows for integer rounding when the window is centred.
    QVERIFY(qAbs(form.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form.geometry().center().y() - screen.center().y()) <= 1);
}

void TestMainForm::courseButtons_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("top");
    // Each button is 32 pixels below the one before it, starting at 28: button n is at 28 + 32 ×
    // (n − 1), so button 15 is at 476.
    QTest::newRow("1") << u"Course1"_s << u"韩语学习视频教程"_s
                       << u"[韩语学习视频教程]FLASH版(50课).jpeg"_s << 28;
    QTest::newRow("2") << u"Course2"_s << u"KBS韩国语教学"_s << u"KBS韩国语教学.jpeg"_s << 60;
    QTest::newRow("3") << u"Course3"_s << u"Speak Korean"_s << u"Speak Korean.jpeg"_s << 92;
    QTest::newRow("4") << u"Course4"_s << u"观光韩国语"_s << u"观光韩国语.jpeg"_s << 124;
    QTest::newRow("5") << u"Course5"_s << u"韩国语口语"_s << u"韩国语口语.jpeg"_s << 156;
    QTest::newRow("6") << u"Course6"_s << u"韩国语语音"_s << u"韩国语语音.jpeg"_s << 188;
    QTest::newRow("7") << u"Course7"_s << u"韩语讲座"_s << u"韩语讲座.jpeg"_s << 220;
    QTest::newRow("8") << u"Course8"_s << u"韩语教程"_s << u"韩语教程.jpeg"_s << 252;
    QTest::newRow("9") << u"Course9"_s << u"韩语入门"_s << u"韩语入门.jpeg"_s << 284;
    QTest::newRow("10") << u"Course10"_s << u"韩语中级听力"_s << u"韩语中级听力.jpeg"_s << 316;
    QTest::newRow("11") << u"Course11"_s << u"实用韩国语"_s << u"实用韩国语.jpeg"_s << 348;
    QTest::newRow("12") << u"Course12"_s << u"实用韩语"_s << u"实用韩语.jpeg"_s << 380;
    QTest::newRow("13") << u"Course13"_s << u"实用韩语单词"_s << u"实用韩语单词500个(16课).jpeg"_s
                        << 412;
    QTest::newRow("14") << u"Course14"_s << u"我爱韩国语KBS"_s << u"我爱韩国语KBS.jpeg"_s << 444;
    QTest::newRow("15") << u"Course15"_s << u"中级韩语"_s << u"中级韩语.jpeg"_s << 476;
}

namespace {
// The order in which Tab moves between the buttons: 6 down to 1, then 7 to 12, then 14 before 13,
// then 15.
QList<QPushButton*> coursesInTabOrder(const TForm1& f)
{
    return {f.Course6,  f.Course5,  f.Course4,  f.Course3,  f.Course2,
            f.Course1,  f.Course7,  f.Course8,  f.Course9,  f.Course10,
            f.Course11, f.Course12, f.Course14, f.Course13, f.Course15};
}
} // namespace

void TestMainForm::courseButtons()
{
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(int, top);
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    const QList<QPushButton*> buttons = coursesInTabOrder(form);
    const QPushButton* button = nullptr;
    // Found by caption alone, so the check below proves the caption sits on the button of the
    // right number.
    for (const QPushButton* b : buttons) {
        if (b->text() == caption)
            button = b;
    }
    QVERIFY(button);
    // mid(6) drops the six letters "Course", so "Course13" gives 13, which is used as a 1-based
    // index into byNumber.
    const int number = field.mid(6).toInt();
    const QPushButton* const byNumber[] = {
        form.Course1,  form.Course2,  form.Course3,  form.Course4,  form.Course5,
        form.Course6,  form.Course7,  form.Course8,  form.Course9,  form.Course10,
        form.Course11, form.Course12, form.Course13, form.Course14, form.Course15};
    QCOMPARE(button, byNumber[number - 1]);
    QCOMPARE(button->geometry(), QRect(15, top, 113, 25));
    // The package file name is kept in the dynamic property "Hint".
    QCOMPARE(button->property("Hint").toString(), hint);
    QVERIFY(button->toolTip().isEmpty()); // the package name is never shown
    QCOMPARE(button->parentWidget(), form.spSkinTabSheet2);
}

void TestMainForm::tabOrder()
{
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    // The course page is opened first so its buttons are visible and can take focus.
    QTest::mouseClick(form.LeftPC->tabBar(), Qt::LeftButton, {},
                      form.LeftPC->tabBar()->tabRect(1).center());
    QList<QWidget*> expected;
    for (QPushButton* b : coursesInTabOrder(form))
        expected << b;
    expected << form.episodeTV;
    // Focus starts at the first button in tab order, and each Tab press must move it to the next
    // widget; the last press goes from Course15 to the tree.
    expected.constFirst()->setFocus(Qt::TabFocusReason);
    // Focus arrives through events, so it is waited for.
    QTRY_COMPARE(QApplication::focusWidget(), expected.constFirst());
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }
}

void TestMainForm::treeScrollBar()
{
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    form.LeftPC->setCurrentIndex(1);
    // An empty tree does not overflow, so the outer bar is hidden.
    QVERIFY(!form.spSkinScrollBar1->isVisible());
    QTreeWidgetItem* root = new QTreeWidgetItem(form.episodeTV, {u"韩语入门"_s});
    // Eighty lessons under one expanded root are far more than the 472-pixel-high tree can show.
    for (int i = 0; i < 80; ++i)
        new QTreeWidgetItem(root, {u"第%1课"_s.arg(i + 1)});
    root->setExpanded(true);
    QTRY_VERIFY(form.spSkinScrollBar1->isVisible());
    // The outer bar drives the tree: a click below its handle pages down.
    QScrollBar* bar = form.spSkinScrollBar1;
    // A click 30 pixels above the bottom of the bar lands below the handle, which starts at the
    // top.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
    QTRY_VERIFY(form.episodeTV->verticalScrollBar()->value() > 0);
    // The outer bar and the tree's own scroll bar must hold the same value.
    QCOMPARE(bar->value(), form.episodeTV->verticalScrollBar()->value());
    saveScreenshot(*m_form, u"tree-overflow"_s);
    root->setExpanded(false);
    QTRY_VERIFY(!form.spSkinScrollBar1->isVisible());
}

void TestMainForm::chineseGlyphs_data()
{
    QTest::addColumn<QString>("widget");
    QTest::newRow("home page motto") << u"spSkinStdLabel1"_s;
    QTest::newRow("course page label") << u"Label1"_s;
    QTest::newRow("course button") << u"Course1"_s;
    QTest::newRow("chapter tree") << u"episodeTV"_s;
    QTest::newRow("tabs") << u"tabs"_s;
}

// Han characters must come from the Simplified Chinese face whatever family a control asks for;
// the locale here is C, where the system's fallback would pick Japanese forms.
void TestMainForm::chineseGlyphs()
{
    QFETCH(QString, widget);
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    const QMap<QString, QWidget*> widgets = {{u"spSkinStdLabel1"_s, form.spSkinStdLabel1},
                                             {u"Label1"_s, form.Label1},
                                             {u"Course1"_s, form.Course1},
                                             {u"episodeTV"_s, form.episodeTV},
                                             {u"tabs"_s, form.LeftPC->tabBar()}};
    // The glyph runs of a laid-out line show which real font each character came from after
    // fallback, whatever family the widget's font names.
    QTextLayout layout(u"韩语视频教程"_s, widgets.value(widget)->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun& run : runs)
        QCOMPARE(run.rawFont().familyName().toLower(), u"noto sans cjk sc"_s);
}

void TestMainForm::koreanGlyphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("face");  // the face whose glyphs the tree must show
    QTest::addColumn<QString>("other"); // a face whose glyphs differ
    QTest::newRow("Hangul syllables") << u"안녕하세요"_s << u"Noto Sans CJK KR"_s << QString();
    QTest::newRow("Hangul letters") << u"ㅏㅓㅗㅜㄱㄴ"_s << u"Noto Sans CJK KR"_s << QString();
    QTest::newRow("Han beside them") << u"骨直"_s << u"Noto Sans CJK SC"_s << u"Noto Sans CJK JP"_s;
}

// A chapter line mixes Korean and Chinese: the tree draws Hangul in Korean glyph forms and Han
// characters in Simplified ones, each glyph as the named face draws it.
void TestMainForm::koreanGlyphs()
{
    QFETCH(QString, text);
    QFETCH(QString, face);
    QFETCH(QString, other);
    const ProgramFolder folder;
    TForm1& form = open(folder.programFile(), m_server->address());
    // Large enough for the glyph forms to differ in pixels.
    QFont tree = form.episodeTV->font();
    // Both fonts are set to the same pixel size, so their images can be compared pixel for pixel.
    tree.setPixelSize(48);
    QFont expected(face);
    expected.setPixelSize(48);
    // Without font merging, the expected face draws only its own glyphs, and the QFontInfo check
    // below confirms that this face is installed.
    expected.setStyleStrategy(QFont::NoFontMerging);
    QCOMPARE(QFontInfo(expected).family(), face);
    // Used only when the row names another face; with an empty name it is never drawn.
    QFont unlike(other);
    unlike.setPixelSize(48);
    unlike.setStyleStrategy(QFont::NoFontMerging);
    for (const QChar c : text) {
        const QImage shown = drawn(tree, c);
        // Each character the tree's font draws must match the named face exactly and, where one is
        // given, differ from the other face.
        QVERIFY2(shown == drawn(expected, c), qPrintable(QString(c)));
        if (!other.isEmpty())
            QVERIFY2(shown != drawn(unlike, c), qPrintable(QString(c)));
    }
}

// The test runs as its own process with the program's Application object.
LUMETRA_PROCESS_TEST_MAIN(TestMainForm, Application)

#include "tst_mainform.moc"
