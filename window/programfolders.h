// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program finds its files. A portable program keeps everything in its own folder, as
// it always did. An installed program cannot write beside itself (and must not share a scratch
// file between users), so its learner gets a data folder of their own, filled once from the
// installed data; the player's page and runtime stay in the installed data.
class ProgramFolders
{
public:
    enum class Mode { Portable, Installed };

    // Portable when the program's folder holds "myfav"; otherwise installed, with the installed
    // data found relative to the program and the learner's folder in the standard data location.
    static ProgramFolders forProgram(const QString& programFile);
    static ProgramFolders portable(const QString& programDir);
    static ProgramFolders installed(const QString& dataDir, const QString& learnerDir);

    // The installed data relative to the installed program's folder.
    static QString installedDataRelativeToProgram();
    // The web engine module: beside a portable program, else where the package puts it.
    static QString webEngineModule(const QString& programDir);

    Mode mode() const { return m_mode; }
    // BaseDir: the folder holding myfav/, tmp/ and share/, with its trailing separator.
    QString baseDir() const { return m_baseDir; }
    // The folder with the player's page and the Flash runtime.
    QString playerFilesDir() const;
    // The folder of the program's own web site.
    QString siteDir() const;
    // The read-only installed data; empty for a portable program.
    QString dataDir() const { return m_dataDir; }

    // When the learner's folder does not exist yet, creates it with the demo courses, the sample
    // articles, the demo movies and an empty tmp/, all at once: it appears complete or not at all.
    // An existing folder is never touched, whatever it holds. Returns whether it was created.
    // Throws FolderSetupError when it cannot be created; nothing is left behind then.
    bool prepare() const;

private:
    ProgramFolders(Mode mode, QString baseDir, QString dataDir);

    Mode m_mode;
    QString m_baseDir;
    QString m_dataDir;
};
