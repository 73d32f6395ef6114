// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class FolderEntry;

// An item's properties: name, type, location, size, a folder's item count, modification time
// and permissions.
class PropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PropertiesDialog(const FolderEntry& info, QWidget* parent = nullptr);

    // The shown value of a row by its English label ("Name", "Type", ...), for checks.
    QString value(const QString& label) const;
};
