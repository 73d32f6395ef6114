<!DOCTYPE html>
<html lang="zh-Hans">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>韩国在流行</title>
<link rel="stylesheet" href="../style.css">
</head>
<body>
<h1>韩国在流行</h1>
<p class="lead">韩国人每天挂在嘴边的词：节日、饮食、校园、职场、追星……每个话题列出关键词的韩文、罗马字读音（按韩国国语罗马字标记法）和中文意思。这些都是年年用得上的话，不会过时。</p>
<nav class="toc">
<a href="#seasons">四季与天气</a>
<a href="#seollal">春节（<span lang="ko">설날</span>）</a>
<a href="#chuseok">中秋（<span lang="ko">추석</span>）</a>
<a href="#food">饭桌与美食</a>
<a href="#restaurant">在餐厅</a>
<a href="#drama">韩剧里常听到的话</a>
<a href="#manners">敬语与礼节</a>
<a href="#family">家人与称呼</a>
<a href="#school">校园生活</a>
<a href="#work">职场生活</a>
<a href="#transport">坐地铁坐公交</a>
<a href="#kpop">追星与 K-pop</a>
<a href="#sources">用中文读韩国新闻和文化</a>
</nav>

<h2 id="seasons">四季与天气</h2>
<p>韩国四季分明：春天赏樱花，七月是梅雨季，秋天满山红叶，冬天干冷多雪。聊天气是最安全的开场白。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">봄</td><td class="rr">bom</td><td>春天</td></tr>
<tr><td lang="ko">여름</td><td class="rr">yeoreum</td><td>夏天</td></tr>
<tr><td lang="ko">가을</td><td class="rr">gaeul</td><td>秋天</td></tr>
<tr><td lang="ko">겨울</td><td class="rr">gyeoul</td><td>冬天</td></tr>
<tr><td lang="ko">벚꽃</td><td class="rr">beotkkot</td><td>樱花</td></tr>
<tr><td lang="ko">장마</td><td class="rr">jangma</td><td>梅雨季</td></tr>
<tr><td lang="ko">단풍</td><td class="rr">danpung</td><td>红叶</td></tr>
<tr><td lang="ko">날씨가 좋네요</td><td class="rr">nalssiga jonneyo</td><td>天气真好</td></tr>
</table>

<h2 id="seollal">春节（<span lang="ko">설날</span>）</h2>
<p>农历正月初一，家人团聚，晚辈向长辈行大礼拜年，长辈给压岁钱。吃一碗年糕汤就算长了一岁。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">설날</td><td class="rr">seollal</td><td>春节</td></tr>
<tr><td lang="ko">세배</td><td class="rr">sebae</td><td>拜年（行大礼）</td></tr>
<tr><td lang="ko">세뱃돈</td><td class="rr">sebaetdon</td><td>压岁钱</td></tr>
<tr><td lang="ko">떡국</td><td class="rr">tteokguk</td><td>年糕汤</td></tr>
<tr><td lang="ko">새해 복 많이 받으세요</td><td class="rr">saehae bok mani badeuseyo</td><td>新年快乐（多福）</td></tr>
</table>

<h2 id="chuseok">中秋（<span lang="ko">추석</span>）</h2>
<p>农历八月十五，是和春节一样大的节日。很多人回老家祭祖、扫墓，一家人一起做半月形的松饼。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">추석</td><td class="rr">chuseok</td><td>中秋节</td></tr>
<tr><td lang="ko">송편</td><td class="rr">songpyeon</td><td>松饼（半月形米糕）</td></tr>
<tr><td lang="ko">차례</td><td class="rr">charye</td><td>节日祭祖</td></tr>
<tr><td lang="ko">성묘</td><td class="rr">seongmyo</td><td>扫墓</td></tr>
<tr><td lang="ko">고향</td><td class="rr">gohyang</td><td>故乡、老家</td></tr>
</table>

<h2 id="food">饭桌与美食</h2>
<p>韩国饭桌上少不了泡菜和各种小菜，小菜一般可以免费续。开饭前说“<span lang="ko">잘 먹겠습니다</span>”，吃完说“<span lang="ko">잘 먹었습니다</span>”。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">김치</td><td class="rr">gimchi</td><td>泡菜</td></tr>
<tr><td lang="ko">반찬</td><td class="rr">banchan</td><td>小菜</td></tr>
<tr><td lang="ko">비빔밥</td><td class="rr">bibimbap</td><td>拌饭</td></tr>
<tr><td lang="ko">불고기</td><td class="rr">bulgogi</td><td>韩式烤牛肉</td></tr>
<tr><td lang="ko">삼겹살</td><td class="rr">samgyeopsal</td><td>五花肉</td></tr>
<tr><td lang="ko">떡볶이</td><td class="rr">tteokbokki</td><td>辣炒年糕</td></tr>
<tr><td lang="ko">잘 먹겠습니다</td><td class="rr">jal meokgetseumnida</td><td>我开动了</td></tr>
</table>

<h2 id="restaurant">在餐厅</h2>
<p>叫服务员时不说“服务员”，而是喊一声“<span lang="ko">여기요</span>”（这里）。结账一般在门口的收银台。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">여기요</td><td class="rr">yeogiyo</td><td>（叫服务员）这里</td></tr>
<tr><td lang="ko">메뉴판</td><td class="rr">menyupan</td><td>菜单</td></tr>
<tr><td lang="ko">이거 주세요</td><td class="rr">igeo juseyo</td><td>请给我这个</td></tr>
<tr><td lang="ko">물</td><td class="rr">mul</td><td>水</td></tr>
<tr><td lang="ko">맛있어요</td><td class="rr">masisseoyo</td><td>好吃</td></tr>
<tr><td lang="ko">계산해 주세요</td><td class="rr">gyesanhae juseyo</td><td>请结账</td></tr>
</table>

<h2 id="drama">韩剧里常听到的话</h2>
<p>这些话在韩剧和综艺里几乎每集都能听到，学会了看剧时会心一笑。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">대박</td><td class="rr">daebak</td><td>太棒了、不得了</td></tr>
<tr><td lang="ko">진짜?</td><td class="rr">jinjja</td><td>真的吗？</td></tr>
<tr><td lang="ko">괜찮아</td><td class="rr">gwaenchana</td><td>没关系、没事</td></tr>
<tr><td lang="ko">어떡해</td><td class="rr">eotteokae</td><td>怎么办</td></tr>
<tr><td lang="ko">아이고</td><td class="rr">aigo</td><td>哎哟</td></tr>
<tr><td lang="ko">사랑해</td><td class="rr">saranghae</td><td>我爱你</td></tr>
<tr><td lang="ko">화이팅</td><td class="rr">hwaiting</td><td>加油</td></tr>
</table>

<h2 id="manners">敬语与礼节</h2>
<p>韩语说话要看对象：对长辈、上司和陌生人用敬语，对亲近的朋友和晚辈才用非敬语。第一次见面先用敬语总没错。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">존댓말</td><td class="rr">jondaenmal</td><td>敬语</td></tr>
<tr><td lang="ko">반말</td><td class="rr">banmal</td><td>非敬语（对亲近的人）</td></tr>
<tr><td lang="ko">안녕하세요</td><td class="rr">annyeonghaseyo</td><td>你好</td></tr>
<tr><td lang="ko">감사합니다</td><td class="rr">gamsahamnida</td><td>谢谢</td></tr>
<tr><td lang="ko">죄송합니다</td><td class="rr">joesonghamnida</td><td>对不起</td></tr>
<tr><td lang="ko">선배</td><td class="rr">seonbae</td><td>前辈、学长学姐</td></tr>
<tr><td lang="ko">후배</td><td class="rr">hubae</td><td>后辈、学弟学妹</td></tr>
</table>

<h2 id="family">家人与称呼</h2>
<p>哥哥姐姐的叫法要看说话人是男是女。韩剧里女生叫的“<span lang="ko">오빠</span>”，也常用来称呼关系亲近的年长男性。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">엄마</td><td class="rr">eomma</td><td>妈妈</td></tr>
<tr><td lang="ko">아빠</td><td class="rr">appa</td><td>爸爸</td></tr>
<tr><td lang="ko">오빠</td><td class="rr">oppa</td><td>哥哥（女生叫）</td></tr>
<tr><td lang="ko">형</td><td class="rr">hyeong</td><td>哥哥（男生叫）</td></tr>
<tr><td lang="ko">언니</td><td class="rr">eonni</td><td>姐姐（女生叫）</td></tr>
<tr><td lang="ko">누나</td><td class="rr">nuna</td><td>姐姐（男生叫）</td></tr>
<tr><td lang="ko">동생</td><td class="rr">dongsaeng</td><td>弟弟或妹妹</td></tr>
</table>

<h2 id="school">校园生活</h2>
<p>韩国高中生要参加“修能”考试上大学，课后很多人去补习班。大学里社团活动很丰富。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">학교</td><td class="rr">hakgyo</td><td>学校</td></tr>
<tr><td lang="ko">선생님</td><td class="rr">seonsaengnim</td><td>老师</td></tr>
<tr><td lang="ko">수능</td><td class="rr">suneung</td><td>修能（大学入学考试）</td></tr>
<tr><td lang="ko">학원</td><td class="rr">hagwon</td><td>补习班</td></tr>
<tr><td lang="ko">동아리</td><td class="rr">dongari</td><td>社团</td></tr>
<tr><td lang="ko">방학</td><td class="rr">banghak</td><td>放假（寒暑假）</td></tr>
</table>

<h2 id="work">职场生活</h2>
<p>下班后和同事一起吃饭喝酒的“<span lang="ko">회식</span>”是韩国职场文化的一部分；交换名片时要用双手。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">회사</td><td class="rr">hoesa</td><td>公司</td></tr>
<tr><td lang="ko">출근</td><td class="rr">chulgeun</td><td>上班</td></tr>
<tr><td lang="ko">퇴근</td><td class="rr">toegeun</td><td>下班</td></tr>
<tr><td lang="ko">야근</td><td class="rr">yageun</td><td>加班</td></tr>
<tr><td lang="ko">회식</td><td class="rr">hoesik</td><td>（公司）聚餐</td></tr>
<tr><td lang="ko">월급</td><td class="rr">wolgeup</td><td>月薪</td></tr>
<tr><td lang="ko">명함</td><td class="rr">myeongham</td><td>名片</td></tr>
</table>

<h2 id="transport">坐地铁坐公交</h2>
<p>首尔地铁线路用颜色和数字区分。刷交通卡乘车，一定时间内换乘有优惠，下公交车时也要刷卡。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">지하철</td><td class="rr">jihacheol</td><td>地铁</td></tr>
<tr><td lang="ko">버스</td><td class="rr">beoseu</td><td>公交车</td></tr>
<tr><td lang="ko">택시</td><td class="rr">taeksi</td><td>出租车</td></tr>
<tr><td lang="ko">교통카드</td><td class="rr">gyotong kadeu</td><td>交通卡</td></tr>
<tr><td lang="ko">환승</td><td class="rr">hwanseung</td><td>换乘</td></tr>
<tr><td lang="ko">역</td><td class="rr">yeok</td><td>车站</td></tr>
<tr><td lang="ko">출구</td><td class="rr">chulgu</td><td>出口</td></tr>
</table>

<h2 id="kpop">追星与 K-pop</h2>
<p>偶像团体发新专辑叫“回归”，团里年纪最小的成员叫“老幺”。演唱会上大家一起挥应援棒。</p>
<table class="words">
<tr><th>韩文</th><th>读音</th><th>中文意思</th></tr>
<tr><td lang="ko">아이돌</td><td class="rr">aidol</td><td>偶像</td></tr>
<tr><td lang="ko">팬</td><td class="rr">paen</td><td>粉丝</td></tr>
<tr><td lang="ko">컴백</td><td class="rr">keombaek</td><td>回归（发新专辑）</td></tr>
<tr><td lang="ko">막내</td><td class="rr">mangnae</td><td>老幺（年纪最小的成员）</td></tr>
<tr><td lang="ko">응원봉</td><td class="rr">eungwonbong</td><td>应援棒</td></tr>
<tr><td lang="ko">팬미팅</td><td class="rr">paenmiting</td><td>粉丝见面会</td></tr>
</table>

<h2 id="sources">用中文读韩国新闻和文化</h2>
<ul class="sites">
<li><a href="https://cn.yna.co.kr/">韩联社中文网</a>：每天的韩国新闻，看看韩国人最近在聊什么。</li>
<li><a href="https://chinese.joins.com/">中央日报中文网</a>：社会、娱乐和生活新闻。</li>
<li><a href="https://cnnews.chosun.com/">朝鲜日报中文网</a>：时事新闻，可以和韩文原文对照着读。</li>
<li><a href="https://chinese.korea.net/">Korea.net 中文</a>：韩国政府的官方介绍，节日和传统讲得很全。</li>
<li><a href="https://chinese.visitkorea.or.kr/">韩国旅游发展局</a>：各地美食、节庆和旅游信息。</li>
<li><a href="https://world.kbs.co.kr/">KBS World</a>：韩国国际广播的中文节目和韩语教学。</li>
</ul>
<footer>读音只是参考：跟着课程视频和母语者的录音多听多读，才能说得自然。</footer>
</body>
</html>
