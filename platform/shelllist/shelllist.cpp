// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelllist.h"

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
    m_model->setRootPath(QString());
}

ShellList::~ShellList() = default;

void ShellList::showFolder(const QString& path)
{
    m_view->setRootIndex(m_model->setRootPath(path));
}

QString ShellList::folder() const { return m_model->rootPath(); }
