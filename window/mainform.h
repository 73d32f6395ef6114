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
    QPushButton* Course6;
    QPushButton* Course5;
    QPushButton* Course4;
    QPushButton* Course3;
    QPushButton* Course2;
    QPushButton* Course1;
    QPushButton* Course7;
    QPushButton* Course8;
    QPushButton* Course9;
    QPushButton* Course10;
    QPushButton* Course11;
    QPushButton* Course12;
    QPushButton* Course14;
    QPushButton* Course13;
    QPushButton* Course15;
    ChapterTreeView* episodeTV;
    QScrollBar* spSkinScrollBar1;
    ::Player* Player;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    ShellList* ShareExplorer;
    WebBrowser* UrlNavWB;
    WebBrowser* corvanelWB;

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
