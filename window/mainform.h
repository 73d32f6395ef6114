// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "programfolders.h"

#include <QWidget>

class ChapterTreeView;
class CompressedStoredSkin;
class Player;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;
class ShellList;
class SkinData;
class SkinForm;
class WebBrowser;

// The folder of the running program, with its trailing separator; every file is found from it.
extern QString BaseDir;
// The root address of the maker's web site, without a trailing slash.
extern QString BaseUrl;

// The main window: five pages in a skinned frame.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // programFile is the running program's full file name; its folder is taken as a portable
    // program folder. siteAddress is the web site's root.
    explicit TForm1(const QString& programFile, const QString& siteAddress = builtInSiteAddress(),
                    QWidget* parent = nullptr);
    // The same with the folders already decided.
    explicit TForm1(const ProgramFolders& folders,
                    const QString& siteAddress = builtInSiteAddress(), QWidget* parent = nullptr);

    // When the course page, the largest behind the home page, is made: with the window, or on
    // the event loop's turn after its first paint, as the program does, so that the learner sees
    // the window sooner (showing a window polishes all its widgets, hidden pages' too). Until
    // then its fields are null. The rest, and the check of the learner's folders, come with the
    // window either way.
    enum class CoursePage { WithWindow, AfterFirstPaint };
    TForm1(const ProgramFolders& folders, CoursePage coursePage,
           const QString& siteAddress = builtInSiteAddress(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The site address the program was built with: the maker's, or else the program's own site.
    static QString builtInSiteAddress();

    // The folder part of a file name, up to and including the last separator.
    static QString folderOf(const QString& fileName);

    SkinForm* spDynamicSkinForm1;
    SkinData* spSkinData1;
    CompressedStoredSkin* spCompressedStoredSkin1;
    QFrame* LeftPanel;
    QTabWidget* LeftPC;
    QWidget* spSkinTabSheet1;
    QWidget* spSkinTabSheet2;
    QWidget* spSkinTabSheet3;
    QWidget* spSkinTabSheet4;
    QWidget* spSkinTabSheet5;
    QLabel* spSkinStdLabel1;
    QLabel* spSkinStdLabel2;
    WebBrowser* HomeWB;
    QPushButton* Course6 = nullptr;
    QPushButton* Course5 = nullptr;
    QPushButton* Course4 = nullptr;
    QPushButton* Course3 = nullptr;
    QPushButton* Course2 = nullptr;
    QPushButton* Course1 = nullptr;
    QPushButton* Course7 = nullptr;
    QPushButton* Course8 = nullptr;
    QPushButton* Course9 = nullptr;
    QPushButton* Course10 = nullptr;
    QPushButton* Course11 = nullptr;
    QPushButton* Course12 = nullptr;
    QPushButton* Course14 = nullptr;
    QPushButton* Course13 = nullptr;
    QPushButton* Course15 = nullptr;
    ChapterTreeView* episodeTV = nullptr;
    QScrollBar* spSkinScrollBar1 = nullptr;
    ::Player* Player = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    ShellList* ShareExplorer = nullptr;
    WebBrowser* UrlNavWB = nullptr;
    WebBrowser* corvanelWB = nullptr;

    void Course1Click(QObject* Sender);
    void episodeTVDblClick(QObject* Sender);
    void FormCreate(QObject* Sender);

private:
    void buildHomePage();
    void buildCoursePage();
    void buildFillingPages();

    ProgramFolders m_folders;
    QString m_siteAddress;
};

// The main window of the running program.
extern TForm1* Form1;
