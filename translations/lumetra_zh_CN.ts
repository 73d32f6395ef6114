<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ControlBar</name>
    <message>
        <source>Position (Left/Right: 5 s)</source>
        <translation>播放进度（←/→ 键：5 秒）</translation>
    </message>
    <message>
        <source>Speed ([ and ])</source>
        <translation>播放速度（[ 和 ] 键）</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Subtitles (V: on/off, J: next track)</source>
        <translation>字幕（V：显示/隐藏，J：切换字幕轨）</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>%1, modified %2</source>
        <translation>%1，修改于 %2</translation>
    </message>
    <message>
        <source>Name conflict</source>
        <translation>名称冲突</translation>
    </message>
    <message>
        <source>“%1” already exists in “%2”.</source>
        <translation>“%2”中已有“%1”。</translation>
    </message>
    <message>
        <source>Existing: %1
Incoming: %2</source>
        <translation>现有项目：%1
要放入的项目：%2</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep Both</source>
        <translation>保留两者(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>跳过(&amp;S)</translation>
    </message>
    <message>
        <source>Move “%1” to the trash?</source>
        <translation>要将“%1”移到回收站吗？</translation>
    </message>
    <message>
        <source>Move these %1 items to the trash?</source>
        <translation>要将这 %1 个项目移到回收站吗？</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>移到回收站</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>File operation failed</source>
        <translation>文件操作失败</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source>the folder does not exist</source>
        <translation>文件夹不存在</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>正在复制</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>正在移动</translation>
    </message>
    <message>
        <source>it no longer exists</source>
        <translation>找不到该项目</translation>
    </message>
    <message>
        <source>a folder cannot be put into itself</source>
        <translation>目标文件夹是源文件夹本身或其子文件夹</translation>
    </message>
    <message>
        <source>it cannot replace the folder that holds it</source>
        <translation>不能用文件夹中的项目替换该文件夹</translation>
    </message>
    <message>
        <source>it was copied, but the original could not be removed</source>
        <translation>已复制，但无法删除原项目</translation>
    </message>
    <message>
        <source>the replaced item could not be removed</source>
        <translation>无法删除被替换的项目</translation>
    </message>
    <message>
        <source>it is a special file that cannot be copied</source>
        <translation>这是无法复制的特殊文件</translation>
    </message>
    <message>
        <source>a name cannot be empty</source>
        <translation>名称不能为空</translation>
    </message>
    <message>
        <source>a name cannot contain “/”</source>
        <translation>名称不能包含“/”</translation>
    </message>
    <message>
        <source>“%1” cannot be used as a name</source>
        <translation>不能使用“%1”作为名称</translation>
    </message>
    <message>
        <source>an item named “%1” already exists</source>
        <translation>已有名为“%1”的项目</translation>
    </message>
    <message>
        <source>Could not copy “%1”: %2.</source>
        <translation>无法复制“%1”：%2。</translation>
    </message>
    <message>
        <source>Could not move “%1”: %2.</source>
        <translation>无法移动“%1”：%2。</translation>
    </message>
    <message>
        <source>Could not replace “%1”: %2.</source>
        <translation>无法替换“%1”：%2。</translation>
    </message>
    <message>
        <source>Could not rename “%1”: %2.</source>
        <translation>无法重命名“%1”：%2。</translation>
    </message>
    <message>
        <source>Could not move “%1” to the trash: %2.</source>
        <translation>无法将“%1”移到回收站：%2。</translation>
    </message>
</context>
<context>
    <name>FlashView</name>
    <message>
        <source>The movie does not start</source>
        <translation>影片无法开始播放</translation>
    </message>
    <message>
        <source>The player page cannot be loaded</source>
        <translation>播放器页面无法加载</translation>
    </message>
    <message>
        <source>Not a Flash movie</source>
        <translation>不是 Flash 影片</translation>
    </message>
</context>
<context>
    <name>FolderModel</name>
    <message>
        <source>The contents of “%1” cannot be shown: %2.</source>
        <translation>无法显示“%1”的内容：%2。</translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>1 byte</source>
        <translation>1 字节</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
</context>
<context>
    <name>MovieSource</name>
    <message>
        <source>This is a folder, not a movie file</source>
        <translation>这是文件夹，不是可以播放的文件</translation>
    </message>
    <message>
        <source>This is a socket, not a movie file</source>
        <translation>这是套接字，不是可以播放的文件</translation>
    </message>
    <message>
        <source>This is a device, not a movie file</source>
        <translation>这是设备，不是可以播放的文件</translation>
    </message>
    <message>
        <source>This is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>无法打开文件：%1</translation>
    </message>
    <message>
        <source>The lesson names no movie</source>
        <translation>这一课没有指定要播放的文件</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>找不到文件</translation>
    </message>
    <message>
        <source>This is a pipe, not a movie file</source>
        <translation>这是管道，不是可以播放的文件</translation>
    </message>
    <message>
        <source>Only movie files and http(s) addresses can be played, not &quot;%1:&quot; addresses</source>
        <translation>只能播放本机文件和 http(s) 网址，不能播放“%1:”开头的地址</translation>
    </message>
    <message>
        <source>This is a playlist, not a movie file: a lesson names its movie itself</source>
        <translation>这是播放列表，不是视频文件：课程里应直接写出视频文件</translation>
    </message>
</context>
<context>
    <name>MpvLibrary</name>
    <message>
        <source>%1 lacks %2</source>
        <translation>%1 缺少 %2</translation>
    </message>
</context>
<context>
    <name>MpvView</name>
    <message>
        <source>Track %1</source>
        <translation>字幕轨 %1</translation>
    </message>
    <message>
        <source>This file is not a movie that can be played</source>
        <translation>这个文件不是可以播放的视频</translation>
    </message>
    <message>
        <source>The movie cannot be loaded (%1)</source>
        <translation>无法载入视频（%1）</translation>
    </message>
    <message>
        <source>Video lessons need libmpv (package libmpv2), which cannot be loaded: %1</source>
        <translation>播放视频课程需要 libmpv（软件包 libmpv2），但无法载入：%1</translation>
    </message>
    <message>
        <source>The video player cannot be started</source>
        <translation>无法启动视频播放器</translation>
    </message>
    <message>
        <source>The video player does not take the setting %1=%2: %3</source>
        <translation>视频播放器不接受设置 %1=%2：%3</translation>
    </message>
    <message>
        <source>The video player cannot be started: %1</source>
        <translation>无法启动视频播放器：%1</translation>
    </message>
</context>
<context>
    <name>NativeTrash</name>
    <message>
        <source>the trash “%1” cannot be made: %2</source>
        <translation>无法创建回收站“%1”：%2</translation>
    </message>
    <message>
        <source>the trash “%1” is not a folder</source>
        <translation>回收站“%1”不是文件夹</translation>
    </message>
    <message>
        <source>the trash “%1” belongs to another user</source>
        <translation>回收站“%1”属于其他用户</translation>
    </message>
    <message>
        <source>the home folder is not known</source>
        <translation>无法确定主文件夹的位置</translation>
    </message>
    <message>
        <source>the trash cannot be written: %1</source>
        <translation>无法写入回收站：%1</translation>
    </message>
    <message>
        <source>the trash holds too many items of this name</source>
        <translation>回收站中同名的项目太多</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No player for this kind of movie</source>
        <translation>没有能播放这种文件的播放器</translation>
    </message>
    <message>
        <source>Cannot play the movie</source>
        <translation>无法播放这一课</translation>
    </message>
    <message>
        <source>Flash lessons cannot be played here: %1</source>
        <translation>无法播放 Flash 课程：%1</translation>
    </message>
</context>
<context>
    <name>PlayerControls</name>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Back 5 s</source>
        <translation>后退 5 秒</translation>
    </message>
    <message>
        <source>Forward 5 s</source>
        <translation>快进 5 秒</translation>
    </message>
    <message>
        <source>Stop repeating</source>
        <translation>停止复读</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>放慢</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>加快</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>This movie cannot jump to another place, repeat a part or change speed (Flash movies never can)</source>
        <translation>这一课不能跳转、复读或变速（Flash 影片都不能）</translation>
    </message>
    <message>
        <source>Repeat the whole lesson</source>
        <translation>整课循环播放</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>回到开头</translation>
    </message>
    <message>
        <source>Play the last 5 s again</source>
        <translation>退回 5 秒重听</translation>
    </message>
    <message>
        <source>Set the A-B start (A)</source>
        <translation>设为复读起点 A</translation>
    </message>
    <message>
        <source>Set the A-B end (B)</source>
        <translation>设为复读终点 B，开始 A-B 复读</translation>
    </message>
    <message>
        <source>Previous line</source>
        <translation>上一句</translation>
    </message>
    <message>
        <source>Next line</source>
        <translation>下一句</translation>
    </message>
    <message>
        <source>Repeat this line</source>
        <translation>单句复读</translation>
    </message>
    <message>
        <source>Pause after every line</source>
        <translation>每句后暂停（跟读）</translation>
    </message>
    <message>
        <source>Show subtitles</source>
        <translation>显示字幕</translation>
    </message>
    <message>
        <source>Next subtitle track</source>
        <translation>切换字幕轨</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Flash movies have no subtitles to show or to step through</source>
        <translation>Flash 影片没有字幕，不能显示字幕或逐句跳转</translation>
    </message>
    <message>
        <source>This lesson has no subtitles: put a subtitle file with the lesson&apos;s name beside it (lesson.ko.srt, lesson.zh.srt)</source>
        <translation>这一课没有字幕：把与视频同名的字幕文件放在视频旁边（如 lesson.ko.srt、lesson.zh.srt）</translation>
    </message>
    <message>
        <source>No subtitles</source>
        <translation>关闭字幕</translation>
    </message>
    <message>
        <source>%1 (second line)</source>
        <translation>%1（第二行）</translation>
    </message>
</context>
<context>
    <name>ProgramFolders</name>
    <message>
        <source>Cannot set up the folder &quot;%1&quot;: %2</source>
        <translation>无法建立文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>the installed data has no folder &quot;%1&quot;</source>
        <translation>安装的数据中没有文件夹“%1”</translation>
    </message>
    <message>
        <source>cannot create &quot;tmp&quot;</source>
        <translation>无法创建“tmp”</translation>
    </message>
</context>
<context>
    <name>PropertiesDialog</name>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1（%2 字节）</translation>
    </message>
    <message>
        <source>%1 Properties</source>
        <translation>%1 属性</translation>
    </message>
    <message>
        <source>%1:</source>
        <comment>a label before its value</comment>
        <translation>%1：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Link to</source>
        <translation>链接到</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 个项目</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 个项目</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>权限</translation>
    </message>
    <message>
        <source>%1 (owner %2, group %3)</source>
        <translation>%1（所有者 %2，组 %3）</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>未知（%1）</translation>
    </message>
</context>
<context>
    <name>ShellList</name>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>重命名(&amp;M)</translation>
    </message>
    <message>
        <source>Move to T&amp;rash</source>
        <translation>移到回收站(&amp;R)</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>属性(&amp;I)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Could not open “%1”: no program opens this kind of file.</source>
        <translation>无法打开“%1”：没有能打开这类文件的程序。</translation>
    </message>
</context>
<context>
    <name>SkinCaption</name>
    <message>
        <source>System menu</source>
        <translation>系统菜单</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>卷起</translation>
    </message>
    <message>
        <source>Minimize to tray</source>
        <translation>最小化到托盘</translation>
    </message>
</context>
<context>
    <name>WebBrowser</name>
    <message>
        <source>The web pages cannot be shown: %1</source>
        <translation>无法显示网页：%1</translation>
    </message>
</context>
</TS>
