// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFileSystemModel;
class QListView;

// A file list in large-icon view that behaves like the desktop's file manager.
class ShellList : public QWidget
{
    Q_OBJECT
public:
    explicit ShellList(QWidget* parent = nullptr);
    ~ShellList() override;

    // Shows the folder; throws PathNotFoundError when it does not exist.
    void showFolder(const QString& path);
    QString folder() const;

private:
    QFileSystemModel* m_model;
    QListView* m_view;
};
