// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/browser/webbrowser.h"
#include "tests/support/guitestmain.h"
#include "tests/support/testhttpserver.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The whole page is one link that asks for a new window; the title tells that a press arrived.
const QByteArray linkPage = "<html><head><script>"
                            "addEventListener('mousedown', () => { document.title = 'pressed'; });"
                            "</script></head><body style='margin:0'>"
                            "<a href='/second' target='_blank' "
                            "style='display:block;width:100vw;height:100vh'>%1</a>"
                            "</body></html>";

// The browser windows on screen other than the given one.
QList<WebBrowser*> otherBrowserWindows(const WebBrowser* except)
{
    QList<WebBrowser*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* browser = qobject_cast<WebBrowser*>(widget);
        if (browser && browser != except && browser->isVisible())
            found << browser;
    }
    return found;
}

// Where the engine takes its input: the view's render widget.
QWidget* renderWidget(const WebBrowser& browser)
{
    const auto* view = browser.findChild<QWebEngineView*>();
    return view ? view->focusProxy() : nullptr;
}

} // namespace

class TestWebBrowser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsBlank();
    void linkForNewWindowOpensSeparateWindow();
    void ctrlNOpensNothing();
    void droppedFileOpensInBrowser();

private:
    // A browser on screen with the server's page loaded.
    void openLoaded(const QString& path);

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<WebBrowser> m_browser;
};

void TestWebBrowser::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->setBody(linkPage);
    m_browser = std::make_unique<WebBrowser>();
    m_browser->resize(400, 300);
}

void TestWebBrowser::cleanup()
{
    m_browser.reset(); // its new windows go with it
    QTRY_VERIFY(otherBrowserWindows(nullptr).isEmpty());
    m_server.reset();
}

void TestWebBrowser::openLoaded(const QString& path)
{
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser.get()));
    QSignalSpy loaded(m_browser->page(), &QWebEnginePage::loadFinished);
    m_browser->navigate(m_server->address() + path);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.constFirst().constFirst().toBool());
    QTRY_VERIFY(renderWidget(*m_browser));
}

void TestWebBrowser::startsBlank()
{
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser.get()));
    QVERIFY(m_browser->requestedUrl().isEmpty());
    QVERIFY(m_browser->page()->url().isEmpty());
    QCOMPARE(m_browser->page()->history()->count(), 0);
    QTest::qWait(300); // give a wrong start-up load the chance to reach the server
    QVERIFY(m_server->requestedPaths().isEmpty());
}

void TestWebBrowser::linkForNewWindowOpensSeparateWindow()
{
    openLoaded(u"/first"_s);
    QWidget* input = renderWidget(*m_browser);
    // A page that has not drawn its first frame yet drops input: click again until it takes it.
    QSignalSpy titled(m_browser->page(), &QWebEnginePage::titleChanged);
    for (int attempt = 0; attempt < 20 && m_browser->page()->title() != u"pressed"_s; ++attempt) {
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        titled.wait(500);
    }
    QCOMPARE(m_browser->page()->title(), u"pressed"_s);

    QTRY_COMPARE_WITH_TIMEOUT(otherBrowserWindows(m_browser.get()).size(), 1, 20000);
    WebBrowser* window = otherBrowserWindows(m_browser.get()).constFirst();
    QVERIFY(window->isWindow());
    QTRY_COMPARE_WITH_TIMEOUT(window->page()->url(), QUrl(m_server->address() + u"/second"_s),
                              20000);
    QVERIFY(m_server->requestedPaths().contains(u"/second"_s));
    // The page that had the link stays where it was.
    QCOMPARE(m_browser->page()->url(), QUrl(m_server->address() + u"/first"_s));
    // Closing the new window leaves the program running and the browser in place.
    window->close();
    QTRY_VERIFY(otherBrowserWindows(m_browser.get()).isEmpty());
    QVERIFY(m_browser->isVisible());
}

void TestWebBrowser::ctrlNOpensNothing()
{
    openLoaded(u"/first"_s);
    QWidget* input = renderWidget(*m_browser);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_N, Qt::ControlModifier);
    QTest::qWait(500); // give a wrong new window the chance to appear
    QVERIFY(otherBrowserWindows(m_browser.get()).isEmpty());
    QVERIFY(!m_server->requestedPaths().contains(u"/second"_s));
    QCOMPARE(m_browser->page()->url(), QUrl(m_server->address() + u"/first"_s));
}

void TestWebBrowser::droppedFileOpensInBrowser()
{
    openLoaded(u"/first"_s);
    const QTemporaryDir dir;
    const QString file = dir.path() + u"/课文.html"_s;
    QFile page(file);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body>dropped</body></html>");
    page.close();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QWidget* input = renderWidget(*m_browser);
    const QPoint at = input->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(input, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QSignalSpy loaded(m_browser->page(), &QWebEnginePage::loadFinished);
    QApplication::sendEvent(input, &drop);
    QVERIFY(drop.isAccepted());

    QVERIFY(loaded.wait(20000));
    QCOMPARE(m_browser->page()->url(), QUrl::fromLocalFile(file));
    QString text;
    m_browser->page()->toPlainText([&](const QString& t) { text = t; });
    QTRY_COMPARE(text, u"dropped"_s);
    QVERIFY(otherBrowserWindows(m_browser.get()).isEmpty());
}

LUMETRA_PROCESS_TEST_MAIN(TestWebBrowser, QApplication)

#include "tst_webbrowser.moc"
