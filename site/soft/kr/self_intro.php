<!DOCTYPE html>
<html lang="zh-Hans">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Lumetra 韩语学习 · 使用说明</title>
<link rel="stylesheet" href="../../style.css">
</head>
<body>
<h1>欢迎使用 Lumetra 韩语学习</h1>
<p class="lead">Lumetra 是给说中文的韩语学习者用的桌面学习伙伴：看课程视频、反复听读，整理自己的学习资料，再到好网站上继续学。不需要联网也能用。</p>
<nav class="toc">
<a href="#pages">五个页面</a>
<a href="#courses">看课程</a>
<a href="#packages">课程包放在哪里</a>
<a href="#keys">播放器按键</a>
<a href="#share">经验文章交流</a>
<a href="#teachers">老师自制课程</a>
<a href="#about">版本与许可</a>
</nav>

<h2 id="pages">五个页面</h2>
<ul>
<li><b>题在首页</b>：就是这里，使用说明。</li>
<li><b>韩语视频教程</b>：选课程、选章节、看视频和 Flash 课件。</li>
<li><b>经验文章交流</b>：你自己的学习资料文件夹。</li>
<li><b>韩语网址推荐</b>：按用途分好类的学习网站。</li>
<li><b>韩国在流行</b>：韩国日常生活和流行文化里的常用词。</li>
</ul>

<h2 id="courses">怎样看课程</h2>
<ol>
<li>打开“韩语视频教程”页，<b>单击</b>左边的一个课程按钮，旁边的章节树就会列出这门课的章节。</li>
<li><b>双击</b>章节标题可以展开或收起（方向键也可以）。</li>
<li><b>双击</b>一课，课程就在右边的黑色播放区播放；再双击另一课就换成那一课。</li>
</ol>
<p>如果出现“未能取得有效数据”，说明这个按钮的课程包不在 <code>myfav</code> 文件夹里，或者文件已损坏。</p>

<h2 id="packages">课程包放在哪里</h2>
<p>每个课程按钮对应 <code>myfav</code> 文件夹里的一个课程包，文件名是按钮上的名字加 <code>.jpeg</code>，例如 <code>韩语入门.jpeg</code>。</p>
<ul>
<li>安装版：在你自己的学习文件夹 <code>~/.local/share/lumetra/myfav/</code>。这个文件夹第一次启动时自动建好，只有你自己能读写。</li>
<li>便携版（程序旁边有 <code>myfav</code> 文件夹时）：就在程序旁边的 <code>myfav/</code>。</li>
</ul>
<p>想恢复示例内容，把整个 <code>~/.local/share/lumetra/</code> 文件夹改名或删除，下次启动会重新建好。</p>

<h2 id="keys">播放器按键</h2>
<p>鼠标移到视频上或按任意键，底部会出现控制条（播放/暂停、进度、A-B 复读、语速、静音和音量）。先单击一下视频，按键才会交给播放器。</p>
<table>
<tr><th>按键</th><th>作用</th></tr>
<tr><td><kbd>空格</kbd></td><td>播放 / 暂停</td></tr>
<tr><td><kbd>←</kbd> / <kbd>→</kbd></td><td>后退 / 前进 5 秒</td></tr>
<tr><td><kbd>A</kbd>，再按 <kbd>B</kbd></td><td>从 A 点到 B 点反复播放；第三次按或按 <kbd>Esc</kbd> 停止复读</td></tr>
<tr><td><kbd>R</kbd></td><td>重放最后 5 秒</td></tr>
<tr><td><kbd>[</kbd> / <kbd>]</kbd></td><td>放慢 / 加快：0.5×、0.75×、1×、1.25×，声音不变调</td></tr>
<tr><td><kbd>M</kbd></td><td>静音</td></tr>
<tr><td><kbd>Home</kbd></td><td>回到开头</td></tr>
</table>
<p class="note">Flash 课件可以暂停、继续、静音和调音量；它不能跳转、复读或变速。</p>

<h2 id="share">经验文章交流</h2>
<p>这一页显示学习文件夹里的 <code>share/</code>（安装版在 <code>~/.local/share/lumetra/share/</code>）。你可以在这里放自己的学习资料：笔记、单词表、讲义、PDF、图片、录音等，和别人交换的学习心得也可以放进来。</p>
<ul>
<li>双击打开文件或文件夹，<kbd>Backspace</kbd> 回到上一级。</li>
<li>右键菜单、<kbd>Ctrl</kbd>+<kbd>C</kbd> / <kbd>Ctrl</kbd>+<kbd>X</kbd> / <kbd>Ctrl</kbd>+<kbd>V</kbd> 复制、剪切、粘贴，<kbd>F2</kbd> 重命名，<kbd>F5</kbd> 刷新。</li>
<li><kbd>Del</kbd> 会先询问，再把文件移到回收站，随时可以还原。</li>
</ul>

<h2 id="teachers">老师怎样自制课程</h2>
<p>先用 UTF-8 写一份章节列表：每行一个条目，下一级多缩进一个 TAB（或一个空格）；一课的行里写 <code>!@#$</code>，后面是视频的地址（相对学习文件夹的路径，即 <code>myfav</code> 所在的文件夹；也可以是绝对路径或 http(s) 地址）。</p>
<pre>我的韩语课
	第一单元
		第1课 问候!@#$ movies/lesson1.swf
		第2课 数字!@#$ movies/lesson2.mp4</pre>
<p>再用 <code>lumetra-pack</code> 把封面图片和章节列表打包，放进 <code>myfav</code>，文件名用某个课程按钮的名字：</p>
<pre>lumetra-pack build cover.jpeg mycourse.txt ~/.local/share/lumetra/myfav/韩语入门.jpeg
lumetra-pack tree ~/.local/share/lumetra/myfav/韩语入门.jpeg</pre>
<p class="note">第二条命令显示章节树会是什么样子。更多用法见 <code>man lumetra-pack</code>。</p>

<h2 id="about">版本与许可</h2>
<p>Lumetra 1.0.0，自由软件，按 GNU 通用公共许可证第 3 版或更新版本（GPL-3.0-or-later）发布。Flash 课件由 Ruffle 播放（MIT 或 Apache-2.0 许可）。</p>
<footer>本页随程序一起安装，不联网也能打开。</footer>
</body>
</html>
