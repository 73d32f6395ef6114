// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own site in the window of a build without a site address: the three pages come
// from the program, offline, in the interface's script, fit the home page's view, and the window
// is painted before the web engine starts. Run once per locale, and once at twice the scale.
#include "platform/browser/sitescheme.h"
#include "platform/browser/webbrowser.h"
#include "platform/dialogs/application.h"
#include "platform/dialogs/errordisplay.h"
#include "tests/support/firstpaintprobe.h"
#include "tests/support/guitestmain.h"
#include "tests/support/screenpixels.h"
#include "window/mainform.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kPaths[] = {u"/soft/kr/self_intro.php"_s, u"/soft/kr/web_url.php"_s,
                          u"/topic/kr.php"_s};
const QSize kHomeView(697, 233);

bool traditional()
{
    return SiteSchemeHandler::prefersTraditional(WebBrowser::profile()->httpAcceptLanguage());
}

// Characters one Chinese script writes differently from the other.
const QString simplifiedOnly =
    u"个这们语学习韩国页为时会说开关键与经验视频听读写书车铁钱饭网络点击"_s;
const QString traditionalOnly =
    u"個這們語學習韓國頁為時會說開關鍵與經驗視頻聽讀寫書車鐵錢飯網絡點擊"_s;

// Every address the engine asks for, whatever the page or profile.
class RequestLog : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override { urls << info.requestUrl(); }
    QList<QUrl> urls;
};

// The page's answer to a script, as JSON.
QJsonValue evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(u"JSON.stringify((() => { %1 })())"_s.arg(script), [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return {};
    return QJsonDocument::fromJson("[" + result.toString().toUtf8() + "]").array().at(0);
}

// The page's text in the page's own language, leaving out what it quotes in another: Korean,
// and the window's own captions, which stay Simplified in every locale.
const QString ownText = uR"(
    const lang = document.documentElement.lang;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    let text = '';
    for (let n = walker.nextNode(); n; n = walker.nextNode())
        if (n.parentElement.closest('[lang]').lang === lang) text += n.textContent;
    return text;)"_s;

// The host's registrable part, enough for the sites listed: "dict.naver.com" is "naver.com",
// "cn.yna.co.kr" is "yna.co.kr".
QString siteOf(const QUrl& url)
{
    const QStringList labels = url.host().split(u'.');
    static const QStringList secondLevel = {u"co"_s,  u"go"_s,  u"or"_s,  u"ac"_s, u"ne"_s,
                                            u"edu"_s, u"com"_s, u"gov"_s, u"org"_s};
    const bool twoPart = labels.size() >= 3 && labels.last().size() == 2 &&
                         secondLevel.contains(labels.at(labels.size() - 2));
    return labels.mid(labels.size() - (twoPart ? 3 : 2)).join(u'.');
}

// Rows of the picture holding ink of the label's colour (pure blue on a grey page).
std::pair<int, int> inkRows(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowPaintsFirst();
    void pages_data();
    void pages();
    void linksPage();
    void topicPage();
    void nothingLeavesProgram();
    void fitsHomeView_data();
    void fitsHomeView();
    void mottoWholeGlyphs_data();
    void mottoWholeGlyphs();
    void scriptChoice_data();
    void scriptChoice();
    void refusedAddresses_data();
    void refusedAddresses();

private:
    WebBrowser* browserFor(int page) const;
    // Loads the address in a browser of the home page's size, on screen.
    QWebEnginePage* loadInHomeSizedBrowser(const QString& address);

    QTemporaryDir m_folder;
    std::unique_ptr<TForm1> m_form;
    RequestLog* m_requests = nullptr;
    bool m_viewAtFirstPaint = true;
    WId m_winIdAtFirstPaint = 0;
    std::unique_ptr<WebBrowser> m_homeSized;
};

void TestSite::initTestCase()
{
    for (const char* sub : {"myfav", "tmp", "share"})
        QVERIFY(QDir(m_folder.path()).mkdir(QString::fromLatin1(sub)));
    WebBrowser::setSiteDir(QStringLiteral(LUMETRA_RUN_DIR "/site"));
    m_requests = new RequestLog(this);
    WebBrowser::profile()->setUrlRequestInterceptor(m_requests);

    m_form =
        std::make_unique<TForm1>(m_folder.path() + u"/lumetra"_s, WebBrowser::builtInSiteAddress());
    QCOMPARE(BaseUrl, u"lumetra-site://site"_s);
    // Whether the engine's views exist when the window first paints.
    const FirstPaintProbe probe(m_form.get(), [this] {
        m_winIdAtFirstPaint = m_form->winId();
        m_viewAtFirstPaint = !m_form->findChildren<QWebEngineView*>().isEmpty() ||
                             m_form->HomeWB->hasStarted() || m_form->UrlNavWB->hasStarted() ||
                             m_form->corvanelWB->hasStarted();
    });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTRY_VERIFY(probe.painted());
}

void TestSite::cleanupTestCase()
{
    m_homeSized.reset();
    m_form.reset();
    WebBrowser::profile()->setUrlRequestInterceptor(nullptr);
}

WebBrowser* TestSite::browserFor(int page) const
{
    return page == 0 ? m_form->HomeWB : page == 1 ? m_form->UrlNavWB : m_form->corvanelWB;
}

void TestSite::windowPaintsFirst()
{

    QVERIFY2(!m_viewAtFirstPaint, "the web engine started before the window was painted");
    // ... and follows at once by itself, for all three pages, hidden ones included.
    for (int page = 0; page < 3; ++page)
        QTRY_VERIFY_WITH_TIMEOUT(browserFor(page)->hasStarted(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->findChildren<QWebEngineView*>().isEmpty(), 20000);
    // The window the learner saw stays: it is not made anew for the engine's views (which
    // would make it blink and lose the keyboard), and it can be worked with.
    QCOMPARE(m_form->winId(), m_winIdAtFirstPaint);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestSite::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("traditionalSections");
    QTest::newRow("home") << 0 << u"欢迎使用 Lumetra 韩语学习"_s << u"歡迎使用 Lumetra 韓語學習"_s
                          << QStringList{u"看课程"_s,       u"课程包放在哪里"_s, u"播放器按键"_s,
                                         u"经验文章交流"_s, u"自制课程"_s,       u"版本与许可"_s}
                          << QStringList{u"看課程"_s,       u"課程包放在哪裡"_s, u"播放器按鍵"_s,
                                         u"經驗文章交流"_s, u"自製課程"_s,       u"版本與授權"_s};
    QTest::newRow("links") << 1 << u"韩语网址推荐"_s << u"韓語網址推薦"_s
                           << QStringList{u"词典"_s,  u"语法与课程"_s, u"听力"_s,
                                          u"TOPIK"_s, u"韩文输入"_s,   u"韩国新闻"_s}
                           << QStringList{u"字典"_s,  u"文法與課程"_s, u"聽力"_s,
                                          u"TOPIK"_s, u"韓文輸入"_s,   u"韓國新聞"_s};
    QTest::newRow("topics") << 2 << u"韩国在流行"_s << u"韓國在流行"_s
                            << QStringList{u"四季"_s, u"春节"_s, u"中秋"_s, u"韩剧"_s,
                                           u"敬语"_s, u"职场"_s, u"K-pop"_s}
                            << QStringList{u"四季"_s, u"春節"_s, u"中秋"_s, u"韓劇"_s,
                                           u"敬語"_s, u"職場"_s, u"K-pop"_s};
}

// Each page shows its own content, read through the page itself, in the interface's script.
void TestSite::pages()
{
    QFETCH(int, page);
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, traditionalSections);
    WebBrowser* browser = browserFor(page);
    QCOMPARE(browser->requestedUrl(), QUrl(u"lumetra-site://site"_s + kPaths[page]));
    QWebEnginePage* web = browser->page();
    QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading() && web->url() == browser->requestedUrl(), 20000);

    const bool hant = ::traditional();
    QCOMPARE(evaluate(web, u"return document.documentElement.lang;"_s).toString(),
             hant ? u"zh-Hant"_s : u"zh-Hans"_s);
    QCOMPARE(evaluate(web, u"return document.querySelector('h1').textContent;"_s).toString(),
             hant ? traditional : simplified);
    // The style sheet came along: the heading is not in the engine's default blue-less black.
    QCOMPARE(
        evaluate(web, u"return getComputedStyle(document.querySelector('h1')).color;"_s).toString(),
        u"rgb(29, 79, 145)"_s);
    const QString headings =
        evaluate(web, u"return [...document.querySelectorAll('h2')].map(h => h.textContent)"
                      u".join('|');"_s)
            .toString();
    for (const QString& section : hant ? traditionalSections : sections)
        QVERIFY2(headings.contains(section), qPrintable(section + u" not in "_s + headings));

    const QString text = evaluate(web, ownText).toString();
    QVERIFY(text.size() > 500);
    const QString& foreign = hant ? simplifiedOnly : traditionalOnly;
    QString wrong;
    for (const QChar c : text) {
        if (foreign.contains(c) && !wrong.contains(c))
            wrong += c;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(u"characters of the other script: "_s + wrong));

    m_form->LeftPC->setCurrentIndex(page == 0 ? 0 : page + 2);
    saveScreenshot(
        *m_form,
        u"site-window-%1-%2-%3x"_s
            .arg(QString::fromLatin1(QTest::currentDataTag()), hant ? u"zh_TW"_s : u"zh_CN"_s)
            .arg(m_form->devicePixelRatio()),
        1000);
    m_form->LeftPC->setCurrentIndex(0);
}

// At least thirty different sites, each by its main address, each with its line.
void TestSite::linksPage()
{
    QWebEnginePage* web = m_form->UrlNavWB->page();
    QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading() && web->url().scheme() == u"lumetra-site", 20000);
    const QJsonArray links = evaluate(web, uR"(
        return [...document.querySelectorAll('ul.sites li')].map(li => ({
            href: li.querySelector('a').href,
            line: li.textContent.slice(li.querySelector('a').textContent.length)}));)"_s)
                                 .toArray();
    QSet<QString> sites;
    for (const QJsonValue& link : links) {
        const QUrl url(link[u"href"].toString());
        QVERIFY2(url.scheme() == u"https", qPrintable(url.toString()));
        QVERIFY2(url.path() == u"/" && url.query().isEmpty() && url.fragment().isEmpty(),
                 qPrintable(u"not a main address: "_s + url.toString()));
        QVERIFY2(link[u"line"].toString().size() > 8, qPrintable(url.toString()));
        sites << siteOf(url);
    }
    QVERIFY2(sites.size() >= 30, qPrintable(QStringList(sites.values()).join(u' ')));
    // Links open in the same browser; none asks for a window of its own.
    QCOMPARE(evaluate(web, u"return document.querySelectorAll('a[target]').length;"_s).toInt(), 0);
}

// A dozen topics, each with its key words in Hangul, a romanised reading and the meaning.
void TestSite::topicPage()
{
    QWebEnginePage* web = m_form->corvanelWB->page();
    QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading() && web->url().scheme() == u"lumetra-site", 20000);
    const QJsonArray topics = evaluate(web, uR"(
        return [...document.querySelectorAll('table.words')].map(t =>
            [...t.querySelectorAll('tr')].slice(1).map(r =>
                [...r.cells].map(c => c.textContent)));)"_s)
                                  .toArray();
    QVERIFY2(topics.size() >= 12, qPrintable(QString::number(topics.size())));
    const QRegularExpression hangul(u"^[\\x{AC00}-\\x{D7A3} ?!]+$"_s);
    const QRegularExpression reading(u"^[a-z ?!]+$"_s);
    const QRegularExpression han(u"\\p{Han}"_s);
    for (const QJsonValue& topic : topics) {
        QVERIFY(topic.toArray().size() >= 5);
        for (const QJsonValue& row : topic.toArray()) {
            const QJsonArray cells = row.toArray();
            QCOMPARE(cells.size(), 3);
            QVERIFY2(hangul.match(cells[0].toString()).hasMatch(), qPrintable(cells[0].toString()));
            QVERIFY2(reading.match(cells[1].toString()).hasMatch(),
                     qPrintable(cells[1].toString()));
            QVERIFY2(han.match(cells[2].toString()).hasMatch(), qPrintable(cells[2].toString()));
        }
    }
    // Where to read more, in Chinese.
    QVERIFY(evaluate(web, u"return document.querySelectorAll('#sources ~ ul a[href^=\"https://\"]')"
                          u".length;"_s)
                .toInt() >= 4);
}

// Everything the three pages load comes from the program: no request leaves it.
void TestSite::nothingLeavesProgram()
{
    for (int page = 0; page < 3; ++page) {
        QWebEnginePage* web = browserFor(page)->page();
        QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading() && web->url().scheme() == u"lumetra-site",
                                 20000);
    }
    QStringList outside;
    QSet<QString> paths;
    for (const QUrl& url : std::as_const(m_requests->urls)) {
        if (url.scheme() != u"lumetra-site" || url.host() != u"site")
            outside << url.toString();
        paths << url.path();
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u' ')));
    // The log does see our own scheme: the pages and their style sheet went through it.
    for (const QString& path : kPaths)
        QVERIFY2(paths.contains(path), qPrintable(path));
    QVERIFY(paths.contains(u"/style.css"_s));
}

QWebEnginePage* TestSite::loadInHomeSizedBrowser(const QString& address)
{
    if (!m_homeSized) {
        m_homeSized = std::make_unique<WebBrowser>();
        // The view inside the frame gets the home page's size, as HomeWB's view does.
        m_homeSized->resize(m_form->HomeWB->size());
        m_homeSized->move(40, 40);
        m_homeSized->show();
        if (!QTest::qWaitForWindowExposed(m_homeSized.get()))
            return nullptr;
    }
    QWebEnginePage* web = m_homeSized->page();
    QSignalSpy loaded(web, &QWebEnginePage::loadFinished);
    m_homeSized->navigate(address);
    if (!loaded.wait(20000) || !loaded.constFirst().constFirst().toBool())
        return nullptr;
    return web;
}

void TestSite::fitsHomeView_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("home") << kPaths[0];
    QTest::newRow("links") << kPaths[1];
    QTest::newRow("topics") << kPaths[2];
}

// Each page reads in a view of the home page's size without scrolling sideways.
void TestSite::fitsHomeView()
{
    QFETCH(QString, path);
    QCOMPARE(m_form->HomeWB->size(), kHomeView);
    QWebEnginePage* web = loadInHomeSizedBrowser(WebBrowser::builtInSiteAddress() + path);
    QVERIFY(web);
    const QJsonObject sizes = evaluate(web, uR"(
        const e = document.documentElement;
        return {scroll: e.scrollWidth, client: e.clientWidth, inner: innerWidth};)"_s)
                                  .toObject();
    QVERIFY2(sizes[u"client"].toInt() > 600, qPrintable(QString::number(sizes[u"client"].toInt())));
    QVERIFY2(sizes[u"scroll"].toInt() <= sizes[u"client"].toInt(),
             qPrintable(u"%1 wide in a view of %2"_s.arg(sizes[u"scroll"].toInt())
                            .arg(sizes[u"client"].toInt())));
    const QString scale = u"%1x"_s.arg(m_homeSized->devicePixelRatio());
    saveScreenshot(*m_homeSized,
                   u"site-%1-%2-%3"_s.arg(QString::fromLatin1(QTest::currentDataTag()),
                                          ::traditional() ? u"zh_TW"_s : u"zh_CN"_s, scale),
                   1000);
}

void TestSite::mottoWholeGlyphs_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("motto") << 1 << QRect(64, 72, 665, 19);
    QTest::newRow("attribution") << 2 << QRect(536, 112, 267, 19);
}

// The motto's labels show whole glyphs, "y" of "Beauty" with its descender, at any scale, and
// their text sits where the design puts it.
void TestSite::mottoWholeGlyphs()
{
    QFETCH(int, label);
    QFETCH(QRect, designed);
    m_form->LeftPC->setCurrentIndex(0);
    QLabel* shown = label == 1 ? m_form->spSkinStdLabel1 : m_form->spSkinStdLabel2;
    const QRect box = shown->geometry();
    QCOMPARE(box.left(), designed.left());
    QCOMPARE(box.width(), designed.width());
    QVERIFY(qAbs(box.center().y() - designed.center().y()) <= 1);

    // The same text drawn without any box around it.
    const qreal ratio = shown->devicePixelRatio();
    const QSize free(box.width() + 40, box.height() * 3);
    QImage reference(free * ratio, QImage::Format_RGB32);
    reference.setDevicePixelRatio(ratio);
    reference.fill(shown->palette().color(QPalette::Button));
    {
        QPainter painter(&reference);
        painter.setFont(shown->font());
        painter.setPen(Qt::blue);
        painter.drawText(QRect(QPoint(0, 0), free), Qt::AlignCenter, shown->text());
    }
    const auto [refTop, refBottom] = inkRows(reference);
    const QImage grabbed = shown->grab().toImage();
    const auto [top, bottom] = inkRows(grabbed);
    QVERIFY(refTop >= 0 && top >= 0);
    QVERIFY2(
        top > 0 && bottom < grabbed.height() - 1,
        qPrintable(u"ink touches the label's edge: rows %1 to %2 of %3"_s.arg(top).arg(bottom).arg(
            grabbed.height())));
    QVERIFY2(qAbs((bottom - top) - (refBottom - refTop)) <= 1,
             qPrintable(u"ink %1 rows high, %2 when drawn freely"_s.arg(bottom - top + 1)
                            .arg(refBottom - refTop + 1)));
    // The label as it draws itself: at twice the scale the window is larger than the test's screen.
    if (const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        grabbed.save(dir + u"/motto-%1-%2x.png"_s.arg(label).arg(ratio));
}

void TestSite::scriptChoice_data()
{
    QTest::addColumn<QString>("acceptLanguage");
    QTest::addColumn<bool>("traditional");
    QTest::newRow("zh_TW") << u"zh-TW,zh;q=0.9,en;q=0.8"_s << true;
    QTest::newRow("zh_HK") << u"zh-HK,zh;q=0.9,en;q=0.8"_s << true;
    QTest::newRow("Hant") << u"zh-Hant"_s << true;
    QTest::newRow("zh_CN") << u"zh-CN,zh;q=0.9,en;q=0.8"_s << false;
    QTest::newRow("zh_SG") << u"zh-SG,zh;q=0.9"_s << false;
    QTest::newRow("C") << u"en"_s << false;
    QTest::newRow("Traditional second") << u"en,zh-TW;q=0.9"_s << false;
    QTest::newRow("empty") << QString() << false;
}

// The script follows the header's first language, as the README's server rules choose it.
void TestSite::scriptChoice()
{
    QFETCH(QString, acceptLanguage);
    QFETCH(bool, traditional);
    QCOMPARE(SiteSchemeHandler::prefersTraditional(acceptLanguage), traditional);
}

void TestSite::refusedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("outside the site") << u"lumetra-site://site/../../../../etc/passwd"_s;
    QTest::newRow("encoded dots") << u"lumetra-site://site/%2e%2e/%2e%2e/etc/passwd"_s;
    QTest::newRow("encoded slash") << u"lumetra-site://site/soft%2fkr%2fself_intro.php"_s;
    QTest::newRow("other host") << u"lumetra-site://other/soft/kr/self_intro.php"_s;
    QTest::newRow("missing page") << u"lumetra-site://site/soft/kr/none.php"_s;
    QTest::newRow("folder") << u"lumetra-site://site/soft/kr/"_s;
}

// Only the site's own files are served: nothing beside or above it, nothing under another name.
void TestSite::refusedAddresses()
{
    QFETCH(QString, address);
    QVERIFY(!loadInHomeSizedBrowser(address));
    QWebEnginePage* web = m_homeSized->page();
    const QString text = evaluate(web, u"return document.body.innerText;"_s).toString();
    QVERIFY2(!text.contains(u"root:"_s) && !text.contains(u"Lumetra"_s), qPrintable(text));
}

LUMETRA_PROCESS_TEST_MAIN(TestSite, Application)

#include "tst_site.moc"
