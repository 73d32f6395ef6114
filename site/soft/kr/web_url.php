<!DOCTYPE html>
<html lang="zh-Hans">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>韩语网址推荐</title>
<link rel="stylesheet" href="../../style.css">
</head>
<body>
<h1>韩语网址推荐</h1>
<p class="lead">我们挑选的韩语学习网站，按用途分组，每个网站一句话说明它适合做什么。单击链接就在本页打开，右键菜单里的“后退”可以回到这里。</p>
<nav class="toc">
<a href="#dict">词典与翻译</a>
<a href="#courses">语法与课程</a>
<a href="#listening">听力与影视</a>
<a href="#topik">TOPIK 考试</a>
<a href="#typing">韩文输入</a>
<a href="#news">中文韩国资讯</a>
</nav>

<h2 id="dict">词典与翻译</h2>
<ul class="sites">
<li><a href="https://dict.naver.com/">Naver 词典</a>：韩国最常用的在线词典，有韩中词典、例句和真人发音。</li>
<li><a href="https://krdict.korean.go.kr/">韩国语基础词典（<span lang="ko">한국어기초사전</span>）</a>：国立国语院为外国学习者编的词典，释义简单，有中文翻译。</li>
<li><a href="https://stdict.korean.go.kr/">标准国语大辞典（<span lang="ko">표준국어대사전</span>）</a>：韩语规范的权威词典，查标准拼写和释义。</li>
<li><a href="https://opendict.korean.go.kr/">我们的话之泉（<span lang="ko">우리말샘</span>）</a>：收词最多的开放词典，新词、方言、专业词都能查到。</li>
<li><a href="https://dic.daum.net/">Daum 词典</a>：另一个常用的韩语词典，可以和 Naver 对照着查。</li>
<li><a href="https://papago.naver.com/">Papago 翻译</a>：韩中互译准确度较高的机器翻译，适合先看懂大意。</li>
<li><a href="https://zh.wiktionary.org/">维基词典（中文）</a>：很多韩语词条有汉字词来源，方便联想记忆。</li>
<li><a href="https://forvo.com/">Forvo</a>：母语者录制的单词发音，能听到不同人的读法。</li>
</ul>

<h2 id="courses">语法与课程</h2>
<ul class="sites">
<li><a href="https://www.korean.go.kr/">国立国语院</a>：韩国的国家语言机构，拼写、标准发音和外来语规范都以这里为准。</li>
<li><a href="https://www.iksi.or.kr/">世宗学堂财团</a>：官方的韩语教育机构，提供免费的在线韩语课程。</li>
<li><a href="https://www.howtostudykorean.com/">How to Study Korean</a>：从字母到高级的系统语法课（英文），讲解细，例句多。</li>
<li><a href="https://talktomeinkorean.com/">Talk To Me In Korean</a>：口语化的语法课和播客，适合零基础到中级。</li>
<li><a href="https://www.lingodeer.com/">LingoDeer</a>：有中文界面的入门课，按课练习语法和单词。</li>
<li><a href="https://www.duolingo.com/">Duolingo</a>：每天几分钟的游戏式练习，养成学习习惯。</li>
<li><a href="https://apps.ankiweb.net/">Anki</a>：间隔重复记忆卡片软件，背单词效率高，有 Linux 版。</li>
<li><a href="https://quizlet.com/">Quizlet</a>：别人整理好的韩语单词卡，可以直接拿来练。</li>
<li><a href="https://www.memrise.com/">Memrise</a>：带母语者视频的单词和短句练习。</li>
</ul>

<h2 id="listening">听力与影视</h2>
<ul class="sites">
<li><a href="https://world.kbs.co.kr/">KBS World</a>：韩国国际广播，有中文频道和韩语教学节目。</li>
<li><a href="https://www.kbs.co.kr/">KBS</a>：韩国公共广播，新闻发音标准，适合练听力。</li>
<li><a href="https://www.imbc.com/">MBC</a>：韩国主要电视台之一，很多热门综艺和电视剧出自这里。</li>
<li><a href="https://www.sbs.co.kr/">SBS</a>：韩国主要电视台之一，新闻和电视剧都可以看。</li>
<li><a href="https://www.ebs.co.kr/">EBS</a>：韩国教育电视台，纪录片和教育节目语速适中。</li>
<li><a href="https://www.arirang.com/">Arirang</a>：面向海外的韩国电视台，介绍韩国文化的节目多。</li>
<li><a href="https://www.ytn.co.kr/">YTN</a>：全天新闻台，短新闻适合做精听练习。</li>
<li><a href="https://www.podbbang.com/"><span lang="ko">팟빵</span> Podbbang</a>：韩国的播客平台，各种话题的韩语播客。</li>
<li><a href="https://www.viki.com/">Viki</a>：带多语种字幕的韩剧网站，很多剧有中文字幕，可以韩中对照着看。</li>
<li><a href="https://www.bilibili.com/">哔哩哔哩</a>：有大量中文讲解的韩语学习视频和韩综片段。</li>
<li><a href="https://www.youtube.com/">YouTube</a>：韩国电视台和韩语老师的频道都在这里。</li>
</ul>

<h2 id="topik">TOPIK 考试</h2>
<ul class="sites">
<li><a href="https://www.topik.go.kr/">TOPIK 官网</a>：韩国语能力考试的官方网站，有考试日程、历年真题和成绩查询；各国考点的报名通知也从这里找。</li>
<li><a href="https://www.niied.go.kr/">韩国国立国际教育院</a>：主办 TOPIK 的机构，也负责韩国政府奖学金。</li>
<li><a href="https://www.studyinkorea.go.kr/">Study in Korea</a>：韩国政府的留学信息网站，有中文版，介绍大学和奖学金。</li>
</ul>

<h2 id="typing">韩文输入</h2>
<ul class="sites">
<li><a href="https://fcitx-im.org/">Fcitx</a>：Linux 上常用的输入法框架，装上 fcitx5-hangul 就能打韩文。</li>
<li><a href="https://packages.debian.org/">Debian 软件包</a>：在这里搜索 ibus-hangul 或 fcitx5-hangul，看你的系统该装哪个。</li>
<li><a href="https://www.branah.com/">Branah</a>：在线屏幕键盘，没装输入法时也能用鼠标点出韩文。</li>
<li><a href="https://10fastfingers.com/">10FastFingers</a>：在线打字测试，可以选韩语，练习标准韩文键盘（<span lang="ko">두벌식</span>）的打字速度。</li>
</ul>

<h2 id="news">中文的韩国新闻与文化</h2>
<ul class="sites">
<li><a href="https://cn.yna.co.kr/">韩联社中文网</a>：韩国通讯社的中文新闻，更新快、覆盖面广。</li>
<li><a href="https://chinese.joins.com/">中央日报中文网</a>：韩国大报的中文版，社会和娱乐新闻多。</li>
<li><a href="https://cnnews.chosun.com/">朝鲜日报中文网</a>：韩国大报的中文版，可以和韩文原文对照着读。</li>
<li><a href="https://chinese.korea.net/">Korea.net 中文</a>：韩国政府的官方介绍网站，讲文化、节日和传统。</li>
<li><a href="https://chinese.visitkorea.or.kr/">韩国旅游发展局</a>：韩国旅游官方中文网站，城市、美食和节庆介绍。</li>
<li><a href="https://www.museum.go.kr/">韩国国立中央博物馆</a>：了解韩国历史和传统文化，网站有中文页面。</li>
</ul>
<footer>只列出各网站的首页地址。网站内容由各网站自己负责；如果某个地址打不开，可能是网络原因，也可能是网站已经改版。</footer>
</body>
</html>
