<!DOCTYPE html>
<html lang="zh-Hant">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>韓語網址推薦</title>
<link rel="stylesheet" href="../../style.css">
</head>
<body>
<h1>韓語網址推薦</h1>
<p class="lead">我們挑選的韓語學習網站，依用途分組，每個網站用一句話說明適合拿來做什麼。按一下連結就在本頁開啟，右鍵選單裡的 Back（上一頁）可以回到這裡。</p>
<nav class="toc">
<a href="#dict">字典與翻譯</a>
<a href="#courses">文法與課程</a>
<a href="#listening">聽力與影音</a>
<a href="#topik">TOPIK 檢定</a>
<a href="#typing">韓文輸入</a>
<a href="#news">中文的韓國資訊</a>
</nav>

<h2 id="dict">字典與翻譯</h2>
<ul class="sites">
<li><a href="https://dict.naver.com/">Naver 字典</a>：韓國最常用的線上字典，有韓中字典、例句和真人發音。</li>
<li><a href="https://krdict.korean.go.kr/">韓國語基礎辭典（<span lang="ko">한국어기초사전</span>）</a>：國立國語院為外國學習者編的辭典，釋義簡單，附中文翻譯。</li>
<li><a href="https://stdict.korean.go.kr/">標準國語大辭典（<span lang="ko">표준국어대사전</span>）</a>：韓語規範的權威辭典，查標準拼寫和釋義。</li>
<li><a href="https://opendict.korean.go.kr/">我們的話之泉（<span lang="ko">우리말샘</span>）</a>：收詞最多的開放辭典，新詞、方言、專業用語都查得到。</li>
<li><a href="https://dic.daum.net/">Daum 字典</a>：另一個常用的韓語字典，可以和 Naver 對照著查。</li>
<li><a href="https://papago.naver.com/">Papago 翻譯</a>：韓中互譯準確度較高的機器翻譯，適合先看懂大意。</li>
<li><a href="https://zh.wiktionary.org/">維基詞典（中文）</a>：很多韓語詞條附有漢字詞來源，方便聯想記憶。</li>
<li><a href="https://forvo.com/">Forvo</a>：母語人士錄製的單字發音，可以聽到不同人的唸法。</li>
</ul>

<h2 id="courses">文法與課程</h2>
<ul class="sites">
<li><a href="https://www.korean.go.kr/">國立國語院</a>：韓國的國家語言機構，拼寫、標準發音和外來語規範都以這裡為準。</li>
<li><a href="https://www.iksi.or.kr/">世宗學堂財團</a>：官方的韓語教育機構，提供免費的線上韓語課程。</li>
<li><a href="https://www.howtostudykorean.com/">How to Study Korean</a>：從字母到高級的系統文法課（英文），講解細、例句多。</li>
<li><a href="https://talktomeinkorean.com/">Talk To Me In Korean</a>：口語化的文法課和 Podcast，適合零基礎到中級。</li>
<li><a href="https://www.lingodeer.com/">LingoDeer</a>：有中文介面的入門課，一課一課練習文法和單字。</li>
<li><a href="https://www.duolingo.com/">Duolingo</a>：每天幾分鐘的遊戲式練習，養成學習習慣。</li>
<li><a href="https://apps.ankiweb.net/">Anki</a>：間隔重複的記憶卡軟體，背單字效率高，有 Linux 版。</li>
<li><a href="https://quizlet.com/">Quizlet</a>：別人整理好的韓語單字卡，可以直接拿來練習。</li>
<li><a href="https://www.memrise.com/">Memrise</a>：附母語人士影片的單字和短句練習。</li>
</ul>

<h2 id="listening">聽力與影音</h2>
<ul class="sites">
<li><a href="https://world.kbs.co.kr/">KBS World</a>：韓國國際廣播，有中文頻道和韓語教學節目。</li>
<li><a href="https://www.kbs.co.kr/">KBS</a>：韓國公共廣播，新聞發音標準，適合練聽力。</li>
<li><a href="https://www.imbc.com/">MBC</a>：韓國主要電視台之一，很多熱門綜藝和韓劇出自這裡。</li>
<li><a href="https://www.sbs.co.kr/">SBS</a>：韓國主要電視台之一，新聞和韓劇都看得到。</li>
<li><a href="https://www.ebs.co.kr/">EBS</a>：韓國教育電視台，紀錄片和教育節目語速適中。</li>
<li><a href="https://www.arirang.com/">Arirang</a>：面向海外的韓國電視台，介紹韓國文化的節目很多。</li>
<li><a href="https://www.ytn.co.kr/">YTN</a>：24 小時新聞台，短新聞適合做精聽練習。</li>
<li><a href="https://www.podbbang.com/"><span lang="ko">팟빵</span> Podbbang</a>：韓國的 Podcast 平台，各種主題的韓語節目。</li>
<li><a href="https://www.viki.com/">Viki</a>：附多國語言字幕的韓劇網站，很多劇有中文字幕，可以韓中對照著看。</li>
<li><a href="https://www.bilibili.com/">嗶哩嗶哩</a>：有大量中文講解的韓語學習影片和韓綜片段。</li>
<li><a href="https://www.youtube.com/">YouTube</a>：韓國電視台和韓語老師的頻道都在這裡。</li>
</ul>

<h2 id="topik">TOPIK 檢定</h2>
<ul class="sites">
<li><a href="https://www.topik.go.kr/">TOPIK 官網</a>：韓國語文能力測驗的官方網站，有考試日程、歷屆試題和成績查詢；各地考場的報名公告也從這裡找。</li>
<li><a href="https://www.niied.go.kr/">韓國國立國際教育院</a>：主辦 TOPIK 的機構，也負責韓國政府獎學金。</li>
<li><a href="https://www.studyinkorea.go.kr/">Study in Korea</a>：韓國政府的留學資訊網站，有中文版，介紹大學和獎學金。</li>
</ul>

<h2 id="typing">韓文輸入</h2>
<ul class="sites">
<li><a href="https://fcitx-im.org/">Fcitx</a>：Linux 上常用的輸入法框架，裝上 fcitx5-hangul 就能打韓文。</li>
<li><a href="https://packages.debian.org/">Debian 套件</a>：在這裡搜尋 ibus-hangul 或 fcitx5-hangul，看你的系統該裝哪一個。</li>
<li><a href="https://www.branah.com/">Branah</a>：線上螢幕鍵盤，沒裝輸入法時也能用滑鼠點出韓文。</li>
<li><a href="https://10fastfingers.com/">10FastFingers</a>：線上打字測驗，可以選韓語，練習標準韓文鍵盤（<span lang="ko">두벌식</span>）的打字速度。</li>
</ul>

<h2 id="news">中文的韓國新聞與文化</h2>
<ul class="sites">
<li><a href="https://cn.yna.co.kr/">韓聯社中文網</a>：韓國通訊社的中文新聞，更新快、涵蓋面廣（簡體字）。</li>
<li><a href="https://chinese.joins.com/">中央日報中文網</a>：韓國大報的中文版，社會和娛樂新聞多。</li>
<li><a href="https://cnnews.chosun.com/">朝鮮日報中文網</a>：韓國大報的中文版，可以和韓文原文對照著讀。</li>
<li><a href="https://chinese.korea.net/">Korea.net 中文</a>：韓國政府的官方介紹網站，講文化、節日和傳統。</li>
<li><a href="https://chinese.visitkorea.or.kr/">韓國觀光公社</a>：韓國觀光的官方中文網站，城市、美食和節慶介紹。</li>
<li><a href="https://www.museum.go.kr/">韓國國立中央博物館</a>：認識韓國歷史和傳統文化，網站有中文頁面。</li>
</ul>
<footer>只列出各網站的首頁網址。網站內容由各網站自行負責；如果某個網址打不開，可能是網路的問題，也可能是網站已經改版。</footer>
</body>
</html>
