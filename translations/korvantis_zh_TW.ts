<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="ja_JP">
<context>
    <name>AdviceStrip</name>
    <message>
        <source>布陣 勝 %1% 分 %2% 敗 %3%</source>
        <translation>布陣（抽牌） 勝 %1% 平 %2% 負 %3%</translation>
    </message>
    <message>
        <source>出陣 勝 %1% 分 %2% 敗 %3%</source>
        <translation>出陣（停牌） 勝 %1% 平 %2% 負 %3%</translation>
    </message>
    <message>
        <source>★</source>
        <translation>★</translation>
    </message>
    <message>
        <source>布陣 不可</source>
        <translation>布陣（抽牌） 不可</translation>
    </message>
</context>
<context>
    <name>Autosave</name>
    <message>
        <source>保存されていた戦いの記録が壊れているため、続きから始めることができません。
記録は消さずに、次の名前で残してあります。
%1</source>
        <translation>儲存的戰役記錄已損壞，無法從中斷處繼續。
記錄並未刪除，已改用以下名稱保留：
%1</translation>
    </message>
    <message>
        <source>保存されていた戦いの記録は、この版より新しいKorvantisで保存されたものです。この版では続きから始めることができません。
記録は手を付けずに、そのまま残してあります。
%1</source>
        <translation>儲存的戰役記錄來自更新版本的 Korvantis，本版本無法繼續該戰役。
記錄原樣保留，未作任何改動：
%1</translation>
    </message>
    <message>
        <source>戦いの記録を保存できません。このまま遊べますが、中断した戦いを続きから始めることはできません。
保存先: %1</source>
        <translation>無法儲存戰役記錄。遊戲可以照常進行，但中斷的戰役將無法繼續。
儲存位置：%1</translation>
    </message>
    <message>
        <source>別のKorvantisが起動しています。保存された戦いの続きは、そちらで遊んでください。
こちらで遊ぶ戦いは保存されません。</source>
        <translation>另一個 Korvantis 正在執行中，請在該程式中繼續已儲存的戰役。
在此進行的戰役不會儲存。</translation>
    </message>
    <message>
        <source>設定と戦績、中断した戦いの記録を保存する場所がありません。このまま遊べますが、変えた設定と戦績、中断した戦いは次回に引き継がれません。
%1</source>
        <translation>沒有可以儲存設定、戰績和中斷戰役記錄的位置。遊戲可以照常進行，但更改的設定、戰績和中斷的戰役不會保留到下次。
%1</translation>
    </message>
    <message>
        <source>設定と戦績を保存する場所がありません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。
%1</source>
        <translation>沒有可以儲存設定和戰績的位置。遊戲可以照常進行，但更改的設定和本次的戰績不會保留到下次。
%1</translation>
    </message>
    <message>
        <source>戦いの記録を保存する場所がありません。このまま遊べますが、中断した戦いを続きから始めることはできません。
%1</source>
        <translation>沒有可以儲存戰役記錄的位置。遊戲可以照常進行，但中斷的戰役將無法繼續。
%1</translation>
    </message>
</context>
<context>
    <name>BattleReport</name>
    <message>
        <source>勝敗  将器  名称</source>
        <extracomment>Column headings over the report&apos;s lines, in a fixed-width font: result, level, name. Keep the columns over the lines&apos; own.</extracomment>
        <translation>勝負  將器  名稱</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>The report&apos;s result column: pad every result to one width, that of the heading&apos;s first column.</extracomment>
        <translation>勝利</translation>
    </message>
    <message>
        <source>引分</source>
        <translation>平局</translation>
    </message>
    <message>
        <source>捕縛</source>
        <translation>被俘</translation>
    </message>
    <message>
        <source>討死</source>
        <translation>陣亡</translation>
    </message>
    <message>
        <source>%1    %2   %3</source>
        <extracomment>One report line: result (already padded), level, name; the spaces keep the columns under the heading.</extracomment>
        <translation>%1    %2   %3</translation>
    </message>
    <message>
        <source>  君主</source>
        <extracomment>Appended to the ruler&apos;s report line.</extracomment>
        <translation>  君主</translation>
    </message>
</context>
<context>
    <name>BattleTexts</name>
    <message>
        <source>天命</source>
        <extracomment>A special card&apos;s name, printed on the card (narrow; may wrap onto two lines).</extracomment>
        <translation>天命</translation>
    </message>
    <message>
        <source>勅命</source>
        <translation>敕命</translation>
    </message>
    <message>
        <source>討伐</source>
        <translation>討伐</translation>
    </message>
    <message>
        <source>逆賊</source>
        <translation>逆賊</translation>
    </message>
    <message>
        <source>伏兵</source>
        <translation>伏兵</translation>
    </message>
    <message>
        <source>火計</source>
        <translation>火計</translation>
    </message>
    <message>
        <source>一騎討</source>
        <translation>單挑</translation>
    </message>
    <message>
        <source>天子奉戴</source>
        <translation>奉天子</translation>
    </message>
    <message>
        <source>武運＋２</source>
        <extracomment>What the card just drawn does, shown in the bar across the battle window.</extracomment>
        <translation>增加2個武運</translation>
    </message>
    <message>
        <source>武運＋１</source>
        <translation>增加1個武運</translation>
    </message>
    <message>
        <source>武運－１</source>
        <translation>減少1個武運</translation>
    </message>
    <message>
        <source>武運－２</source>
        <translation>減少2個武運</translation>
    </message>
    <message>
        <source>兵力＋１</source>
        <translation>兵力+1</translation>
    </message>
    <message>
        <source>兵力＋２</source>
        <translation>兵力+2</translation>
    </message>
    <message>
        <source>武運の最大値で勝負</source>
        <translation>以最大武運決勝負</translation>
    </message>
    <message>
        <source>大義は我に有り!!</source>
        <translation>大義在我！！</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>A duel&apos;s outcome for one general, shown large over his portrait.</extracomment>
        <translation>勝利</translation>
    </message>
    <message>
        <source>引き分け</source>
        <translation>平局</translation>
    </message>
    <message>
        <source>敗北</source>
        <extracomment>Over a captured general&apos;s portrait: translate as the reports&apos; 捕縛 (captured).</extracomment>
        <translation>被俘</translation>
    </message>
    <message>
        <source>討死</source>
        <translation>陣亡</translation>
    </message>
    <message>
        <source>%1軍勝利!!</source>
        <extracomment>The battle&apos;s outcome in a wide caption; %1 is the player&apos;s kingdom.</extracomment>
        <translation>%1軍勝利！！</translation>
    </message>
    <message>
        <source>両軍撤退</source>
        <translation>兩軍撤退</translation>
    </message>
    <message>
        <source>%1軍敗走....</source>
        <extracomment>%1 (the player&apos;s kingdom) is the side that was routed, not the victor.</extracomment>
        <translation>%1軍敗走……</translation>
    </message>
    <message>
        <source>%1軍が勝利しました。</source>
        <translation>%1軍獲勝。</translation>
    </message>
    <message>
        <source>両軍は撤退した模様です。</source>
        <translation>兩軍似已各自撤退。</translation>
    </message>
    <message>
        <source>%1と%2は戦闘状態に入りました....</source>
        <translation>%1與%2已進入交戰狀態……</translation>
    </message>
    <message>
        <source>殿、斥侯より敵将の情報が入りました。</source>
        <translation>主公，斥候探得敵將情報。</translation>
    </message>
    <message>
        <source>武将名：  %1     将器：  %2</source>
        <extracomment>Second line of the scouts&apos; report: the next enemy general and his level. The spaces only separate.</extracomment>
        <translation>武將：  %1     將器：  %2</translation>
    </message>
    <message>
        <source>の陣が慌ただしい動きを見せています。</source>
        <extracomment>Third line of the scouts&apos; report, a sentence of its own; in Japanese it begins without a subject.</extracomment>
        <translation>其陣中人馬調動頻繁。</translation>
    </message>
    <message>
        <source>  %1     %2</source>
        <extracomment>One list line: level, then name, in a fixed-width font; the spaces keep the columns.</extracomment>
        <translation>  %1     %2</translation>
    </message>
    <message>
        <source>     君主</source>
        <extracomment>Appended to the ruler&apos;s list line.</extracomment>
        <translation>     君主</translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>ｶﾞｲﾄﾞ(&amp;G)</source>
        <translation>指南(&amp;G)</translation>
    </message>
    <message numerus="yes">
        <source>第%nターン</source>
        <extracomment>The turn counter on the panel: an ordinal, the same word for every number.</extracomment>
        <translation>
            <numerusform>第%n回合</numerusform>
        </translation>
    </message>
    <message>
        <source>自国：%1</source>
        <translation>本國：%1</translation>
    </message>
</context>
<context>
    <name>GuideEnding</name>
    <message>
        <source>天下統一</source>
        <translation>天下統一</translation>
    </message>
    <message numerus="yes">
        <source>%1は%nターンで天下を統一した。</source>
        <translation>
            <numerusform>%1歷經%n回合統一了天下。</numerusform>
        </translation>
    </message>
    <message>
        <source>滅亡</source>
        <translation>滅亡</translation>
    </message>
    <message numerus="yes">
        <source>%1は%nターン目に滅亡した。</source>
        <translation>
            <numerusform>%1於第%n回合滅亡。</numerusform>
        </translation>
    </message>
    <message>
        <source>合戦 %1勝 %2敗 %3分</source>
        <translation>戰鬥 %1勝 %2負 %3平</translation>
    </message>
    <message>
        <source>一騎討ち %1勝 %2敗 %3分</source>
        <translation>對決 %1勝 %2負 %3平</translation>
    </message>
    <message>
        <source>新たな戦いは ﾌｧｲﾙ → 創業 から</source>
        <translation>開始新戰役：檔案 → 創業</translation>
    </message>
    <message>
        <source>（%1）</source>
        <extracomment>After the story: the campaign&apos;s number, e.g. &quot;(No. 123)&quot;.</extracomment>
        <translation>（%1）</translation>
    </message>
</context>
<context>
    <name>GuideReport</name>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1軍</source>
        <translation>%1軍</translation>
    </message>
    <message>
        <source>合戦報告</source>
        <translation>戰鬥報告</translation>
    </message>
    <message numerus="yes">
        <source>%1  %n点</source>
        <translation>
            <numerusform>%1  %n分</numerusform>
        </translation>
    </message>
    <message>
        <source>了解</source>
        <translation>確定</translation>
    </message>
    <message numerus="yes">
        <source>領土 %nｶ国獲得</source>
        <translation>
            <numerusform>領土 奪得%n州</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>領土 %nｶ国喪失</source>
        <translation>
            <numerusform>領土 失去%n州</numerusform>
        </translation>
    </message>
    <message>
        <source>領土 増減なし</source>
        <translation>領土 無增減</translation>
    </message>
    <message>
        <source>（計%1ｶ国）</source>
        <translation>（共%1州）</translation>
    </message>
    <message>
        <source> 滅亡</source>
        <translation> 滅亡</translation>
    </message>
    <message>
        <source>討死 なし</source>
        <translation>陣亡 無</translation>
    </message>
    <message>
        <source>討死 %1</source>
        <translation>陣亡 %1</translation>
    </message>
    <message>
        <source>捕縛 なし</source>
        <translation>被俘 無</translation>
    </message>
    <message>
        <source>捕縛 %1</source>
        <translation>被俘 %1</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Korvantis ヘルプ</source>
        <translation>Korvantis 說明</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>目錄(&amp;C)</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>返回(&amp;B)</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>ヘルプファイル &quot;%1&quot; を開けません。</source>
        <translation>無法開啟說明檔案「%1」。</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>確認</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>資訊</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>  %1     %2</source>
        <extracomment>One list line: level, then name, in a fixed-width font; the spaces keep the columns under the header.</extracomment>
        <translation>  %1     %2</translation>
    </message>
    <message>
        <source>     君主</source>
        <extracomment>Appended to the ruler&apos;s list line.</extracomment>
        <translation>     君主</translation>
    </message>
    <message>
        <source>魏は天下を統一した。曹操孟徳、中原に覇を唱え、中華一千年の基礎を築く．．．</source>
        <extracomment>The unification notice. The Japanese gives the ruler&apos;s name and courtesy name together; English uses the name alone.</extracomment>
        <translation>魏統一了天下。曹操孟德稱霸中原，奠定中華千年之基業……</translation>
    </message>
    <message>
        <source>呉は天下を統一した。孫権仲謀、中原に覇を唱え、中華一千年の基礎を築く．．．</source>
        <translation>吳統一了天下。孫權仲謀稱霸中原，奠定中華千年之基業……</translation>
    </message>
    <message>
        <source>蜀は天下を統一した。劉備玄徳、中原に覇を唱え、漢朝再興の悲願を果たした．．．</source>
        <translation>蜀統一了天下。劉備玄德稱霸中原，終償興復漢室之夙願……</translation>
    </message>
    <message>
        <source>%1国 武将一覧</source>
        <extracomment>Window title; %1 is a kingdom.</extracomment>
        <translation>%1國 武將一覽</translation>
    </message>
    <message>
        <source>将器    名称</source>
        <extracomment>Column headings, level and name, over lines in a fixed-width font.</extracomment>
        <translation>將器    名稱</translation>
    </message>
    <message>
        <source>%1は滅亡した。%2、中原の露と消える．．．</source>
        <extracomment>%1 is the fallen kingdom, %2 its ruler&apos;s name.</extracomment>
        <translation>%1滅亡了。%2如朝露般消逝於中原……</translation>
    </message>
    <message>
        <source>%1国で、次の在野武将が新たに登用されました。</source>
        <extracomment>%1 is a kingdom; the general&apos;s name and level follow on lines of their own.</extracomment>
        <translation>%1國登用了新的在野武將：</translation>
    </message>
</context>
<context>
    <name>NumberEntry</name>
    <message>
        <source>番号が入力されていません。1から999999999までの数字を入力してください。</source>
        <translation>未輸入編號。請輸入 1 到 999999999 之間的數字。</translation>
    </message>
    <message>
        <source>番号には数字だけを入力してください（1から999999999まで）。</source>
        <translation>編號只能輸入數字（1 到 999999999）。</translation>
    </message>
    <message>
        <source>番号は1から999999999までです。</source>
        <translation>編號範圍為 1 到 999999999。</translation>
    </message>
    <message>
        <source>番号で創業</source>
        <translation>依編號創業</translation>
    </message>
    <message>
        <source>戦いの番号（1～999999999）を入力してください：</source>
        <translation>請輸入戰役編號（1～999999999）：</translation>
    </message>
    <message>
        <source>創業</source>
        <translation>創業</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>番号 %1</source>
        <extracomment>A campaign&apos;s number, as the window&apos;s title and the lists show it.</extracomment>
        <translation>編號 %1</translation>
    </message>
</context>
<context>
    <name>Roster</name>
    <message>
        <source>曹操</source>
        <translation>曹操</translation>
    </message>
    <message>
        <source>夏侯惇</source>
        <translation>夏侯惇</translation>
    </message>
    <message>
        <source>夏侯淵</source>
        <translation>夏侯淵</translation>
    </message>
    <message>
        <source>曹仁</source>
        <translation>曹仁</translation>
    </message>
    <message>
        <source>曹洪</source>
        <translation>曹洪</translation>
    </message>
    <message>
        <source>曹丕</source>
        <translation>曹丕</translation>
    </message>
    <message>
        <source>曹真</source>
        <translation>曹真</translation>
    </message>
    <message>
        <source>司馬懿</source>
        <translation>司馬懿</translation>
    </message>
    <message>
        <source>荀イク</source>
        <translation>荀彧</translation>
    </message>
    <message>
        <source>郭嘉</source>
        <translation>郭嘉</translation>
    </message>
    <message>
        <source>賈ク</source>
        <translation>賈詡</translation>
    </message>
    <message>
        <source>程イク</source>
        <translation>程昱</translation>
    </message>
    <message>
        <source>張遼</source>
        <translation>張遼</translation>
    </message>
    <message>
        <source>徐晃</source>
        <translation>徐晃</translation>
    </message>
    <message>
        <source>張ゴウ</source>
        <translation>張郃</translation>
    </message>
    <message>
        <source>許チョ</source>
        <translation>許褚</translation>
    </message>
    <message>
        <source>典韋</source>
        <translation>典韋</translation>
    </message>
    <message>
        <source>カク昭</source>
        <translation>郝昭</translation>
    </message>
    <message>
        <source>華キン</source>
        <translation>華歆</translation>
    </message>
    <message>
        <source>劉曄</source>
        <translation>劉曄</translation>
    </message>
    <message>
        <source>楊修</source>
        <translation>楊修</translation>
    </message>
    <message>
        <source>朱霊</source>
        <translation>朱靈</translation>
    </message>
    <message>
        <source>蒋幹</source>
        <translation>蔣幹</translation>
    </message>
    <message>
        <source>韓玄</source>
        <translation>韓玄</translation>
    </message>
    <message>
        <source>夏侯楙</source>
        <translation>夏侯楙</translation>
    </message>
    <message>
        <source>張虎</source>
        <translation>張虎</translation>
    </message>
    <message>
        <source>司馬昭</source>
        <translation>司馬昭</translation>
    </message>
    <message>
        <source>于禁</source>
        <translation>于禁</translation>
    </message>
    <message>
        <source>鍾会</source>
        <translation>鍾會</translation>
    </message>
    <message>
        <source>ホウ徳</source>
        <translation>龐德</translation>
    </message>
    <message>
        <source>孫権</source>
        <translation>孫權</translation>
    </message>
    <message>
        <source>周瑜</source>
        <translation>周瑜</translation>
    </message>
    <message>
        <source>黄蓋</source>
        <translation>黃蓋</translation>
    </message>
    <message>
        <source>韓当</source>
        <translation>韓當</translation>
    </message>
    <message>
        <source>程普</source>
        <translation>程普</translation>
    </message>
    <message>
        <source>魯粛</source>
        <translation>魯肅</translation>
    </message>
    <message>
        <source>呂蒙</source>
        <translation>呂蒙</translation>
    </message>
    <message>
        <source>陸遜</source>
        <translation>陸遜</translation>
    </message>
    <message>
        <source>甘寧</source>
        <translation>甘寧</translation>
    </message>
    <message>
        <source>太史慈</source>
        <translation>太史慈</translation>
    </message>
    <message>
        <source>諸葛瑾</source>
        <translation>諸葛瑾</translation>
    </message>
    <message>
        <source>張昭</source>
        <translation>張昭</translation>
    </message>
    <message>
        <source>カン沢</source>
        <translation>闞澤</translation>
    </message>
    <message>
        <source>徐盛</source>
        <translation>徐盛</translation>
    </message>
    <message>
        <source>朱桓</source>
        <translation>朱桓</translation>
    </message>
    <message>
        <source>呉懿</source>
        <translation>吳懿</translation>
    </message>
    <message>
        <source>呉蘭</source>
        <translation>吳蘭</translation>
    </message>
    <message>
        <source>劉備</source>
        <translation>劉備</translation>
    </message>
    <message>
        <source>関羽</source>
        <translation>關羽</translation>
    </message>
    <message>
        <source>張飛</source>
        <translation>張飛</translation>
    </message>
    <message>
        <source>徐庶</source>
        <translation>徐庶</translation>
    </message>
    <message>
        <source>趙雲</source>
        <translation>趙雲</translation>
    </message>
    <message>
        <source>諸葛亮</source>
        <translation>諸葛亮</translation>
    </message>
    <message>
        <source>馬超</source>
        <translation>馬超</translation>
    </message>
    <message>
        <source>黄忠</source>
        <translation>黃忠</translation>
    </message>
    <message>
        <source>姜維</source>
        <translation>姜維</translation>
    </message>
    <message>
        <source>魏延</source>
        <translation>魏延</translation>
    </message>
    <message>
        <source>ホウ統</source>
        <translation>龐統</translation>
    </message>
    <message>
        <source>馬岱</source>
        <translation>馬岱</translation>
    </message>
    <message>
        <source>孟達</source>
        <translation>孟達</translation>
    </message>
    <message>
        <source>馬謖</source>
        <translation>馬謖</translation>
    </message>
    <message>
        <source>馬良</source>
        <translation>馬良</translation>
    </message>
    <message>
        <source>簡雍</source>
        <translation>簡雍</translation>
    </message>
    <message>
        <source>孫乾</source>
        <translation>孫乾</translation>
    </message>
    <message>
        <source>廖化</source>
        <translation>廖化</translation>
    </message>
    <message>
        <source>李厳</source>
        <translation>李嚴</translation>
    </message>
    <message>
        <source>王平</source>
        <translation>王平</translation>
    </message>
    <message>
        <source>糜芳</source>
        <translation>糜芳</translation>
    </message>
    <message>
        <source>范疆</source>
        <translation>范疆</translation>
    </message>
    <message>
        <source>張達</source>
        <translation>張達</translation>
    </message>
    <message>
        <source>関興</source>
        <translation>關興</translation>
    </message>
    <message>
        <source>関索</source>
        <translation>關索</translation>
    </message>
    <message>
        <source>関平</source>
        <translation>關平</translation>
    </message>
    <message>
        <source>張苞</source>
        <translation>張苞</translation>
    </message>
    <message>
        <source>糜竺</source>
        <translation>糜竺</translation>
    </message>
    <message>
        <source>法正</source>
        <translation>法正</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吳</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>設定と戦績のファイルに読めないところがありました。読めた設定と戦績はそのまま使います。
ファイルは消さずに、次の名前で残してあります。
%1</source>
        <translation>設定和戰績檔案中有無法讀取的部分。已讀取的設定和戰績照常使用。
檔案並未刪除，已改用以下名稱保留：
%1</translation>
    </message>
    <message>
        <source>設定と戦績を保存できません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。
保存先: %1</source>
        <translation>無法儲存設定和戰績。遊戲可以照常進行，但更改的設定和本次的戰績不會保留到下次。
儲存位置：%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>版本資訊</translation>
    </message>
    <message>
        <source>Korvantis</source>
        <translation>Korvantis</translation>
    </message>
    <message>
        <source>Version 0.9</source>
        <translation>版本 0.9</translation>
    </message>
    <message>
        <source>三国の覇を競う戦略カードゲーム</source>
        <translation>三國爭霸策略卡牌遊戲</translation>
    </message>
    <message>
        <source>Qt 6 と FluidSynth で動作します。</source>
        <translation>以 Qt 6 與 FluidSynth 運作。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Qt 6 と Windows の MIDI シーケンサで動作します。</source>
        <translation>以 Qt 6 與 Windows 的 MIDI 音序器運作。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Korvantis</source>
        <translation>Korvantis</translation>
    </message>
    <message>
        <source>三国版図</source>
        <extracomment>Heading of the panel of the three kingdoms.</extracomment>
        <translation>三國版圖</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吳</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>曹操</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>曹操</translation>
    </message>
    <message>
        <source>孫権</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>孫權</translation>
    </message>
    <message>
        <source>劉備</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>劉備</translation>
    </message>
    <message>
        <source>0ｶ国</source>
        <extracomment>Provinces, abbreviated: a narrow counter column.</extracomment>
        <translation>0州</translation>
    </message>
    <message>
        <source>0将</source>
        <extracomment>Generals, abbreviated: a narrow counter column.</extracomment>
        <translation>0將</translation>
    </message>
    <message>
        <source>出師(&amp;Z)</source>
        <translation>出師(&amp;Z)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;A)</source>
        <translation>武將一覽(&amp;A)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;S)</source>
        <translation>武將一覽(&amp;S)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;D)</source>
        <translation>武將一覽(&amp;D)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>選項(&amp;O)</translation>
    </message>
    <message>
        <source>音量(&amp;V)</source>
        <translation>音量(&amp;V)</translation>
    </message>
    <message>
        <source>速度(&amp;P)</source>
        <translation>速度(&amp;P)</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>創業(&amp;S)</source>
        <translation>創業(&amp;S)</translation>
    </message>
    <message>
        <source>続きから(&amp;R)</source>
        <translation>繼續(&amp;R)</translation>
    </message>
    <message>
        <source>終了(&amp;C)</source>
        <translation>結束(&amp;C)</translation>
    </message>
    <message>
        <source>BGM(&amp;M)</source>
        <translation>背景音樂(&amp;M)</translation>
    </message>
    <message>
        <source>目次(&amp;I)</source>
        <translation>目錄(&amp;I)</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>版本資訊(&amp;A)</translation>
    </message>
    <message>
        <source>戦績(&amp;T)</source>
        <translation>戰績(&amp;T)</translation>
    </message>
    <message>
        <source>最小</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>最小</translation>
    </message>
    <message>
        <source>小</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>小</translation>
    </message>
    <message>
        <source>中</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>中</translation>
    </message>
    <message>
        <source>大</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>大</translation>
    </message>
    <message>
        <source>最大</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>最大</translation>
    </message>
    <message>
        <source>標準</source>
        <extracomment>A battle pace: how long the pauses and effects of a battle last.</extracomment>
        <translation>標準</translation>
    </message>
    <message>
        <source>速い</source>
        <extracomment>A battle pace: how long the pauses and effects of a battle last.</extracomment>
        <translation>快</translation>
    </message>
    <message>
        <source>最速</source>
        <extracomment>A battle pace: how long the pauses and effects of a battle last.</extracomment>
        <translation>最快</translation>
    </message>
    <message>
        <source>言語 / Language</source>
        <extracomment>Both languages, so that a reader of either finds it; put the English first.</extracomment>
        <translation>Language / 語言</translation>
    </message>
    <message>
        <source>最初からやり直します。よろしいですか？</source>
        <translation>將放棄目前的戰役，從頭開始。確定嗎？</translation>
    </message>
    <message>
        <source>中断した戦いの記録が残っています。新しく始めると、その記録は上書きされます。よろしいですか？</source>
        <translation>存有中斷的戰役記錄。開始新戰役將覆蓋該記錄。確定嗎？</translation>
    </message>
    <message>
        <source>%1ｶ国</source>
        <extracomment>Provinces in the panel&apos;s narrow counter column: abbreviated.</extracomment>
        <translation>%1州</translation>
    </message>
    <message>
        <source>%1将</source>
        <extracomment>Generals in the panel&apos;s narrow counter column: abbreviated.</extracomment>
        <translation>%1將</translation>
    </message>
    <message>
        <source>番号で創業(&amp;N)</source>
        <translation>依編號創業(&amp;N)…</translation>
    </message>
    <message>
        <source>本日の戦(&amp;D)</source>
        <translation>今日之戰(&amp;D)</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ(&amp;P)</source>
        <translation>重播(&amp;P)…</translation>
    </message>
    <message>
        <source>戦いを中断してﾘﾌﾟﾚｲを見ます。戦いは「続きから」で再開できます。よろしいですか？</source>
        <translation>將中斷目前戰役並觀看重播。之後可用「繼續」恢復戰役。確定嗎？</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ</source>
        <translation>重播</translation>
    </message>
</context>
<context>
    <name>TForm10</name>
    <message>
        <source>出兵先選択</source>
        <translation>選擇出兵目標</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吳</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>決定</translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>出兵武将選択</source>
        <translation>選擇出兵武將</translation>
    </message>
    <message>
        <source>全在籍武将</source>
        <translation>全部在籍武將</translation>
    </message>
    <message>
        <source>将器     武将名</source>
        <extracomment>Column headings, level and name, over lines in a fixed-width font.</extracomment>
        <translation>將器     武將名</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>対戦国：</source>
        <translation>敵國：</translation>
    </message>
    <message>
        <source>対戦国の出兵武将数：</source>
        <translation>敵國出兵武將數：</translation>
    </message>
    <message>
        <source>決定(&amp;Z)</source>
        <translation>決定(&amp;Z)</translation>
    </message>
    <message>
        <source>再考(&amp;X)</source>
        <translation>再議(&amp;X)</translation>
    </message>
    <message>
        <source> %1      %2</source>
        <extracomment>One list line: level, then name, in a fixed-width font; the spaces keep the columns under the header.</extracomment>
        <translation> %1      %2</translation>
    </message>
    <message>
        <source>  君主</source>
        <extracomment>Appended to the line of the ruler.</extracomment>
        <translation>  君主</translation>
    </message>
    <message>
        <source>対戦国の全武将数：</source>
        <translation>敵國武將總數：</translation>
    </message>
    <message numerus="yes">
        <source>迎撃武将を%n名選択</source>
        <extracomment>Heading of the right-hand list when defending: exactly this many.</extracomment>
        <translation>
            <numerusform>選擇%n名迎擊武將</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>出兵武将を%n名まで選択</source>
        <extracomment>Heading of the right-hand list when attacking: at most this many.</extracomment>
        <translation>
            <numerusform>最多選擇%n名出兵武將</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>武将数が多すぎます。出兵する武将を %n 名以内で選択してください。</source>
        <comment>defence</comment>
        <translation>
            <numerusform>迎擊武將過多。請正好選擇 %n 名迎擊武將。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>武将数が多すぎます。出兵する武将を %n 名以内で選択してください。</source>
        <translation>
            <numerusform>出兵武將過多。最多只能派出 %n 名武將。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。</source>
        <translation>
            <numerusform>迎擊武將過少。請正好選擇 %n 名迎擊武將。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>武将一覧</source>
        <translation>武將一覽</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>国選択</source>
        <translation>選擇國家</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吳</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>創業</source>
        <extracomment>Button that starts the campaign with the chosen kingdom.</extracomment>
        <translation>創業</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>滅亡</source>
        <translation>滅亡</translation>
    </message>
    <message>
        <source>天命也</source>
        <extracomment>The fall notice&apos;s only button: it is Heaven&apos;s will.</extracomment>
        <translation>天命也</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>天下統一</source>
        <translation>天下統一</translation>
    </message>
    <message>
        <source>完</source>
        <extracomment>The unification notice&apos;s only button: the end.</extracomment>
        <translation>完</translation>
    </message>
</context>
<context>
    <name>TForm8</name>
    <message>
        <source>人材登用</source>
        <translation>登用人才</translation>
    </message>
    <message>
        <source>武将名：</source>
        <translation>武將名：</translation>
    </message>
    <message>
        <source>将器：</source>
        <translation>將器：</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>TFrmBtl</name>
    <message>
        <source>開戦</source>
        <translation>開戰</translation>
    </message>
    <message>
        <source>命数</source>
        <extracomment>Label over the fate number, the digit that decides the duel.</extracomment>
        <translation>命數</translation>
    </message>
    <message>
        <source>9</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>9</translation>
    </message>
    <message>
        <source>兵力</source>
        <extracomment>Label over the troops left.</extracomment>
        <translation>兵力</translation>
    </message>
    <message>
        <source>3</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>3</translation>
    </message>
    <message>
        <source>魏</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>魏</translation>
    </message>
    <message>
        <source>夏侯惇</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>夏侯惇</translation>
    </message>
    <message>
        <source>君主</source>
        <extracomment>Mark beside the general&apos;s name when he is his kingdom&apos;s ruler.</extracomment>
        <translation>君主</translation>
    </message>
    <message>
        <source>将器：</source>
        <extracomment>Label before the general&apos;s level.</extracomment>
        <translation>將器：</translation>
    </message>
    <message>
        <source>１</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>１</translation>
    </message>
    <message>
        <source>武運 &gt;&gt;</source>
        <extracomment>Label before the row of luck numbers.</extracomment>
        <translation>武運 &gt;&gt;</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>勝利</translation>
    </message>
    <message>
        <source>武運の最大値で勝負</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>以最大武運決勝負</translation>
    </message>
    <message>
        <source>呉</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吳</translation>
    </message>
    <message>
        <source>敗北</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>敗北</translation>
    </message>
    <message>
        <source>趨勢</source>
        <extracomment>Label over the points of the battle so far.</extracomment>
        <translation>積分</translation>
    </message>
    <message>
        <source>+2</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>+2</translation>
    </message>
    <message>
        <source>対</source>
        <extracomment>Between the two kingdoms&apos; names: versus.</extracomment>
        <translation>對</translation>
    </message>
    <message>
        <source>-2</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>-2</translation>
    </message>
    <message>
        <source>布陣(&amp;Z)</source>
        <translation>布陣(&amp;Z)</translation>
    </message>
    <message>
        <source>出陣(&amp;X)</source>
        <translation>出陣(&amp;X)</translation>
    </message>
    <message>
        <source>合戦結果(&amp;A)</source>
        <translation>戰鬥結果(&amp;A)</translation>
    </message>
    <message>
        <source>呉軍勝利!!</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吳軍勝利！！</translation>
    </message>
</context>
<context>
    <name>TFrmReplays</name>
    <message>
        <source>ﾘﾌﾟﾚｲ</source>
        <translation>重播</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <extracomment>Plays the chosen replay.</extracomment>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>同じ番号で創業(&amp;N)</source>
        <extracomment>Begins a new campaign with the chosen one&apos;s number and nation.</extracomment>
        <translation>以相同編號創業(&amp;N)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを開く(&amp;O)</source>
        <extracomment>Opens a replay file from anywhere.</extracomment>
        <translation>開啟檔案(&amp;O)…</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>關閉(&amp;C)</translation>
    </message>
    <message>
        <source>最近の戦</source>
        <translation>最近的戰役</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>国</source>
        <translation>國家</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>ターン</source>
        <translation>回合</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲを開く</source>
        <translation>開啟重播</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ (*.%1)</source>
        <extracomment>A file type in the open dialog; keep the pattern in brackets as it is.</extracomment>
        <translation>重播 (*.%1)</translation>
    </message>
    <message>
        <source>%1 (本日)</source>
        <extracomment>Marks today&apos;s campaign in the list, after its number.</extracomment>
        <translation>%1（今日）</translation>
    </message>
    <message>
        <source>統一</source>
        <translation>統一</translation>
    </message>
    <message>
        <source>滅亡</source>
        <translation>滅亡</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは大きすぎるため開けません（1 MBまで）。</source>
        <translation>此重播檔案過大，無法開啟（上限 1 MB）。</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは別の版のゲームで記録されたため再生できません。</source>
        <translation>此重播由其他版本的遊戲錄製，無法播放。</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは戦いの流れと合わないため再生できません。</source>
        <translation>此重播與戰役進程不符，無法播放。</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは壊れているため再生できません。</source>
        <translation>此重播已損壞，無法播放。</translation>
    </message>
</context>
<context>
    <name>TFrmSenseki</name>
    <message>
        <source>戦績</source>
        <translation>戰績</translation>
    </message>
    <message>
        <source>創業</source>
        <extracomment>Column heading: campaigns begun with each kingdom.</extracomment>
        <translation>創業</translation>
    </message>
    <message>
        <source>統一</source>
        <extracomment>Column heading: campaigns won by unification.</extracomment>
        <translation>統一</translation>
    </message>
    <message>
        <source>滅亡</source>
        <extracomment>Column heading: campaigns lost by the player&apos;s fall.</extracomment>
        <translation>滅亡</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吳</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>最短統一</source>
        <extracomment>Row label: the fewest turns a unification has taken.</extracomment>
        <translation>最短統一</translation>
    </message>
    <message>
        <source>合戦</source>
        <extracomment>Row label: battles won, lost and drawn.</extracomment>
        <translation>戰鬥</translation>
    </message>
    <message>
        <source>一騎討ち</source>
        <extracomment>Row label: duels won, lost and drawn.</extracomment>
        <translation>對決</translation>
    </message>
    <message>
        <source>消去(&amp;R)</source>
        <translation>清除(&amp;R)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>戦績を消去します。よろしいですか？</source>
        <translation>將清除全部戰績。確定嗎？</translation>
    </message>
    <message>
        <source>%1勝 %2敗 %3分</source>
        <extracomment>Won, lost and drawn counts in a narrow table cell; keep it short.</extracomment>
        <translation>%1勝 %2負 %3平</translation>
    </message>
    <message>
        <source>－</source>
        <extracomment>In place of the fewest turns while there has been no unification.</extracomment>
        <translation>－</translation>
    </message>
    <message numerus="yes">
        <source>%nターン</source>
        <extracomment>The fewest turns a unification has taken.</extracomment>
        <translation>
            <numerusform>%n回合</numerusform>
        </translation>
    </message>
    <message>
        <source>本日の戦</source>
        <extracomment>Row label: the result of today&apos;s campaign.</extracomment>
        <translation>今日之戰</translation>
    </message>
    <message>
        <source>最近の戦(&amp;L)</source>
        <extracomment>Opens the list of the last campaigns, with their numbers.</extracomment>
        <translation>最近的戰役(&amp;L)…</translation>
    </message>
    <message>
        <source>まだ</source>
        <extracomment>Today&apos;s campaign has not ended yet today.</extracomment>
        <translation>尚未結束</translation>
    </message>
    <message numerus="yes">
        <source>%nターンで統一</source>
        <extracomment>Today&apos;s campaign&apos;s best result: unified in this many turns.</extracomment>
        <translation>
            <numerusform>%n 回合統一</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%nターンで滅亡</source>
        <extracomment>Today&apos;s campaign&apos;s best result: fell after this many turns.</extracomment>
        <translation>
            <numerusform>%n 回合滅亡</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmKekka</name>
    <message>
        <source>合戦結果</source>
        <translation>戰鬥結果</translation>
    </message>
    <message>
        <source>対</source>
        <extracomment>Between the two kingdoms&apos; names: versus.</extracomment>
        <translation>對</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>%1軍</source>
        <extracomment>A kingdom&apos;s army, as the heading of its half of the report; %1 is the kingdom.</extracomment>
        <translation>%1軍</translation>
    </message>
</context>
<context>
    <name>TfrmSelect</name>
    <message>
        <source>出陣させる武将を選択</source>
        <translation>選擇出陣武將</translation>
    </message>
    <message>
        <source>下知</source>
        <translation>下令</translation>
    </message>
</context>
<context>
    <name>Tfrmwait</name>
    <message>
        <source>情報</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>呉と魏は戦闘状態に入りました....</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吳與魏已進入交戰狀態……</translation>
    </message>
    <message>
        <source>呉軍が勝利しました。</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吳軍獲勝。</translation>
    </message>
    <message>
        <source>の陣が慌ただしい動きを見せています。</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>其陣中人馬調動頻繁。</translation>
    </message>
</context>
<context>
    <name>Timgfrm</name>
    <message>
        <source>imgfrm</source>
        <translation>imgfrm</translation>
    </message>
</context>
<context>
    <name>Turn</name>
    <message>
        <source>%1軍が我が領内に侵攻しつつあります!</source>
        <extracomment>%1 is the invading kingdom.</extracomment>
        <translation>%1軍正在進犯我國領土！</translation>
    </message>
</context>
<context>
    <name>UserFolders</name>
    <message>
        <source>ホームフォルダ（HOME）が設定されていません。</source>
        <translation>未設定主資料夾（HOME）。</translation>
    </message>
    <message>
        <source>フォルダの名前をこのゲームでは扱えません: %1</source>
        <extracomment>%1 is a folder&apos;s name, with marks in place of what cannot be shown.</extracomment>
        <translation>本遊戲無法使用此資料夾名稱：%1</translation>
    </message>
</context>
</TS>
