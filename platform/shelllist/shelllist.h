// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pathnotfounderror.h"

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
    // Shows the computer's top level, the file system root.
    void showComputer();
    // The shown folder as a clean absolute path ("/" for the top level).
    QString folder() const;

private:
    QFileSystemModel* m_model;
    QListView* m_view;
};
