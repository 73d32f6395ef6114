<!DOCTYPE html>
<html lang="zh-Hant">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Lumetra 韓語學習 · 使用說明</title>
<link rel="stylesheet" href="../../style.css">
</head>
<body>
<h1>歡迎使用 Lumetra 韓語學習</h1>
<p class="lead">Lumetra 是給說中文的韓語學習者用的桌面學習夥伴：看課程影片、反覆聽讀，整理自己的學習資料，再到好網站上繼續學。不用連網也能使用。</p>
<nav class="toc">
<a href="#pages">五個頁面</a>
<a href="#courses">看課程</a>
<a href="#packages">課程包放在哪裡</a>
<a href="#keys">播放器按鍵</a>
<a href="#share">經驗文章交流</a>
<a href="#teachers">老師自製課程</a>
<a href="#about">版本與授權</a>
</nav>

<h2 id="pages">五個頁面</h2>
<p class="note">分頁標籤和程式裡的訊息是簡體字，這裡照畫面上的樣子引用，括號裡是繁體說法。</p>
<ul>
<li><b lang="zh-Hans">题在首页</b>（首頁）：就是這裡，使用說明。</li>
<li><b lang="zh-Hans">韩语视频教程</b>（影片教學）：選課程、選章節、看影片和 Flash 教材。</li>
<li><b lang="zh-Hans">经验文章交流</b>（經驗文章交流）：你自己的學習資料資料夾。</li>
<li><b lang="zh-Hans">韩语网址推荐</b>（韓語網址推薦）：依用途分好類的學習網站。</li>
<li><b lang="zh-Hans">韩国在流行</b>（韓國在流行）：韓國日常生活和流行文化裡的常用詞。</li>
</ul>

<h2 id="courses">怎麼看課程</h2>
<ol>
<li>打開「<span lang="zh-Hans">韩语视频教程</span>」頁，<b>按一下</b>左邊的課程按鈕，旁邊的章節樹就會列出這門課的章節。</li>
<li><b>按兩下</b>章節標題可以展開或收合（方向鍵也可以）。</li>
<li><b>按兩下</b>一課，課程就在右邊的黑色播放區播放；再按兩下另一課就換成那一課。</li>
</ol>
<p>如果出現「<span lang="zh-Hans">未能取得有效数据</span>」，表示這個按鈕的課程包不在 <code>myfav</code> 資料夾裡，或者檔案已經損壞。</p>

<h2 id="packages">課程包放在哪裡</h2>
<p>每個課程按鈕對應 <code>myfav</code> 資料夾裡的一個課程包，檔名是按鈕上的名稱加上 <code>.jpeg</code>，例如 <code lang="zh-Hans">韩语入门.jpeg</code>。</p>
<ul>
<li>安裝版：在你自己的學習資料夾 <code>~/.local/share/lumetra/myfav/</code>。這個資料夾在第一次啟動時自動建立，只有你自己能讀寫。</li>
<li>免安裝版（程式旁邊有 <code>myfav</code> 資料夾時）：就在程式旁邊的 <code>myfav/</code>。</li>
</ul>
<p>想恢復範例內容，把整個 <code>~/.local/share/lumetra/</code> 資料夾改名或刪除，下次啟動就會重新建立。</p>

<h2 id="keys">播放器按鍵</h2>
<p>滑鼠移到影片上或按任意鍵，底部會出現控制列（播放/暫停、進度、A-B 重複、語速、靜音和音量）。先在影片上按一下，按鍵才會交給播放器。</p>
<table>
<tr><th>按鍵</th><th>功能</th></tr>
<tr><td><kbd>空白鍵</kbd></td><td>播放 / 暫停</td></tr>
<tr><td><kbd>←</kbd> / <kbd>→</kbd></td><td>倒退 / 快轉 5 秒</td></tr>
<tr><td><kbd>A</kbd>，再按 <kbd>B</kbd></td><td>從 A 點到 B 點重複播放；按第三次或按 <kbd>Esc</kbd> 停止重複</td></tr>
<tr><td><kbd>R</kbd></td><td>重播最後 5 秒</td></tr>
<tr><td><kbd>[</kbd> / <kbd>]</kbd></td><td>放慢 / 加快：0.5×、0.75×、1×、1.25×，聲音不變調</td></tr>
<tr><td><kbd>M</kbd></td><td>靜音</td></tr>
<tr><td><kbd>Home</kbd></td><td>回到開頭</td></tr>
</table>
<p class="note">Flash 教材可以暫停、繼續、靜音和調整音量；不能跳轉、重複或變速。</p>

<h2 id="share">經驗文章交流</h2>
<p>這一頁顯示學習資料夾裡的 <code>share/</code>（安裝版在 <code>~/.local/share/lumetra/share/</code>）。你可以在這裡放自己的學習資料：筆記、單字表、講義、PDF、圖片、錄音等，和別人交換的學習心得也可以放進來。</p>
<ul>
<li>按兩下開啟檔案或資料夾，<kbd>Backspace</kbd> 回到上一層。</li>
<li>右鍵選單、<kbd>Ctrl</kbd>+<kbd>C</kbd> / <kbd>Ctrl</kbd>+<kbd>X</kbd> / <kbd>Ctrl</kbd>+<kbd>V</kbd> 複製、剪下、貼上，<kbd>F2</kbd> 重新命名，<kbd>F5</kbd> 重新整理。</li>
<li><kbd>Del</kbd> 會先詢問，再把檔案移到垃圾桶，隨時可以還原。</li>
</ul>

<h2 id="teachers">老師怎麼自製課程</h2>
<p>先用 UTF-8 寫一份章節清單：每行一個項目，下一層多縮排一個 TAB（或一個空格）；一課的那一行寫上 <code>!@#$</code>，後面是影片的位址（相對於學習資料夾的路徑，也就是 <code>myfav</code> 所在的資料夾；也可以是絕對路徑或 http(s) 網址）。</p>
<pre>我的韓語課
	第一單元
		第1課 問候!@#$ movies/lesson1.swf
		第2課 數字!@#$ movies/lesson2.mp4</pre>
<p>再用 <code>lumetra-pack</code> 把封面圖片和章節清單打包，放進 <code>myfav</code>，檔名用某個課程按鈕的名稱：</p>
<pre lang="zh-Hans">lumetra-pack build cover.jpeg mycourse.txt ~/.local/share/lumetra/myfav/韩语入门.jpeg
lumetra-pack tree ~/.local/share/lumetra/myfav/韩语入门.jpeg</pre>
<p class="note">第二個指令會顯示章節樹的樣子。更多用法請見 <code>man lumetra-pack</code>。</p>

<h2 id="about">版本與授權</h2>
<p>Lumetra 1.0.0，自由軟體，依 GNU 通用公共授權條款第 3 版或更新版本（GPL-3.0-or-later）發布。Flash 教材由 Ruffle 播放（MIT 或 Apache-2.0 授權）。</p>
<footer>本頁隨程式一起安裝，不用連網也能開啟。</footer>
</body>
</html>
