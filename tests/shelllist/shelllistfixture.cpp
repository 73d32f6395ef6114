// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelllistfixture.h"

#include "platform/shelllist/shelllist.h"
#include "platform/shelllist/shelllistview.h"
#include "tests/support/menus.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// These are defaulted here, where the includes make ShellList complete, because the header only
// forward-declares the type the unique_ptr member must destroy.
ShellListFixture::ShellListFixture() = default;
ShellListFixture::~ShellListFixture() = default;

// Runs once before every test, so all tests in the run share one data home under m_xdg, which
// lasts as long as the fixture.
void ShellListFixture::initTestCase()
{
    // The trash and the clipboard's neighbours live in a home of our own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.path() + u"/data"_s));
}

void ShellListFixture::init()
{
    // A warning is a fault here: a file operation that went wrong often shows only as one.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // Each test gets a fresh folder. The one from the previous test was removed in cleanup.
    m_dir = std::make_unique<TestDir>();
    m_opened.clear();
    // Clearing it means a copy or cut from an earlier test cannot be pasted in this one.
    QApplication::clipboard()->clear();
}

void ShellListFixture::cleanup()
{
    // Permissions are restored before m_dir is reset. Otherwise a mode-000 folder's contents could
    // not be removed with the temporary folder.
    for (const QString& path : std::as_const(m_locked))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_locked.clear();
    // The list goes first, and the pointers into it are cleared. m_view was found among its
    // children, and m_prompts points at prompts whose unique_ptr was handed to it.
    m_list.reset();
    m_view = nullptr;
    m_prompts = nullptr;
    m_dir.reset();
}

void ShellListFixture::open(const QString& folder)
{
    // Each call builds a new list, and any earlier one is destroyed.
    m_list = std::make_unique<ShellList>();
    auto prompts = std::make_unique<FakePrompts>();
    // A raw pointer is kept before ownership moves, so tests can still set answers and read what
    // was asked.
    m_prompts = prompts.get();
    m_list->setPrompts(std::move(prompts));
    // Opening a file only records its local path and reports success, so nothing outside the test
    // is launched.
    m_list->setFileOpener([this](const QUrl& url) {
        m_opened << url.toLocalFile();
        return true;
    });
    m_list->resize(640, 420);
    m_list->showFolder(folder);
    m_list->show();
    m_list->activateWindow();
    // Mouse and key events from QTest need the window active and the view focused first.
    QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
    m_view = m_list->findChild<ShellListView*>();
    QVERIFY(m_view);
    m_view->setFocus();
    // Focus can arrive only after queued events, so QTRY_VERIFY polls instead of checking once.
    QTRY_VERIFY(m_view->hasFocus());
}

// The column-0 display text in model row order, which is the order the view lists them.
QStringList ShellListFixture::shownNames() const
{
    QStringList names;
    const QAbstractItemModel* model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Returns the first row whose column-0 text equals name exactly, or an invalid index when none
// does.
QModelIndex ShellListFixture::indexOf(const QString& name) const
{
    const QAbstractItemModel* model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return model->index(row, 0);
    }
    return {};
}

QPoint ShellListFixture::centreOf(const QString& name) const
{
    return m_view->visualRect(indexOf(name)).center();
}

void ShellListFixture::click(const QString& name, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = indexOf(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    // Scrolling first puts the item's rect inside the viewport, so the click lands on it.
    m_view->scrollTo(index);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, modifiers,
                      m_view->visualRect(index).center());
}

void ShellListFixture::rightClickOn(const QString& name)
{
    // Unlike click, this does not scroll, so the item must already be visible.
    rightClick(m_view->viewport(), centreOf(name));
}

void ShellListFixture::key(int k, Qt::KeyboardModifiers modifiers)
{
    // Keys are sent to the view itself rather than its viewport.
    QTest::keyClick(m_view, Qt::Key(k), modifiers);
}

QString ShellListFixture::createLockedDir(const QString& relative)
{
    // The file goes in before the lock, since nothing can be created inside afterwards; createFile
    // also makes the folder.
    m_dir->createFile(relative + u"/inside.txt"_s, "inside");
    const QString path = m_dir->at(relative);
    // It is recorded before locking, so cleanup can reopen it even if the test fails later.
    m_locked << path;
    // An empty permission set is mode 000.
    QFile::setPermissions(path, {});
    return path;
}
