// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// The skin's data kept compressed inside the program: a style sheet and its images.
class CompressedStoredSkin : public QObject
{
    Q_OBJECT
public:
    explicit CompressedStoredSkin(QObject* parent = nullptr);
    ~CompressedStoredSkin() override;

    // The name the skin is stored under.
    QString fileName() const;

    // The decompressed style sheet; its images are addressed inside the same store.
    QString styleSheet() const;
};
