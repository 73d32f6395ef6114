<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>ControlBar</name>
    <message>
        <source>Position (Left/Right: 5 s)</source>
        <translation>播放進度（←/→ 鍵：5 秒）</translation>
    </message>
    <message>
        <source>Speed ([ and ])</source>
        <translation>播放速度（[ 和 ] 鍵）</translation>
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
        <translation>字幕（V：顯示/隱藏，J：切換字幕軌）</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>%1, modified %2</source>
        <translation>%1，修改於 %2</translation>
    </message>
    <message>
        <source>Name conflict</source>
        <translation>名稱衝突</translation>
    </message>
    <message>
        <source>“%1” already exists in “%2”.</source>
        <translation>「%2」中已有「%1」。</translation>
    </message>
    <message>
        <source>Existing: %1
Incoming: %2</source>
        <translation>現有項目：%1
要放入的項目：%2</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>取代(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Keep Both</source>
        <translation>保留兩者(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>略過(&amp;S)</translation>
    </message>
    <message>
        <source>Move “%1” to the trash?</source>
        <translation>要將「%1」移到垃圾桶嗎？</translation>
    </message>
    <message>
        <source>Move these %1 items to the trash?</source>
        <translation>要將這 %1 個項目移到垃圾桶嗎？</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>移到垃圾桶</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>File operation failed</source>
        <translation>檔案操作失敗</translation>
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
        <translation>未知的錯誤</translation>
    </message>
</context>
<context>
    <name>FileOperations</name>
    <message>
        <source>the folder does not exist</source>
        <translation>資料夾不存在</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>正在複製</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>正在移動</translation>
    </message>
    <message>
        <source>it no longer exists</source>
        <translation>找不到這個項目</translation>
    </message>
    <message>
        <source>a folder cannot be put into itself</source>
        <translation>目的地資料夾是來源資料夾本身或其子資料夾</translation>
    </message>
    <message>
        <source>it cannot replace the folder that holds it</source>
        <translation>不能用資料夾中的項目取代該資料夾</translation>
    </message>
    <message>
        <source>it was copied, but the original could not be removed</source>
        <translation>已複製，但無法刪除原項目</translation>
    </message>
    <message>
        <source>the replaced item could not be removed</source>
        <translation>無法刪除被取代的項目</translation>
    </message>
    <message>
        <source>it is a special file that cannot be copied</source>
        <translation>這是無法複製的特殊檔案</translation>
    </message>
    <message>
        <source>a name cannot be empty</source>
        <translation>名稱不能空白</translation>
    </message>
    <message>
        <source>a name cannot contain “/”</source>
        <translation>名稱不能包含「/」</translation>
    </message>
    <message>
        <source>“%1” cannot be used as a name</source>
        <translation>不能使用「%1」作為名稱</translation>
    </message>
    <message>
        <source>an item named “%1” already exists</source>
        <translation>已有名為「%1」的項目</translation>
    </message>
    <message>
        <source>Could not copy “%1”: %2.</source>
        <translation>無法複製「%1」：%2。</translation>
    </message>
    <message>
        <source>Could not move “%1”: %2.</source>
        <translation>無法移動「%1」：%2。</translation>
    </message>
    <message>
        <source>Could not replace “%1”: %2.</source>
        <translation>無法取代「%1」：%2。</translation>
    </message>
    <message>
        <source>Could not rename “%1”: %2.</source>
        <translation>無法重新命名「%1」：%2。</translation>
    </message>
    <message>
        <source>Could not move “%1” to the trash: %2.</source>
        <translation>無法將「%1」移到垃圾桶：%2。</translation>
    </message>
</context>
<context>
    <name>FlashView</name>
    <message>
        <source>The movie does not start</source>
        <translation>影片無法開始播放</translation>
    </message>
    <message>
        <source>The player page cannot be loaded</source>
        <translation>播放器頁面無法載入</translation>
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
        <translation>無法顯示「%1」的內容：%2。</translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>1 byte</source>
        <translation>1 位元組</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 位元組</translation>
    </message>
</context>
<context>
    <name>MovieSource</name>
    <message>
        <source>This is a folder, not a movie file</source>
        <translation>這是資料夾，不是可播放的檔案</translation>
    </message>
    <message>
        <source>This is a socket, not a movie file</source>
        <translation>這是通訊端，不是可播放的檔案</translation>
    </message>
    <message>
        <source>This is a device, not a movie file</source>
        <translation>這是裝置，不是可播放的檔案</translation>
    </message>
    <message>
        <source>This is not a regular file</source>
        <translation>這不是一般檔案</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>無法開啟檔案：%1</translation>
    </message>
    <message>
        <source>The lesson names no movie</source>
        <translation>這一課沒有指定要播放的檔案</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>找不到檔案</translation>
    </message>
    <message>
        <source>This is a pipe, not a movie file</source>
        <translation>這是管線，不是可播放的檔案</translation>
    </message>
    <message>
        <source>Only movie files and http(s) addresses can be played, not &quot;%1:&quot; addresses</source>
        <translation>只能播放本機檔案和 http(s) 網址，無法播放「%1:」開頭的位址</translation>
    </message>
    <message>
        <source>This is a playlist, not a movie file: a lesson names its movie itself</source>
        <translation>這是播放清單，不是影片檔：課程中應直接指定影片檔</translation>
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
        <translation>字幕軌 %1</translation>
    </message>
    <message>
        <source>This file is not a movie that can be played</source>
        <translation>這個檔案不是可播放的影片</translation>
    </message>
    <message>
        <source>The movie cannot be loaded (%1)</source>
        <translation>無法載入影片（%1）</translation>
    </message>
    <message>
        <source>Video lessons need libmpv (package libmpv2), which cannot be loaded: %1</source>
        <translation>播放影片課程需要 libmpv（套件 libmpv2），但無法載入：%1</translation>
    </message>
    <message>
        <source>The video player cannot be started</source>
        <translation>無法啟動影片播放器</translation>
    </message>
    <message>
        <source>The video player does not take the setting %1=%2: %3</source>
        <translation>影片播放器不接受設定 %1=%2：%3</translation>
    </message>
    <message>
        <source>The video player cannot be started: %1</source>
        <translation>無法啟動影片播放器：%1</translation>
    </message>
</context>
<context>
    <name>NativeTrash</name>
    <message>
        <source>the trash “%1” cannot be made: %2</source>
        <translation>無法建立垃圾桶「%1」：%2</translation>
    </message>
    <message>
        <source>the trash “%1” is not a folder</source>
        <translation>垃圾桶「%1」不是資料夾</translation>
    </message>
    <message>
        <source>the trash “%1” belongs to another user</source>
        <translation>垃圾桶「%1」屬於其他使用者</translation>
    </message>
    <message>
        <source>the home folder is not known</source>
        <translation>無法確定個人資料夾的位置</translation>
    </message>
    <message>
        <source>the trash cannot be written: %1</source>
        <translation>無法寫入垃圾桶：%1</translation>
    </message>
    <message>
        <source>the trash holds too many items of this name</source>
        <translation>垃圾桶中同名的項目太多</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>No player for this kind of movie</source>
        <translation>沒有能播放這種檔案的播放器</translation>
    </message>
    <message>
        <source>Cannot play the movie</source>
        <translation>無法播放這一課</translation>
    </message>
    <message>
        <source>Flash lessons cannot be played here: %1</source>
        <translation>無法播放 Flash 課程：%1</translation>
    </message>
</context>
<context>
    <name>PlayerControls</name>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Back 5 s</source>
        <translation>倒退 5 秒</translation>
    </message>
    <message>
        <source>Forward 5 s</source>
        <translation>快轉 5 秒</translation>
    </message>
    <message>
        <source>Stop repeating</source>
        <translation>停止複讀</translation>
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
        <translation>靜音</translation>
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
        <translation>這一課無法跳轉、複讀或變速（Flash 影片都不行）</translation>
    </message>
    <message>
        <source>Repeat the whole lesson</source>
        <translation>整課循環播放</translation>
    </message>
    <message>
        <source>Back to the start</source>
        <translation>回到開頭</translation>
    </message>
    <message>
        <source>Play the last 5 s again</source>
        <translation>倒回 5 秒重聽</translation>
    </message>
    <message>
        <source>Set the A-B start (A)</source>
        <translation>設為複讀起點 A</translation>
    </message>
    <message>
        <source>Set the A-B end (B)</source>
        <translation>設為複讀終點 B，開始 A-B 複讀</translation>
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
        <translation>單句複讀</translation>
    </message>
    <message>
        <source>Pause after every line</source>
        <translation>每句後暫停（跟讀）</translation>
    </message>
    <message>
        <source>Show subtitles</source>
        <translation>顯示字幕</translation>
    </message>
    <message>
        <source>Next subtitle track</source>
        <translation>切換字幕軌</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Flash movies have no subtitles to show or to step through</source>
        <translation>Flash 影片沒有字幕，無法顯示字幕或逐句跳轉</translation>
    </message>
    <message>
        <source>This lesson has no subtitles: put a subtitle file with the lesson&apos;s name beside it (lesson.ko.srt, lesson.zh.srt)</source>
        <translation>這一課沒有字幕：請把與影片同名的字幕檔放在影片旁邊（例如 lesson.ko.srt、lesson.zh.srt）</translation>
    </message>
    <message>
        <source>No subtitles</source>
        <translation>關閉字幕</translation>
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
        <translation>無法建立資料夾「%1」：%2</translation>
    </message>
    <message>
        <source>the installed data has no folder &quot;%1&quot;</source>
        <translation>安裝的資料中沒有資料夾「%1」</translation>
    </message>
    <message>
        <source>cannot create &quot;tmp&quot;</source>
        <translation>無法建立「tmp」</translation>
    </message>
</context>
<context>
    <name>PropertiesDialog</name>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1（%2 位元組）</translation>
    </message>
    <message>
        <source>%1 Properties</source>
        <translation>%1 內容</translation>
    </message>
    <message>
        <source>%1:</source>
        <comment>a label before its value</comment>
        <translation>%1：</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>Link to</source>
        <translation>連結到</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>內含項目</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 個項目</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 個項目</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改日期</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>權限</translation>
    </message>
    <message>
        <source>%1 (owner %2, group %3)</source>
        <translation>%1（擁有者 %2，群組 %3）</translation>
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
        <translation>開啟(&amp;O)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪下(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>複製(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼上(&amp;P)</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>重新命名(&amp;M)</translation>
    </message>
    <message>
        <source>Move to T&amp;rash</source>
        <translation>移到垃圾桶(&amp;R)</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>內容(&amp;I)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Could not open “%1”: no program opens this kind of file.</source>
        <translation>無法開啟「%1」：沒有可開啟這類檔案的程式。</translation>
    </message>
</context>
<context>
    <name>SkinCaption</name>
    <message>
        <source>System menu</source>
        <translation>系統選單</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>捲起</translation>
    </message>
    <message>
        <source>Minimize to tray</source>
        <translation>最小化到系統匣</translation>
    </message>
</context>
<context>
    <name>WebBrowser</name>
    <message>
        <source>The web pages cannot be shown: %1</source>
        <translation>無法顯示網頁：%1</translation>
    </message>
</context>
</TS>
