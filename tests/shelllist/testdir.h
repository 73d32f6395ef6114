// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A temporary folder with helpers to fill it.
class TestDir : public QTemporaryDir
{
public:
    // A plain join with '/'. The path is not cleaned, so "a/../b" stays as written.
    QString at(const QString& relative) const { return path() + u'/' + relative; }

    QString createFile(const QString& relative, const QByteArray& content = "x") const
    {
        // Missing parent folders are made first, so nested relative paths such as "src/box/a.txt"
        // work in one call.
        QDir().mkpath(QFileInfo(at(relative)).absolutePath());
        QFile file(at(relative));
        // If the open fails, nothing is written and no error is raised; the path is still
        // returned.
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return at(relative);
    }
    QString createDir(const QString& relative) const
    {
        // mkpath makes every missing level and succeeds if the folder already exists.
        QDir().mkpath(at(relative));
        return at(relative);
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(at(relative));
        // A missing file and an empty file both read as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The names in a folder, hidden ones included, sorted.
    QStringList names(const QString& relative = {}) const
    {
        // An empty relative path means the root folder itself.
        return QDir(relative.isEmpty() ? path() : at(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
};
