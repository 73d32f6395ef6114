// SPDX-License-Identifier: GPL-3.0-or-later
#include "programfolders.h"

#include "base/descriptor.h"
#include "base/posixfile.h"
#include "foldersetuperror.h"
#include "platform/shelllist/nativetree.h"
#include "platform/shelllist/scratchname.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {
// What the learner's folder is made of: copied from the installed data, plus an empty tmp/.
const char* const kSeededFolders[] = {"myfav", "share", "movies"};

fs::path nativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString withSeparator(const QString& dir)
{
    return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

[[noreturn]] void fail(const QString& folder, const QString& reason)
{
    throw FolderSetupError(
        QCoreApplication::translate("ProgramFolders", "Cannot set up the folder \"%1\": %2")
            .arg(QDir::toNativeSeparators(folder), reason)
            .toStdString());
}

QString reasonOf(const std::error_code& ec)
{
    return QString::fromLocal8Bit(ec.message());
}

// The hidden folder a first start fills beside the learner's: ".NAME-PID-XXXXXX", with the id
// of the process that fills it.
QString stagingTemplate(const QString& parent, const QString& name)
{
    return parent + u"/."_s + name + u'-' + QString::number(QCoreApplication::applicationPid()) +
           u"-XXXXXX"_s;
}

// Removes the staging folders of starts that were killed while they filled them; those of
// starts still running stay.
void removeLeftStaging(const QString& parent, const QString& name)
{
    const QRegularExpression pattern(u"^\\."_s + QRegularExpression::escape(name) +
                                     u"-(\\d{1,9})-[A-Za-z0-9]{6}$"_s);
    const Descriptor folder(
        ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isValid())
        return;
    for (const QByteArray& entry : NativeTree::namesAt(folder.get())) {
        const QRegularExpressionMatch match = pattern.match(QFile::decodeName(entry));
        if (match.hasMatch() && ScratchName::processGone(match.captured(1).toLongLong()))
            NativeTree::removeAt(folder.get(), entry);
    }
}
} // namespace

ProgramFolders::ProgramFolders(Mode mode, QString baseDir, QString dataDir)
    : m_mode(mode), m_baseDir(std::move(baseDir)), m_dataDir(std::move(dataDir))
{}

ProgramFolders ProgramFolders::forProgram(const QString& programFile)
{
    const QString programDir = programFile.left(programFile.lastIndexOf(u'/') + 1);
    if (QFileInfo(programDir + u"myfav"_s).isDir())
        return portable(programDir);
    return installed(QDir::cleanPath(programDir + installedDataRelativeToProgram()),
                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

ProgramFolders ProgramFolders::portable(const QString& programDir)
{
    return ProgramFolders(Mode::Portable, withSeparator(programDir), {});
}

ProgramFolders ProgramFolders::installed(const QString& dataDir, const QString& learnerDir)
{
    return ProgramFolders(Mode::Installed, withSeparator(learnerDir), withSeparator(dataDir));
}

QString ProgramFolders::installedDataRelativeToProgram()
{
    return QStringLiteral(LUMETRA_DATA_FROM_BINDIR);
}

QString ProgramFolders::webEngineModule(const QString& programDir)
{
    const QString name = QStringLiteral(LUMETRA_MODULE_NAME);
    const QString beside = programDir + u'/' + name;
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programDir + u'/' + QStringLiteral(LUMETRA_MODULE_FROM_BINDIR) + u'/' +
                           name);
}

QString ProgramFolders::playerFilesDir() const
{
    return (m_mode == Mode::Portable ? m_baseDir : m_dataDir) + u"player"_s;
}

QString ProgramFolders::siteDir() const
{
    // Read in place, like the player's files: nothing of it is the learner's to change.
    return (m_mode == Mode::Portable ? m_baseDir : m_dataDir) + u"site"_s;
}

bool ProgramFolders::prepare() const
{
    if (m_mode == Mode::Portable)
        return false;
    const QString learner = QDir::cleanPath(m_baseDir);
    removeLeftStaging(QFileInfo(learner).path(), QFileInfo(learner).fileName());
    std::error_code ec;
    // Anything by that name, even a dangling link, is the learner's and stays as it is.
    if (fs::symlink_status(nativePath(learner), ec).type() != fs::file_type::not_found)
        return false;
    for (const char* name : kSeededFolders) {
        const QString source = m_dataDir + QLatin1StringView(name);
        if (!QFileInfo(source).isDir())
            fail(learner, QCoreApplication::translate("ProgramFolders",
                                                      "the installed data has no folder \"%1\"")
                              .arg(QDir::toNativeSeparators(source)));
    }

    const QString parent = QFileInfo(learner).path();
    fs::create_directories(nativePath(parent), ec);
    if (ec)
        fail(learner, reasonOf(ec));
    // Filled beside its final place and renamed into it, so that a failure half way (a full
    // disk) never leaves a folder that later starts would take as complete.
    QTemporaryDir staging(stagingTemplate(parent, QFileInfo(learner).fileName()));
    if (!staging.isValid())
        fail(learner, staging.errorString());
    for (const char* name : kSeededFolders) {
        fs::copy(nativePath(m_dataDir + QLatin1StringView(name)),
                 nativePath(staging.filePath(QLatin1StringView(name))), fs::copy_options::recursive,
                 ec);
        if (ec)
            fail(learner, reasonOf(ec));
    }
    if (!QDir(staging.path()).mkdir(u"tmp"_s))
        fail(learner, QCoreApplication::translate("ProgramFolders", "cannot create \"tmp\""));

    const QByteArray from = QFile::encodeName(staging.path());
    const QByteArray to = QFile::encodeName(learner);
    if (const int error = RenameNoReplace(from.constData(), to.constData())) {
        if (error == EEXIST || error == ENOTEMPTY)
            return false; // another start of the program made it meanwhile
        fail(learner, reasonOf(std::error_code(error, std::generic_category())));
    }
    staging.setAutoRemove(false);
    return true;
}
