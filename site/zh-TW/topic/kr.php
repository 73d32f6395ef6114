<!DOCTYPE html>
<html lang="zh-Hant">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>韓國在流行</title>
<link rel="stylesheet" href="../style.css">
</head>
<body>
<h1>韓國在流行</h1>
<p class="lead">韓國人每天掛在嘴邊的詞：節日、飲食、校園、職場、追星……每個話題列出關鍵詞的韓文、羅馬拼音（依韓國國語羅馬字標記法）和中文意思。這些都是年年用得上的話，不會過時。</p>
<nav class="toc">
<a href="#seasons">四季與天氣</a>
<a href="#seollal">春節（<span lang="ko">설날</span>）</a>
<a href="#chuseok">中秋（<span lang="ko">추석</span>）</a>
<a href="#food">飯桌與美食</a>
<a href="#restaurant">在餐廳</a>
<a href="#drama">韓劇裡常聽到的話</a>
<a href="#manners">敬語與禮節</a>
<a href="#family">家人與稱呼</a>
<a href="#school">校園生活</a>
<a href="#work">職場生活</a>
<a href="#transport">搭地鐵、搭公車</a>
<a href="#kpop">追星與 K-pop</a>
<a href="#sources">用中文讀韓國新聞和文化</a>
</nav>

<h2 id="seasons">四季與天氣</h2>
<p>韓國四季分明：春天賞櫻花，七月是梅雨季，秋天滿山紅葉，冬天乾冷多雪。聊天氣是最安全的開場白。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">봄</td><td class="rr">bom</td><td>春天</td></tr>
<tr><td lang="ko">여름</td><td class="rr">yeoreum</td><td>夏天</td></tr>
<tr><td lang="ko">가을</td><td class="rr">gaeul</td><td>秋天</td></tr>
<tr><td lang="ko">겨울</td><td class="rr">gyeoul</td><td>冬天</td></tr>
<tr><td lang="ko">벚꽃</td><td class="rr">beotkkot</td><td>櫻花</td></tr>
<tr><td lang="ko">장마</td><td class="rr">jangma</td><td>梅雨季</td></tr>
<tr><td lang="ko">단풍</td><td class="rr">danpung</td><td>紅葉</td></tr>
<tr><td lang="ko">날씨가 좋네요</td><td class="rr">nalssiga jonneyo</td><td>天氣真好</td></tr>
</table>

<h2 id="seollal">春節（<span lang="ko">설날</span>）</h2>
<p>農曆正月初一，家人團聚，晚輩向長輩行大禮拜年，長輩給紅包。吃一碗年糕湯就算長了一歲。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">설날</td><td class="rr">seollal</td><td>春節</td></tr>
<tr><td lang="ko">세배</td><td class="rr">sebae</td><td>拜年（行大禮）</td></tr>
<tr><td lang="ko">세뱃돈</td><td class="rr">sebaetdon</td><td>紅包（壓歲錢）</td></tr>
<tr><td lang="ko">떡국</td><td class="rr">tteokguk</td><td>年糕湯</td></tr>
<tr><td lang="ko">새해 복 많이 받으세요</td><td class="rr">saehae bok mani badeuseyo</td><td>新年快樂（多福）</td></tr>
</table>

<h2 id="chuseok">中秋（<span lang="ko">추석</span>）</h2>
<p>農曆八月十五，是和春節一樣重要的節日。很多人回老家祭祖、掃墓，一家人一起做半月形的松餅。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">추석</td><td class="rr">chuseok</td><td>中秋節</td></tr>
<tr><td lang="ko">송편</td><td class="rr">songpyeon</td><td>松餅（半月形米糕）</td></tr>
<tr><td lang="ko">차례</td><td class="rr">charye</td><td>節日祭祖</td></tr>
<tr><td lang="ko">성묘</td><td class="rr">seongmyo</td><td>掃墓</td></tr>
<tr><td lang="ko">고향</td><td class="rr">gohyang</td><td>故鄉、老家</td></tr>
</table>

<h2 id="food">飯桌與美食</h2>
<p>韓國飯桌上少不了泡菜和各種小菜，小菜通常可以免費續。開動前說「<span lang="ko">잘 먹겠습니다</span>」，吃完說「<span lang="ko">잘 먹었습니다</span>」。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">김치</td><td class="rr">gimchi</td><td>泡菜</td></tr>
<tr><td lang="ko">반찬</td><td class="rr">banchan</td><td>小菜</td></tr>
<tr><td lang="ko">비빔밥</td><td class="rr">bibimbap</td><td>拌飯</td></tr>
<tr><td lang="ko">불고기</td><td class="rr">bulgogi</td><td>韓式烤牛肉</td></tr>
<tr><td lang="ko">삼겹살</td><td class="rr">samgyeopsal</td><td>五花肉</td></tr>
<tr><td lang="ko">떡볶이</td><td class="rr">tteokbokki</td><td>辣炒年糕</td></tr>
<tr><td lang="ko">잘 먹겠습니다</td><td class="rr">jal meokgetseumnida</td><td>我開動了</td></tr>
</table>

<h2 id="restaurant">在餐廳</h2>
<p>叫服務生時不說「服務生」，而是喊一聲「<span lang="ko">여기요</span>」（這裡）。結帳通常在門口的櫃檯。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">여기요</td><td class="rr">yeogiyo</td><td>（叫服務生）這裡</td></tr>
<tr><td lang="ko">메뉴판</td><td class="rr">menyupan</td><td>菜單</td></tr>
<tr><td lang="ko">이거 주세요</td><td class="rr">igeo juseyo</td><td>請給我這個</td></tr>
<tr><td lang="ko">물</td><td class="rr">mul</td><td>水</td></tr>
<tr><td lang="ko">맛있어요</td><td class="rr">masisseoyo</td><td>好吃</td></tr>
<tr><td lang="ko">계산해 주세요</td><td class="rr">gyesanhae juseyo</td><td>請幫我結帳</td></tr>
</table>

<h2 id="drama">韓劇裡常聽到的話</h2>
<p>這些話在韓劇和綜藝裡幾乎每集都聽得到，學會了看劇時會心一笑。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">대박</td><td class="rr">daebak</td><td>太棒了、不得了</td></tr>
<tr><td lang="ko">진짜?</td><td class="rr">jinjja</td><td>真的嗎？</td></tr>
<tr><td lang="ko">괜찮아</td><td class="rr">gwaenchana</td><td>沒關係、沒事</td></tr>
<tr><td lang="ko">어떡해</td><td class="rr">eotteokae</td><td>怎麼辦</td></tr>
<tr><td lang="ko">아이고</td><td class="rr">aigo</td><td>哎喲</td></tr>
<tr><td lang="ko">사랑해</td><td class="rr">saranghae</td><td>我愛你</td></tr>
<tr><td lang="ko">화이팅</td><td class="rr">hwaiting</td><td>加油</td></tr>
</table>

<h2 id="manners">敬語與禮節</h2>
<p>韓語說話要看對象：對長輩、上司和陌生人用敬語，對親近的朋友和晚輩才用半語。第一次見面先用敬語總沒錯。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">존댓말</td><td class="rr">jondaenmal</td><td>敬語</td></tr>
<tr><td lang="ko">반말</td><td class="rr">banmal</td><td>半語（對親近的人）</td></tr>
<tr><td lang="ko">안녕하세요</td><td class="rr">annyeonghaseyo</td><td>你好</td></tr>
<tr><td lang="ko">감사합니다</td><td class="rr">gamsahamnida</td><td>謝謝</td></tr>
<tr><td lang="ko">죄송합니다</td><td class="rr">joesonghamnida</td><td>對不起</td></tr>
<tr><td lang="ko">선배</td><td class="rr">seonbae</td><td>前輩、學長姊</td></tr>
<tr><td lang="ko">후배</td><td class="rr">hubae</td><td>後輩、學弟妹</td></tr>
</table>

<h2 id="family">家人與稱呼</h2>
<p>哥哥姊姊的叫法要看說話的人是男是女。韓劇裡女生叫的「<span lang="ko">오빠</span>」，也常用來稱呼關係親近的年長男性。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">엄마</td><td class="rr">eomma</td><td>媽媽</td></tr>
<tr><td lang="ko">아빠</td><td class="rr">appa</td><td>爸爸</td></tr>
<tr><td lang="ko">오빠</td><td class="rr">oppa</td><td>哥哥（女生叫）</td></tr>
<tr><td lang="ko">형</td><td class="rr">hyeong</td><td>哥哥（男生叫）</td></tr>
<tr><td lang="ko">언니</td><td class="rr">eonni</td><td>姊姊（女生叫）</td></tr>
<tr><td lang="ko">누나</td><td class="rr">nuna</td><td>姊姊（男生叫）</td></tr>
<tr><td lang="ko">동생</td><td class="rr">dongsaeng</td><td>弟弟或妹妹</td></tr>
</table>

<h2 id="school">校園生活</h2>
<p>韓國高中生要參加「修能」考試上大學，放學後很多人去補習班。大學裡社團活動很豐富。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">학교</td><td class="rr">hakgyo</td><td>學校</td></tr>
<tr><td lang="ko">선생님</td><td class="rr">seonsaengnim</td><td>老師</td></tr>
<tr><td lang="ko">수능</td><td class="rr">suneung</td><td>修能（大學入學考試）</td></tr>
<tr><td lang="ko">학원</td><td class="rr">hagwon</td><td>補習班</td></tr>
<tr><td lang="ko">동아리</td><td class="rr">dongari</td><td>社團</td></tr>
<tr><td lang="ko">방학</td><td class="rr">banghak</td><td>放假（寒暑假）</td></tr>
</table>

<h2 id="work">職場生活</h2>
<p>下班後和同事一起吃飯喝酒的「<span lang="ko">회식</span>」是韓國職場文化的一部分；交換名片時要用雙手。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">회사</td><td class="rr">hoesa</td><td>公司</td></tr>
<tr><td lang="ko">출근</td><td class="rr">chulgeun</td><td>上班</td></tr>
<tr><td lang="ko">퇴근</td><td class="rr">toegeun</td><td>下班</td></tr>
<tr><td lang="ko">야근</td><td class="rr">yageun</td><td>加班</td></tr>
<tr><td lang="ko">회식</td><td class="rr">hoesik</td><td>（公司）聚餐</td></tr>
<tr><td lang="ko">월급</td><td class="rr">wolgeup</td><td>月薪</td></tr>
<tr><td lang="ko">명함</td><td class="rr">myeongham</td><td>名片</td></tr>
</table>

<h2 id="transport">搭地鐵、搭公車</h2>
<p>首爾地鐵路線用顏色和數字區分。刷交通卡搭車，一定時間內轉乘有優惠，下公車時也要刷卡。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">지하철</td><td class="rr">jihacheol</td><td>地鐵</td></tr>
<tr><td lang="ko">버스</td><td class="rr">beoseu</td><td>公車</td></tr>
<tr><td lang="ko">택시</td><td class="rr">taeksi</td><td>計程車</td></tr>
<tr><td lang="ko">교통카드</td><td class="rr">gyotong kadeu</td><td>交通卡</td></tr>
<tr><td lang="ko">환승</td><td class="rr">hwanseung</td><td>轉乘</td></tr>
<tr><td lang="ko">역</td><td class="rr">yeok</td><td>車站</td></tr>
<tr><td lang="ko">출구</td><td class="rr">chulgu</td><td>出口</td></tr>
</table>

<h2 id="kpop">追星與 K-pop</h2>
<p>偶像團體發新專輯叫「回歸」，團裡年紀最小的成員叫「忙內」。演唱會上大家一起揮應援棒。</p>
<table class="words">
<tr><th>韓文</th><th>讀音</th><th>中文意思</th></tr>
<tr><td lang="ko">아이돌</td><td class="rr">aidol</td><td>偶像</td></tr>
<tr><td lang="ko">팬</td><td class="rr">paen</td><td>粉絲</td></tr>
<tr><td lang="ko">컴백</td><td class="rr">keombaek</td><td>回歸（發新專輯）</td></tr>
<tr><td lang="ko">막내</td><td class="rr">mangnae</td><td>忙內（年紀最小的成員）</td></tr>
<tr><td lang="ko">응원봉</td><td class="rr">eungwonbong</td><td>應援棒</td></tr>
<tr><td lang="ko">팬미팅</td><td class="rr">paenmiting</td><td>粉絲見面會</td></tr>
</table>

<h2 id="sources">用中文讀韓國新聞和文化</h2>
<ul class="sites">
<li><a href="https://cn.yna.co.kr/">韓聯社中文網</a>：每天的韓國新聞，看看韓國人最近在聊什麼。</li>
<li><a href="https://chinese.joins.com/">中央日報中文網</a>：社會、娛樂和生活新聞。</li>
<li><a href="https://cnnews.chosun.com/">朝鮮日報中文網</a>：時事新聞，可以和韓文原文對照著讀。</li>
<li><a href="https://chinese.korea.net/">Korea.net 中文</a>：韓國政府的官方介紹，節日和傳統講得很完整。</li>
<li><a href="https://chinese.visitkorea.or.kr/">韓國觀光公社</a>：各地美食、節慶和旅遊資訊。</li>
<li><a href="https://world.kbs.co.kr/">KBS World</a>：韓國國際廣播的中文節目和韓語教學。</li>
</ul>
<footer>讀音只是參考：跟著課程影片和母語者的錄音多聽多讀，才能說得自然。</footer>
</body>
</html>
