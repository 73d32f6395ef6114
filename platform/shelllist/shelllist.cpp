// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelllist.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QVBoxLayout>

ShellList::ShellList(QWidget* parent)
    : QWidget(parent), m_model(new QFileSystemModel(this)), m_view(new QListView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setViewMode(QListView::IconMode);
    m_view->setModel(m_model);
    showComputer();
}

ShellList::~ShellList() = default;

void ShellList::showFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        throw PathNotFoundError(path);
    const QString clean = QDir::cleanPath(info.absoluteFilePath());
    m_view->setRootIndex(m_model->setRootPath(clean));
}

void ShellList::showComputer()
{
    showFolder(QDir::rootPath());
}

QString ShellList::folder() const
{
    return m_model->rootPath();
}
