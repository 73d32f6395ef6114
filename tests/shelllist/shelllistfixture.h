// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fakeprompts.h"
#include "testdir.h"

#include <QModelIndex>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class ShellList;
class ShellListView;

// What the shell-list tests share: a fresh folder per test, the list shown on screen over it
// with prompts that answer without dialogs, and the learner's ways of driving it.
class ShellListFixture : public QObject
{
    Q_OBJECT
public:
    ShellListFixture();
    ~ShellListFixture() override;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // The list shown on screen over `folder`, with its window active and the view focused.
    void open(const QString& folder);
    QStringList shownNames() const;
    QModelIndex indexOf(const QString& name) const;
    QPoint centreOf(const QString& name) const;
    void click(const QString& name, Qt::KeyboardModifiers modifiers = {});
    void rightClickOn(const QString& name);
    void key(int key, Qt::KeyboardModifiers modifiers = {});
    // A folder nobody may read or enter (mode 000), holding one file; opened up again at cleanup.
    QString createLockedDir(const QString& relative);

    QTemporaryDir m_xdg;
    std::unique_ptr<TestDir> m_dir;
    std::unique_ptr<ShellList> m_list;
    ShellListView* m_view = nullptr;
    FakePrompts* m_prompts = nullptr;
    QStringList m_opened;
    QStringList m_locked;
};
