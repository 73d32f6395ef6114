// SPDX-License-Identifier: GPL-3.0-or-later
// Runs once per interface language (see CMakeLists.txt): under a Chinese locale every menu,
// dialog, question and message of the stand-ins must be free of English words, under C.UTF-8
// they must be English.
#include "platform/browser/webbrowser.h"
#include "platform/dialogs/application.h"
#include "platform/dialogs/errordisplay.h"
#include "platform/dialogs/interfacelanguage.h"
#include "platform/player/player.h"
#include "platform/player/playercontrols.h"
#include "platform/process/processsetup.h"
#include "platform/shelllist/dialogprompts.h"
#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "platform/skin/skincaption.h"
#include "platform/skin/skinform.h"
#include "tests/shelllist/testdir.h"
#include "tests/support/screenpixels.h"
#include "tests/support/testhttpserver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The three cases the checks tell apart; every non-Chinese locale counts as English.
enum class Language { English, Simplified, Traditional };

Language interfaceLanguage()
{
    // The system locale, not the default one, so that catalogues() changing the default does not
    // change what is expected.
    const QLocale locale = QLocale::system();
    if (locale.language() != QLocale::Chinese)
        return Language::English;
    // A Chinese locale is Traditional only when its script is TraditionalChineseScript; every
    // other Chinese locale counts as Simplified.
    return locale.script() == QLocale::TraditionalChineseScript ? Language::Traditional
                                                                : Language::Simplified;
}

QString languageTag()
{
    // Used for the log line and screenshot names; English maps to "C", the locale that run uses.
    switch (interfaceLanguage()) {
    case Language::Simplified:
        return u"zh_CN"_s;
    case Language::Traditional:
        return u"zh_TW"_s;
    case Language::English:
        break;
    }
    return u"C"_s;
}

// Everything a person can read on a widget and the visible widgets inside it.
QStringList visibleTexts(const QWidget* widget)
{
    // Title and accessible name count for every widget, and type-specific texts are added on top,
    // so a button whose only text is its accessible name is still checked.
    QStringList texts{widget->windowTitle(), widget->accessibleName()};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        texts << line->text() << line->placeholderText();
    if (const auto* box = qobject_cast<const QMessageBox*>(widget))
        texts << box->detailedText(); // one click away
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
        for (const QAction* action : menu->actions()) {
            texts << action->text();
            if (action->menu())
                texts << visibleTexts(action->menu());
        }
    }
    // isVisibleTo(widget) also accepts children of a dialog that has not been shown yet; child
    // windows are skipped because they are separate top-levels with their own texts.
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(widget) && !child->isWindow())
            texts << visibleTexts(child);
    }
    // Empty strings would otherwise appear for every widget without a title. '&' is removed
    // because a mnemonic inside a word, as in "O&pen", would split it into fragments that the word
    // search reads differently.
    texts.removeAll(QString());
    for (QString& text : texts)
        text.remove(u'&');
    return texts;
}

// The texts without what may stand in any language: file names and paths the test made,
// user names, product names, permission strings.
QStringList withoutAllowed(QStringList texts, QStringList allowed)
{
    // Nine-character permission strings such as "rwxr-xr-x" are removed because their r, w and x
    // letters would otherwise count as Latin words.
    static const QRegularExpression permissions(u"[-r][-w][-x][-r][-w][-x][-r][-w][-x]"_s);
    // Longest first, so that a path goes before the folder names inside it.
    std::sort(allowed.begin(), allowed.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (QString& text : texts) {
        for (const QString& name : allowed) {
            if (!name.isEmpty())
                text.remove(name);
        }
        text.remove(permissions);
    }
    return texts;
}

// Words of two or more Latin letters.
QStringList latinWords(const QStringList& texts)
{
    // Single letters are not words, so a lone "x" or "A" passes even in a Chinese interface.
    static const QRegularExpression word(u"[A-Za-z]{2,}"_s);
    QStringList words;
    for (const QString& text : texts) {
        for (auto it = word.globalMatch(text); it.hasNext();)
            words << it.next().captured();
    }
    return words;
}

// Characters of one Chinese script that the other writes differently: a Traditional window
// showing any of the first kind loaded the wrong catalogue, and the other way round.
const QString simplifiedOnly = u"个这们项删复档称类开时动后进载为无络选单关侧"_s;
const QString traditionalOnly = u"個這們項刪複檔稱類開時動後進載為無絡選單關側"_s;

QString wrongScript(const QStringList& texts)
{
    // Under English the foreign set is empty, so nothing is ever found.
    const QString foreign = interfaceLanguage() == Language::Traditional  ? simplifiedOnly
                            : interfaceLanguage() == Language::Simplified ? traditionalOnly
                                                                          : QString();
    QString found;
    for (const QString& text : texts) {
        for (const QChar c : text) {
            if (foreign.contains(c))
                found += c;
        }
    }
    return found;
}

bool hasHan(const QStringList& texts)
{
    for (const QString& text : texts) {
        for (const QChar c : text) {
            if (c.script() == QChar::Script_Han)
                return true;
        }
    }
    return false;
}

// Calls `look` with the next modal dialog once it is up, then closes it with `close`.
void whenModal(std::function<void(QWidget*)> look, std::function<void(QWidget*)> close)
{
    // The timer is parented to the application rather than to the caller because the dialog
    // usually opens inside a blocking call, such as a key press, whose own event loop still fires
    // this timer.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look, close] {
        QWidget* modal = QApplication::activeModalWidget();
        // Polls every 20 ms until a modal widget is both active and visible, so the texts are read
        // only once the dialog is up.
        if (!modal || !modal->isVisible())
            return;
        // Stopped before look and close run, so that if they let events run, the same dialog is
        // not handled a second time; the timer then deletes itself.
        timer->stop();
        timer->deleteLater();
        look(modal);
        close(modal);
    });
    timer->start();
}

void rejectDialog(QWidget* modal)
{
    // Prefers the answer that changes nothing: Cancel, then No, and OK only for boxes that offer
    // nothing else; the trash and conflict tests rely on this to find their files unchanged.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
            return cancel->click();
        if (QAbstractButton* no = box->button(QMessageBox::No))
            return no->click();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            return ok->click();
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

} // namespace

class TestInterfaceLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogues_data();
    void catalogues();
    void acceptLanguage_data();
    void acceptLanguage();
    void browserSendsAcceptLanguage();

    void contextMenu();
    void properties_data();
    void properties();
    void trashConfirmation_data();
    void trashConfirmation();
    void conflictQuestion();
    void failures_data();
    void failures();
    void progress();
    void errorDisplay();
    void captionButtons();
    void playerMessages_data();
    void playerMessages();
    void videoMenu();

private:
    // Fails on what the interface language does not allow in the texts of one scenario.
    void check(const QString& scenario, const QStringList& texts, QStringList allowed = {});
    void open();
    QModelIndex indexOf(const QString& name) const;
    void select(const QString& name);
    void rightClick(const QString& name);
    void key(int key, Qt::KeyboardModifiers modifiers = {});

    QTemporaryDir m_xdg;
    std::unique_ptr<TestDir> m_dir;
    std::unique_ptr<ShellList> m_list;
    ShellListView* m_view = nullptr;
    QString m_share;
};

void TestInterfaceLanguage::initTestCase()
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.path() + u"/data"_s));
    qInfo() << "interface language" << languageTag() << QLocale().name() << QLocale().uiLanguages();
}

void TestInterfaceLanguage::init()
{
    m_dir = std::make_unique<TestDir>();
    m_share = m_dir->createDir(u"share"_s);
    QApplication::clipboard()->clear();
}

void TestInterfaceLanguage::cleanup()
{
    m_list.reset();
    m_view = nullptr;
    m_dir.reset();
}

void TestInterfaceLanguage::check(const QString& scenario, const QStringList& texts,
                                  QStringList allowed)
{
    // An empty capture would pass both language checks trivially, so it fails first, with the
    // scenario name.
    QVERIFY2(!texts.isEmpty(), qPrintable(scenario));
    // Every name in the test's folder, and the folder itself.
    if (m_dir) {
        // The test folder's path and the names of all its entries, recursively, may appear in any
        // language because the test made them.
        allowed << m_dir->path();
        for (QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            allowed << it.nextFileInfo().fileName();
    }
    allowed << u"Flash"_s << u"Lumetra"_s << u"lumetra"_s;
    // Allowed names are removed before the word search, but the failure message shows the full
    // texts, so the offending word can be seen in context.
    const QStringList rest = withoutAllowed(texts, allowed);
    const QStringList words = latinWords(rest);
    const QString shown = texts.join(u" | "_s);
    // English needs at least one Latin word and no Han character left once the allowed names are
    // gone; the Chinese languages need no Latin word and no character written only in the other
    // script.
    if (interfaceLanguage() == Language::English) {
        QVERIFY2(!words.isEmpty(), qPrintable(scenario + u": no English in "_s + shown));
        QVERIFY2(!hasHan(rest), qPrintable(scenario + u": Chinese in "_s + shown));
        return;
    }
    QVERIFY2(words.isEmpty(), qPrintable(scenario + u": English words "_s + words.join(u", "_s) +
                                         u" in "_s + shown));
    const QString foreign = wrongScript(rest);
    QVERIFY2(foreign.isEmpty(), qPrintable(scenario + u": characters of the other script "_s +
                                           foreign + u" in "_s + shown));
}

void TestInterfaceLanguage::open()
{
    m_list = std::make_unique<ShellList>();
    // With DialogPrompts, questions and failures appear as real modal dialogs that whenModal can
    // read.
    m_list->setPrompts(std::make_unique<DialogPrompts>(m_list.get()));
    // The opener reports failure instead of starting a program, which gives the "open" row of
    // failures its message.
    m_list->setFileOpener([](const QUrl&) { return false; });
    m_list->resize(640, 420);
    m_list->showFolder(m_share);
    m_list->show();
    m_list->activateWindow();
    // Key clicks go to the view, so the window must be active before any of them are sent.
    QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
    m_view = m_list->findChild<ShellListView*>();
    QVERIFY(m_view);
    m_view->setFocus();
}

QModelIndex TestInterfaceLanguage::indexOf(const QString& name) const
{
    const QAbstractItemModel* model = m_view->model();
    // Linear search over column 0 by display text; an absent name gives an invalid index, which
    // select and rightClick turn into a failure naming it.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return {};
}

void TestInterfaceLanguage::select(const QString& name)
{
    const QModelIndex index = indexOf(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(index).center());
}

void TestInterfaceLanguage::rightClick(const QString& name)
{
    const QModelIndex index = indexOf(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    QWidget* window = m_view->window();
    // Sent to the window handle, with the point mapped into window coordinates, so the click takes
    // the window's event path, which produces the context menu event.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      m_view->viewport()->mapTo(window, m_view->visualRect(index).center()));
}

void TestInterfaceLanguage::key(int k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_view, Qt::Key(k), modifiers);
}

void TestInterfaceLanguage::catalogues_data()
{
    const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u'/';
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("installed");
    QTest::newRow("zh_CN") << u"zh_CN"_s
                           << QStringList{u":/i18n/lumetra_zh_CN.qm"_s, qt + u"qtbase_zh_CN.qm"_s,
                                          qt + u"qtwebengine_zh_CN.qm"_s};
    // Qt has no Traditional catalogue for the web engine.
    QTest::newRow("zh_TW") << u"zh_TW"_s
                           << QStringList{u":/i18n/lumetra_zh_TW.qm"_s, qt + u"qtbase_zh_TW.qm"_s};
    // Locales without catalogues of their own read their script's.
    QTest::newRow("zh_HK") << u"zh_HK"_s
                           << QStringList{u":/i18n/lumetra_zh_TW.qm"_s, qt + u"qtbase_zh_TW.qm"_s};
    QTest::newRow("zh_SG") << u"zh_SG"_s
                           << QStringList{u":/i18n/lumetra_zh_CN.qm"_s, qt + u"qtbase_zh_CN.qm"_s,
                                          qt + u"qtwebengine_zh_CN.qm"_s};
    // English is the source: no catalogue of ours, Qt's own for languages it has.
    QTest::newRow("C") << u"C"_s << QStringList{};
    QTest::newRow("en_US") << u"en_US"_s << QStringList{};
    QTest::newRow("de_DE") << u"de_DE"_s
                           << QStringList{qt + u"qtbase_de.qm"_s, qt + u"qtwebengine_de.qm"_s};
}

void TestInterfaceLanguage::catalogues()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, installed);
    const QLocale before;
    // Constructing InterfaceLanguage changes the default locale, as the next comparison shows, so
    // the previous default is restored even when a comparison fails.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    {
        // Scoped so that the object is destroyed before the translation check below.
        const InterfaceLanguage language{QLocale(locale)};
        QCOMPARE(language.installed(), installed);
        QCOMPARE(QLocale().name(), QLocale(locale).name());
    }
    // The catalogues leave with the object: the test's own language is back.
    if (interfaceLanguage() == Language::English)
        QCOMPARE(QCoreApplication::translate("ShellList", "&Open"), u"&Open"_s);
}

void TestInterfaceLanguage::acceptLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("header");
    // The rows fix the format: the locale's own tag, then its bare language at q=0.9, then "en" at
    // 0.8 unless the language is already English; C sends "en" alone.
    QTest::newRow("C") << u"C"_s << u"en"_s;
    QTest::newRow("zh_CN") << u"zh_CN"_s << u"zh-CN,zh;q=0.9,en;q=0.8"_s;
    QTest::newRow("zh_TW") << u"zh_TW"_s << u"zh-TW,zh;q=0.9,en;q=0.8"_s;
    QTest::newRow("zh_HK") << u"zh_HK"_s << u"zh-HK,zh;q=0.9,en;q=0.8"_s;
    QTest::newRow("en_US") << u"en_US"_s << u"en-US,en;q=0.9"_s;
    QTest::newRow("de_DE") << u"de_DE"_s << u"de-DE,de;q=0.9,en;q=0.8"_s;
}

void TestInterfaceLanguage::acceptLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, header);
    QCOMPARE(InterfaceLanguage::acceptLanguage(QLocale(locale)), header);
}

void TestInterfaceLanguage::browserSendsAcceptLanguage()
{
    TestHttpServer server;
    WebBrowser browser;
    browser.resize(300, 200);
    browser.show();
    QSignalSpy loaded(browser.page(), &QWebEnginePage::loadFinished);
    browser.navigate(server.address() + u"/soft/kr/self_intro.php"_s);
    // The web engine may take a while to start, hence the 20 s wait for the load.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(server.requestedPaths().value(0), u"/soft/kr/self_intro.php"_s);
    // The header must match what acceptLanguage computes for the current default locale, and its
    // first tag must match the language of this run.
    QCOMPARE(server.header("Accept-Language"),
             InterfaceLanguage::acceptLanguage(QLocale()).toUtf8());
    const QByteArray first = server.header("Accept-Language").split(',').first();
    QCOMPARE(first, interfaceLanguage() == Language::Simplified    ? QByteArray("zh-CN")
                    : interfaceLanguage() == Language::Traditional ? QByteArray("zh-TW")
                                                                   : QByteArray("en"));
}

void TestInterfaceLanguage::contextMenu()
{
    m_dir->createFile(u"share/笔记.txt"_s, "안녕하세요");
    open();
    // Something on the clipboard, so that Paste is offered as well.
    select(u"笔记.txt"_s);
    key(Qt::Key_C, Qt::ControlModifier);
    rightClick(u"笔记.txt"_s);
    QMenu* menu = nullptr;
    // The popup appears asynchronously after the right click, so it is polled for.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QCOMPARE(menu->actions().size(), 10); // seven items and three separators
    saveScreenshot(*menu, u"language-menu-"_s + languageTag(), 200);
    check(u"context menu"_s, visibleTexts(menu));
    menu->close();
}

void TestInterfaceLanguage::properties_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("file") << u"笔记.txt"_s;
    QTest::newRow("folder") << u"课件"_s;
    QTest::newRow("link") << u"笔记的链接"_s;
}

void TestInterfaceLanguage::properties()
{
    QFETCH(QString, item);
    const QString file = m_dir->createFile(u"share/笔记.txt"_s, "안녕하세요");
    m_dir->createFile(u"share/课件/一.txt"_s);
    QVERIFY(QFile::link(file, m_dir->at(u"share/笔记的链接"_s)));
    open();
    select(item);
    // Alt+Return opens the properties dialog of the selected item.
    key(Qt::Key_Return, Qt::AltModifier);
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_list->findChild<QDialog*>()) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (item == u"笔记.txt"_s)
        saveScreenshot(*dialog, u"language-properties-"_s + languageTag(), 200);
    const QFileInfo info(m_dir->at(u"share/"_s + item));
    check(u"properties of "_s + item, visibleTexts(dialog),
          {item, info.owner(), info.group(), info.lastModified().timeZoneAbbreviation()});
    dialog->close();
}

void TestInterfaceLanguage::trashConfirmation_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("one") << QStringList{u"笔记.txt"_s};
    QTest::newRow("several") << QStringList{u"笔记.txt"_s, u"课件"_s, u"单词.txt"_s};
}

void TestInterfaceLanguage::trashConfirmation()
{
    QFETCH(QStringList, items);
    m_dir->createFile(u"share/笔记.txt"_s);
    m_dir->createFile(u"share/单词.txt"_s);
    m_dir->createDir(u"share/课件"_s);
    open();
    // Ctrl+A selects all three entries; for the single row, clicking one item then replaces the
    // selection.
    key(Qt::Key_A, Qt::ControlModifier);
    if (items.size() == 1)
        select(items.first());
    QStringList texts;
    // Armed before the key press, because the Delete key blocks in the confirmation dialog until
    // it is answered.
    whenModal(
        [&](QWidget* box) {
            texts = visibleTexts(box);
            if (items.size() == 1)
                saveScreenshot(*box, u"language-trash-"_s + languageTag(), 200);
        },
        rejectDialog);
    key(Qt::Key_Delete);
    QTRY_VERIFY(!texts.isEmpty());
    check(u"trash confirmation"_s, texts, items);
    // Declined: everything stays.
    QCOMPARE(m_dir->names(u"share"_s).size(), 3);
}

void TestInterfaceLanguage::conflictQuestion()
{
    m_dir->createFile(u"share/笔记.txt"_s, "existing");
    // Pasting a file with the same name from another folder makes the program ask about the
    // conflict.
    const QString incoming = m_dir->createFile(u"desktop/笔记.txt"_s, "incoming");
    open();
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(incoming)});
    QApplication::clipboard()->setMimeData(data);
    QStringList texts;
    whenModal(
        [&](QWidget* box) {
            texts = visibleTexts(box);
            saveScreenshot(*box, u"language-conflict-"_s + languageTag(), 200);
        },
        rejectDialog);
    key(Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(!texts.isEmpty());
    check(u"conflict question"_s, texts, {u"笔记.txt"_s});
    // Declining the question must keep the existing file's contents.
    QCOMPARE(m_dir->read(u"share/笔记.txt"_s), QByteArray("existing"));
}

void TestInterfaceLanguage::failures_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("folder into itself") << u"into itself"_s;
    QTest::newRow("rename onto an existing name") << u"rename existing"_s;
    QTest::newRow("rename to a dot name") << u"rename dots"_s;
    QTest::newRow("special file") << u"fifo"_s;
    QTest::newRow("no program opens it") << u"open"_s;
    QTest::newRow("source gone") << u"gone"_s;
}

void TestInterfaceLanguage::failures()
{
    QFETCH(QString, what);
    m_dir->createFile(u"share/笔记.txt"_s);
    m_dir->createFile(u"share/单词.txt"_s);
    m_dir->createDir(u"share/课件"_s);
    // The path is made before its folder, but mkfifo needs the folder, so the folder is created
    // first.
    const QString fifo = m_dir->at(u"desktop/管道"_s);
    m_dir->createDir(u"desktop"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    open();

    QStringList texts;
    whenModal([&](QWidget* box) { texts = visibleTexts(box); }, rejectDialog);
    if (what == u"into itself"_s) {
        select(u"课件"_s);
        key(Qt::Key_C, Qt::ControlModifier);
        // Return enters the copied folder, so the paste then targets the folder itself.
        key(Qt::Key_Return);
        key(Qt::Key_V, Qt::ControlModifier);
    } else if (what.startsWith(u"rename"_s)) {
        select(u"笔记.txt"_s);
        key(Qt::Key_F2);
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = m_view->viewport()->findChild<QLineEdit*>()));
        // Either a name taken by a sibling or "..", which is not allowed as a name.
        editor->setText(what == u"rename existing"_s ? u"单词.txt"_s : u".."_s);
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (what == u"fifo"_s || what == u"gone"_s) {
        // The deleted-file source was never created, so the paste finds nothing to copy.
        const QString source = what == u"fifo"_s ? fifo : m_dir->at(u"desktop/已删除.txt"_s);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(source)});
        QApplication::clipboard()->setMimeData(data);
        key(Qt::Key_V, Qt::ControlModifier);
    } else {
        select(u"笔记.txt"_s);
        key(Qt::Key_Return);
    }
    QTRY_VERIFY2(!texts.isEmpty(), qPrintable(what));
    check(what, texts,
          {u"笔记.txt"_s, u"单词.txt"_s, u"课件"_s, u"管道"_s, u"已删除.txt"_s, u"desktop"_s,
           u"share"_s});
}

void TestInterfaceLanguage::progress()
{
    // A copy shows its progress only when it takes a while; catch the dialog while it exists.
    class Watching : public DialogPrompts
    {
    public:
        using DialogPrompts::DialogPrompts;
        QStringList texts;
        QWidget* parent = nullptr;
        bool updateProgress(qint64 done) override
        {
            // The base call runs first so that the copy goes on as usual; the dialog may still be
            // hidden, so it is shown and read once, on the first call that finds it.
            const bool go = DialogPrompts::updateProgress(done);
            if (auto* dialog = parent->findChild<QProgressDialog*>(); dialog && texts.isEmpty()) {
                dialog->show();
                texts = visibleTexts(dialog);
            }
            return go;
        }
    };
    // 4096 bytes gives the copy several progress updates.
    const QString source = m_dir->createFile(u"desktop/单词.txt"_s, QByteArray(4096, 'x'));
    open();
    auto prompts = std::make_unique<Watching>(m_list.get());
    prompts->parent = m_list.get();
    Watching* watching = prompts.get();
    m_list->setPrompts(std::move(prompts));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(source)});
    QApplication::clipboard()->setMimeData(data);
    key(Qt::Key_V, Qt::ControlModifier);
    // Waits for the copy to finish; if the dialog never appeared, texts stays empty and check
    // fails.
    QTRY_COMPARE(m_dir->names(u"share"_s), QStringList{u"单词.txt"_s});
    check(u"progress"_s, watching->texts);
}

void TestInterfaceLanguage::errorDisplay()
{
    // What nobody caught is shown with the standard button of the message box.
    QStringList texts;
    whenModal([&](QWidget* box) { texts = visibleTexts(box); }, rejectDialog);
    // guard runs the lambda, catches what it throws and shows it in a box that whenModal reads and
    // closes; the application name in its title is allowed.
    ErrorDisplay::guard([] { throw 42; });
    check(u"error display"_s, texts, {QCoreApplication::applicationName()});
}

void TestInterfaceLanguage::captionButtons()
{
    QWidget window;
    window.setWindowTitle(u"LumetraV1.0.0"_s);
    SkinForm skin(&window);
    QStringList names;
    for (const QToolButton* button : skin.caption()->findChildren<QToolButton*>()) {
        names << button->accessibleName();
        // The system menu's one item is the window's own text in every language.
        if (button->menu())
            QCOMPARE(button->menu()->actions().value(0)->text(), u"&Close"_s);
    }
    // All four caption buttons must be found, so that a missing one cannot make the check pass.
    QCOMPARE(names.size(), 4);
    check(u"caption buttons"_s, names);
}

void TestInterfaceLanguage::playerMessages_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("content"); // written to the address first unless empty
    QTest::newRow("missing movie") << u"课文.swf"_s << QByteArray();
    QTest::newRow("text named like Flash") << u"课文.swf"_s << QByteArray("just text");
    QTest::newRow("a folder") << u"movies"_s << QByteArray();
    QTest::newRow("no address") << QString() << QByteArray();
}

void TestInterfaceLanguage::playerMessages()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, content);
    m_dir->createDir(u"movies"_s);
    if (!content.isEmpty())
        m_dir->createFile(address, content);
    Player player;
    // The trailing slash lets the player resolve relative addresses inside the test folder.
    player.setBaseDir(m_dir->path() + u'/');
    player.resize(400, 300);
    player.show();
    player.setMovie(address);
    player.play();
    // Each row must end in the Failed state within 20 s, and the message it leaves in the current
    // view is what gets checked.
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), Player::State::Failed, 20000);
    check(u"player message"_s, visibleTexts(player.currentView()), {address});
}

void TestInterfaceLanguage::videoMenu()
{
    QWidget area;
    const PlayerControls controls(&area);
    QStringList texts = visibleTexts(controls.menu());
    // The speeds are numbers in every language.
    texts.removeIf([](const QString& text) { return text.endsWith(u'×'); });
    check(u"player menu"_s, texts, {u"A"_s, u"B"_s});
}

// The Flash player's page is served under a scheme that must be known before the application.
int main(int argc, char* argv[])
{
    // ProcessSetup::prepare runs before Application is constructed, as the comment above requires.
    ProcessSetup::prepare();
    Application app(argc, argv);
    Player::setFilesDir(QStringLiteral(LUMETRA_PLAYER_FILES_DIR));
    TestInterfaceLanguage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_interfacelanguage.moc"
