// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainform.h"

#include "base/codepage.h"
#include "chaptertreeview.h"
#include "course/errors.h"
#include "course/str.h"
#include "course/util.h"
#include "episodetree.h"
#include "platform/browser/webbrowser.h"
#include "platform/dialogs/errordisplay.h"
#include "platform/dialogs/firstpaintwatch.h"
#include "platform/dialogs/messagedialog.h"
#include "platform/player/player.h"
#include "platform/shelllist/shelllist.h"
#include "platform/skin/compressedstoredskin.h"
#include "platform/skin/skindata.h"
#include "platform/skin/skinform.h"

#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

// Empty until FormCreate sets it from the folders' base directory, which for an installed program
// is the learner's folder, not the program's.
QString BaseDir;
// Empty until FormCreate copies the window's site address into it.
QString BaseUrl;
TForm1* Form1 = nullptr;

namespace {
// The client area handed to the skin form; the window is then centred on the primary screen at
// this size.
constexpr QSize kClientSize(868, 528);

// Pixel size rather than point size, so text keeps the design's pixel measures on any screen
// resolution.
QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The design gives the motto's labels a box exactly the font's pixel size: enough for Han
// characters, too little for the descenders of Latin letters ("y" in "Beauty") in the faces
// used here. The box grows to a whole line around the same centre, so the text stays where the
// design puts it.
QRect wholeLineBox(const QRect& designed, const QFont& font)
{
    // For a 19-pixel box and a font 22 pixels high, grow is 3: one pixel goes above and two below.
    // A font no taller than the box leaves it unchanged.
    const int grow = std::max(0, QFontMetrics(font).height() - designed.height());
    return designed.adjusted(0, -grow / 2, 0, grow - grow / 2);
}

// The text colour is color when it is valid, otherwise the label palette's colour for colorRole;
// either way it is stored under WindowText.
QLabel* label(QWidget* page, const QString& text, const QRect& geometry, const QFont& font,
              QPalette::ColorRole colorRole, const QColor& color = {})
{
    auto* l = new QLabel(text, page);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setForegroundRole(QPalette::WindowText); // the page's button face would pick ButtonText
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color.isValid() ? color : palette.color(colorRole));
    l->setPalette(palette);
    return l;
}

// The name of a file in folder as the system's file functions take it. Packages copied over from
// Windows may carry their code page 936 names as raw bytes, which GB18030 spells alike; those are
// found as well.
std::string existingFileName(const QString& folder, const QString& name)
{
    // Tried first: the name in UTF-8, as the file system spells it now.
    const std::string utf8 = QFile::encodeName(folder + name).toStdString();
    std::error_code ec;
    if (std::filesystem::exists(utf8, ec))
        return utf8;
    // Utf8ToGb18030 throws CodePageError for a name it cannot spell in GB18030.
    try {
        std::string legacy =
            QFile::encodeName(folder).toStdString() + Utf8ToGb18030(name.toStdString());
        if (std::filesystem::exists(legacy, ec))
            return legacy;
    } catch (const CodePageError&) {
        // The name has no such spelling, so no such file can exist.
    }
    // Neither spelling exists, or checking failed (the error code is ignored), so the UTF-8 name
    // is returned.
    return utf8;
}

// Zero margins let content cover the whole page; page owns the layout.
QVBoxLayout* fill(QWidget* page, QWidget* content)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return layout;
}
// The movie address a node names, in its GB18030 bytes as the chapter list holds it.
std::optional<std::string> lessonAddress(const QTreeWidgetItem& node)
{
    // Reads the bytes stored on the item, not its shown text, which is converted and may be cut
    // short.
    const QByteArray text = EpisodeTree::nodeText(node);
    // A node that names no movie gives no address.
    return MovieAddress(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// The movie addresses of the tree's lessons, in the tree's order.
QStringList lessonAddresses(QTreeWidget& tree)
{
    QStringList addresses;
    // The iterator visits every item in pre-order, children of closed nodes too, so the list
    // follows the tree from top to bottom.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (const std::optional<std::string> address = lessonAddress(**it))
            addresses << QString::fromStdString(Gb18030ToUtf8(*address));
    }
    return addresses;
}

} // namespace

// folderOf keeps the trailing slash, and portable adds one only if it is missing.
TForm1::TForm1(const QString& programFile, const QString& siteAddress, QWidget* parent)
    : TForm1(ProgramFolders::portable(folderOf(programFile)), siteAddress, parent)
{}

TForm1::TForm1(const ProgramFolders& folders, const QString& siteAddress, QWidget* parent)
    : TForm1(folders, CoursePage::WithWindow, siteAddress, parent)
{}

TForm1::TForm1(const ProgramFolders& folders, CoursePage coursePage, const QString& siteAddress,
               QWidget* parent)
    : QWidget(parent), spDynamicSkinForm1(new SkinForm(this)), spSkinData1(new SkinData(this)),
      spCompressedStoredSkin1(new CompressedStoredSkin(this)), m_folders(folders),
      m_siteAddress(siteAddress)
{
    // Both globals stay empty until FormCreate runs at the end of construction, so widgets built
    // before then see empty values.
    BaseDir.clear();
    BaseUrl.clear();
    setWindowTitle(u"LumetraV1.0.0"_s);
    spSkinData1->apply(*spCompressedStoredSkin1, this);
    setFont(pixelFont(u"MS Sans Serif"_s, 11));
    setBackgroundRole(QPalette::Button);

    LeftPanel = new QFrame(this);
    SkinData::setSkinObject(LeftPanel, "panel");
    LeftPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    LeftPanel->setLineWidth(1);
    fill(this, LeftPanel);
    LeftPC = new QTabWidget(LeftPanel);
    SkinData::setSkinObject(LeftPC, "tab");
    fill(LeftPanel, LeftPC); // inside the panel's 1-pixel frame
    const QString captions[] = {u"题在首页"_s, u"韩语视频教程"_s, u"经验文章交流"_s,
                                u"韩语网址推荐"_s, u"韩国在流行*"_s};
    // Pointers to the fields, so the loop sets each page member in caption order.
    QWidget** pages[] = {&spSkinTabSheet1, &spSkinTabSheet2, &spSkinTabSheet3, &spSkinTabSheet4,
                         &spSkinTabSheet5};
    // Pages are made without a parent; addTab hands them to the tab widget.
    for (int i = 0; i < 5; ++i) {
        *pages[i] = new QWidget;
        (*pages[i])->setAutoFillBackground(true);
        (*pages[i])->setBackgroundRole(QPalette::Button);
        LeftPC->addTab(*pages[i], captions[i]);
    }
    // The build steps fill pages made in the loop above, so they must run after it.
    buildHomePage();
    if (coursePage == CoursePage::WithWindow)
        buildCoursePage();
    else
        FirstPaintWatch::whenPainted(this, [this] { buildCoursePage(); });
    buildFillingPages();
    LeftPC->setCurrentIndex(0);

    // The size is set before centring, so rect() already has the final size and its top-left is
    // the position that centres it on the screen.
    spDynamicSkinForm1->setClientSize(kClientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }

    // FormCreate uses only home-page and filling-page widgets, so it may run before a deferred
    // course page exists.
    ErrorDisplay::guard([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

QString TForm1::builtInSiteAddress()
{
    // LUMETRA_BASE_URL comes from the build; when it is empty, the browser module's own site is
    // used.
    const QString configured = QStringLiteral(LUMETRA_BASE_URL);
    return configured.isEmpty() ? WebBrowser::builtInSiteAddress() : configured;
}

QString TForm1::folderOf(const QString& fileName)
{
    // For "/opt/x/prog" this gives "/opt/x/"; a name with no slash gives an empty string, since
    // lastIndexOf returns -1 and left(0) is empty.
    return fileName.left(fileName.lastIndexOf(u'/') + 1);
}

void TForm1::buildHomePage()
{
    const QFont heiti = pixelFont(u"黑体"_s, 19);
    spSkinStdLabel1 =
        label(spSkinTabSheet1,
              u"我们要学会珍惜生活中的每一天。因为每一天的开始，都是余下生命的第一天。"_s,
              wholeLineBox(QRect(64, 72, 665, 19), heiti), heiti, QPalette::WindowText, Qt::blue);
    spSkinStdLabel2 =
        label(spSkinTabSheet1, u"—------《American Beauty》"_s,
              wholeLineBox(QRect(536, 112, 267, 19), heiti), heiti, QPalette::WindowText, Qt::blue);
    HomeWB = new WebBrowser(spSkinTabSheet1);
    HomeWB->setGeometry(64, 192, 697, 233);
}

void TForm1::buildCoursePage()
{
    QWidget* page = spSkinTabSheet2;
    struct Course
    {
        // A reference to the member itself, so assigning through it in the loop sets that field of
        // the window.
        QPushButton*& button;
        QString caption;
        QString hint;
        // The button's y position on the page; the entries are listed in tab order, not in order
        // of position.
        int top;
    };
    // In tab order, which is also the order of the fields.
    const Course courses[] = {
        {Course6, u"韩国语语音"_s, u"韩国语语音.jpeg"_s, 188},
        {Course5, u"韩国语口语"_s, u"韩国语口语.jpeg"_s, 156},
        {Course4, u"观光韩国语"_s, u"观光韩国语.jpeg"_s, 124},
        {Course3, u"Speak Korean"_s, u"Speak Korean.jpeg"_s, 92},
        {Course2, u"KBS韩国语教学"_s, u"KBS韩国语教学.jpeg"_s, 60},
        {Course1, u"韩语学习视频教程"_s, u"[韩语学习视频教程]FLASH版(50课).jpeg"_s, 28},
        {Course7, u"韩语讲座"_s, u"韩语讲座.jpeg"_s, 220},
        {Course8, u"韩语教程"_s, u"韩语教程.jpeg"_s, 252},
        {Course9, u"韩语入门"_s, u"韩语入门.jpeg"_s, 284},
        {Course10, u"韩语中级听力"_s, u"韩语中级听力.jpeg"_s, 316},
        {Course11, u"实用韩国语"_s, u"实用韩国语.jpeg"_s, 348},
        {Course12, u"实用韩语"_s, u"实用韩语.jpeg"_s, 380},
        {Course14, u"我爱韩国语KBS"_s, u"我爱韩国语KBS.jpeg"_s, 444},
        {Course13, u"实用韩语单词"_s, u"实用韩语单词500个(16课).jpeg"_s, 412},
        {Course15, u"中级韩语"_s, u"中级韩语.jpeg"_s, 476},
    };
    // The previously made button, chaining tab order from one button to the next.
    QWidget* previous = nullptr;
    for (const Course& c : courses) {
        c.button = new QPushButton(c.caption, page);
        SkinData::setSkinObject(c.button, "button");
        c.button->setGeometry(15, c.top, 113, 25);
        // The package name is data for the click; it is never shown.
        c.button->setProperty("Hint", c.hint);
        // Captured by value, so each click passes its own button, and Course1Click reads the
        // package name from that button's Hint property.
        QPushButton* const sender = c.button;
        connect(sender, &QPushButton::clicked, this,
                [this, sender] { ErrorDisplay::guard([this, sender] { Course1Click(sender); }); });
        if (previous)
            setTabOrder(previous, c.button);
        previous = c.button;
    }

    episodeTV = new ChapterTreeView(page);
    episodeTV->setObjectName(u"episodeTV"_s);
    episodeTV->setGeometry(136, 28, 121, 472);
    episodeTV->setFont(pixelFont(u"Arial"_s, 12));
    QPalette palette = episodeTV->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Shadow));
    palette.setColor(QPalette::Text, Qt::yellow);
    episodeTV->setPalette(palette);
    episodeTV->setHeaderHidden(true);
    episodeTV->setIndentation(19);
    // Without expand buttons and with expansion on double-click, a double-click is the only way to
    // open or close a node.
    episodeTV->setRootIsDecorated(false);
    episodeTV->setItemsExpandable(true);
    episodeTV->setExpandsOnDoubleClick(true);
    episodeTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    episodeTV->setSelectionMode(QAbstractItemView::SingleSelection);
    episodeTV->setFrameStyle(QFrame::Box | QFrame::Plain);
    episodeTV->setLineWidth(1);
    episodeTV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    episodeTV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Per-pixel scrolling puts the inner bar's range in pixels, which the outer bar mirrors.
    episodeTV->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The signal arrives after the base class has handled the double-click and carries no
    // position; episodeTVDblClick finds the row itself.
    connect(episodeTV, &ChapterTreeView::doubleClickHandled, this,
            [this] { ErrorDisplay::guard([this] { episodeTVDblClick(episodeTV); }); });

    // The tree's own scroll bar is off; this one stands beside it and shows only on overflow.
    spSkinScrollBar1 = new QScrollBar(Qt::Vertical, page);
    SkinData::setSkinObject(spSkinScrollBar1, "vscrollbar");
    spSkinScrollBar1->setGeometry(256, 28, 19, 472);
    spSkinScrollBar1->hide();
    QScrollBar* inner = episodeTV->verticalScrollBar();
    // The steps are copied along with each new range. The outer bar is shown only when max exceeds
    // min; a range of 0 to 0 means everything fits, and the bar is hidden.
    connect(inner, &QScrollBar::rangeChanged, spSkinScrollBar1, [this](int min, int max) {
        spSkinScrollBar1->setRange(min, max);
        spSkinScrollBar1->setPageStep(episodeTV->verticalScrollBar()->pageStep());
        spSkinScrollBar1->setSingleStep(episodeTV->verticalScrollBar()->singleStep());
        spSkinScrollBar1->setVisible(max > min);
    });
    // The two bars are joined in both directions; setValue emits valueChanged only when the value
    // actually changes, so the pair stops after one round.
    connect(inner, &QScrollBar::valueChanged, spSkinScrollBar1, &QScrollBar::setValue);
    connect(spSkinScrollBar1, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    // The leading :: names the class, since the member is also called Player.
    Player = new ::Player(page);
    Player->setGeometry(280, 28, 577, 472);

    // previous is now the last button made, Course15, so the tree comes next in tab order.
    setTabOrder(previous, episodeTV);
    setTabOrder(episodeTV, spSkinScrollBar1);
    setTabOrder(spSkinScrollBar1, Player);

    const QFont heading = pixelFont(u"黑体"_s, 16, true);
    // ButtonText is the text colour for the page's button face.
    Label1 = label(page, u"教程集(单击)→→"_s, QRect(24, 8, 137, 16), heading, QPalette::ButtonText);
    Label2 =
        label(page, u"章节(双击)→→→→"_s, QRect(160, 8, 154, 16), heading, QPalette::ButtonText);
    Label3 = label(page, u"视频播放区"_s, QRect(312, 8, 85, 16), heading, QPalette::ButtonText);
}

void TForm1::buildFillingPages()
{
    // Each filling page holds one widget that covers it completely.
    ShareExplorer = new ShellList(spSkinTabSheet3);
    fill(spSkinTabSheet3, ShareExplorer);
    UrlNavWB = new WebBrowser(spSkinTabSheet4);
    fill(spSkinTabSheet4, UrlNavWB);
    corvanelWB = new WebBrowser(spSkinTabSheet5);
    fill(spSkinTabSheet5, corvanelWB);
}

void TForm1::Course1Click(QObject* Sender)
{
    // The package is the file in BaseDir's myfav folder named by the button's Hint, in UTF-8 or in
    // its GB18030 spelling.
    const std::string package =
        existingFileName(BaseDir + u"myfav/"_s, Sender->property("Hint").toString());
    // Every click uses the same scratch path under tmp.
    const std::string scratch = QFile::encodeName(BaseDir + u"tmp/98981293.amg"_s).toStdString();
    // On failure, the tree still shows the previous course, since it has not been touched yet.
    if (!ExtractPayload(package, scratch)) {
        MessageDialog::showMessage(u"未能取得有效数据"_s);
        return;
    }
    // The adapter lives only for this load; the items it adds to the widget stay with the widget.
    EpisodeTree tree(*episodeTV);
    LoadChapterTree(scratch, tree);
    // The player readies what this course's lessons need while the learner picks one.
    Player->setBaseDir(BaseDir);
    // Read back from the widget after loading, in the tree's order.
    Player->prepareLessons(lessonAddresses(*episodeTV));
}

void TForm1::episodeTVDblClick(QObject*)
{
    // The signal carries no event, so the cursor's current position is used, mapped into the
    // viewport; a point outside the viewport plays nothing.
    const QPoint point = episodeTV->viewport()->mapFromGlobal(QCursor::pos());
    if (!episodeTV->viewport()->rect().contains(point))
        return;
    // Anywhere in the row counts, also left of the text or right of a narrow column.
    const QTreeWidgetItem* node =
        episodeTV->itemAt(episodeTV->header()->sectionViewportPosition(0), point.y());
    // An empty area below the last row gives null; a row that is not the current, selected one
    // also plays nothing.
    if (!node || node != episodeTV->currentItem() || !node->isSelected())
        return;
    const std::optional<std::string> address = lessonAddress(*node);
    // A node that names no movie is only opened or closed by the double-click.
    if (!address)
        return;
    // The base directory is set again before each movie, as Course1Click does before preparing
    // lessons.
    Player->setBaseDir(BaseDir);
    Player->setMovie(QString::fromStdString(Gb18030ToUtf8(*address)));
    Player->play();
}

void TForm1::FormCreate(QObject*)
{
    // Set first, because the share folder and every later course path are found from it.
    BaseDir = m_folders.baseDir();
    ShareExplorer->showFolder(BaseDir + u"share/"_s);
    BaseUrl = m_siteAddress;
    // Each page path starts with a slash, which is why BaseUrl is kept without a trailing one.
    HomeWB->navigate(BaseUrl + u"/soft/kr/self_intro.php"_s);
    UrlNavWB->navigate(BaseUrl + u"/soft/kr/web_url.php"_s);
    corvanelWB->navigate(BaseUrl + u"/topic/kr.php"_s);
}
