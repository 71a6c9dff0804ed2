<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name>AdviceStrip</name>
    <message>
        <source>布陣 勝 %1% 分 %2% 敗 %3%</source>
        <translation>布阵（抽牌） 胜 %1% 平 %2% 负 %3%</translation>
    </message>
    <message>
        <source>出陣 勝 %1% 分 %2% 敗 %3%</source>
        <translation>出阵（停牌） 胜 %1% 平 %2% 负 %3%</translation>
    </message>
    <message>
        <source>★</source>
        <translation>★</translation>
    </message>
    <message>
        <source>布陣 不可</source>
        <translation>布阵（抽牌） 不可</translation>
    </message>
</context>
<context>
    <name>Autosave</name>
    <message>
        <source>保存されていた戦いの記録が壊れているため、続きから始めることができません。
記録は消さずに、次の名前で残してあります。
%1</source>
        <translation>保存的战役记录已损坏，无法继续该战役。
记录并未删除，已改用以下名称保留：
%1</translation>
    </message>
    <message>
        <source>保存されていた戦いの記録は、この版より新しいKorvantisで保存されたものです。この版では続きから始めることができません。
記録は手を付けずに、そのまま残してあります。
%1</source>
        <translation>保存的战役记录来自更新版本的 Korvantis，本版本无法继续该战役。
记录原样保留，未作任何改动：
%1</translation>
    </message>
    <message>
        <source>戦いの記録を保存できません。このまま遊べますが、中断した戦いを続きから始めることはできません。
保存先: %1</source>
        <translation>无法保存战役记录。游戏可以照常进行，但中断的战役将无法继续。
保存位置：%1</translation>
    </message>
    <message>
        <source>別のKorvantisが起動しています。保存された戦いの続きは、そちらで遊んでください。
こちらで遊ぶ戦いは保存されません。</source>
        <translation>另一个 Korvantis 正在运行。请在已运行的 Korvantis 中继续已保存的战役。
在此进行的战役不会被保存。</translation>
    </message>
    <message>
        <source>設定と戦績、中断した戦いの記録を保存する場所がありません。このまま遊べますが、変えた設定と戦績、中断した戦いは次回に引き継がれません。
%1</source>
        <translation>没有可以保存设置、战绩和中断战役记录的位置。游戏可以照常进行，但更改的设置、战绩和中断的战役不会保留到下次。
%1</translation>
    </message>
    <message>
        <source>設定と戦績を保存する場所がありません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。
%1</source>
        <translation>没有可以保存设置和战绩的位置。游戏可以照常进行，但更改的设置和本次的战绩不会保留到下次。
%1</translation>
    </message>
    <message>
        <source>戦いの記録を保存する場所がありません。このまま遊べますが、中断した戦いを続きから始めることはできません。
%1</source>
        <translation>没有可以保存战役记录的位置。游戏可以照常进行，但中断的战役将无法继续。
%1</translation>
    </message>
</context>
<context>
    <name>BattleReport</name>
    <message>
        <source>勝敗  将器  名称</source>
        <extracomment>Column headings over the report&apos;s lines, in a fixed-width font: result, level, name. Keep the columns over the lines&apos; own.</extracomment>
        <translation>胜负  将器  姓名</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>The report&apos;s result column: pad every result to one width, that of the heading&apos;s first column.</extracomment>
        <translation>胜利</translation>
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
        <translation>阵亡</translation>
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
        <translation>讨伐</translation>
    </message>
    <message>
        <source>逆賊</source>
        <translation>逆贼</translation>
    </message>
    <message>
        <source>伏兵</source>
        <translation>伏兵</translation>
    </message>
    <message>
        <source>火計</source>
        <translation>火计</translation>
    </message>
    <message>
        <source>一騎討</source>
        <translation>单挑</translation>
    </message>
    <message>
        <source>天子奉戴</source>
        <translation>奉天子</translation>
    </message>
    <message>
        <source>武運＋２</source>
        <extracomment>What the card just drawn does, shown in the bar across the battle window.</extracomment>
        <translation>增加2个武运</translation>
    </message>
    <message>
        <source>武運＋１</source>
        <translation>增加1个武运</translation>
    </message>
    <message>
        <source>武運－１</source>
        <translation>减少1个武运</translation>
    </message>
    <message>
        <source>武運－２</source>
        <translation>减少2个武运</translation>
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
        <translation>以最大武运决胜负</translation>
    </message>
    <message>
        <source>大義は我に有り!!</source>
        <translation>大义在我！！</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>A duel&apos;s outcome for one general, shown large over his portrait.</extracomment>
        <translation>胜利</translation>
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
        <translation>阵亡</translation>
    </message>
    <message>
        <source>%1軍勝利!!</source>
        <extracomment>The battle&apos;s outcome in a wide caption; %1 is the player&apos;s kingdom.</extracomment>
        <translation>%1军胜利！！</translation>
    </message>
    <message>
        <source>両軍撤退</source>
        <translation>两军撤退</translation>
    </message>
    <message>
        <source>%1軍敗走....</source>
        <extracomment>%1 (the player&apos;s kingdom) is the side that was routed, not the victor.</extracomment>
        <translation>%1军败走……</translation>
    </message>
    <message>
        <source>%1軍が勝利しました。</source>
        <translation>%1军获胜。</translation>
    </message>
    <message>
        <source>両軍は撤退した模様です。</source>
        <translation>两军似已各自撤退。</translation>
    </message>
    <message>
        <source>%1と%2は戦闘状態に入りました....</source>
        <translation>%1与%2已进入交战状态……</translation>
    </message>
    <message>
        <source>殿、斥侯より敵将の情報が入りました。</source>
        <translation>主公，斥候探得敌将情报。</translation>
    </message>
    <message>
        <source>武将名：  %1     将器：  %2</source>
        <extracomment>Second line of the scouts&apos; report: the next enemy general and his level. The spaces only separate.</extracomment>
        <translation>武将：  %1     将器：  %2</translation>
    </message>
    <message>
        <source>の陣が慌ただしい動きを見せています。</source>
        <extracomment>Third line of the scouts&apos; report, a sentence of its own; in Japanese it begins without a subject.</extracomment>
        <translation>其阵中人马调动频繁。</translation>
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
        <translation>本国：%1</translation>
    </message>
</context>
<context>
    <name>GuideEnding</name>
    <message>
        <source>天下統一</source>
        <translation>天下统一</translation>
    </message>
    <message numerus="yes">
        <source>%1は%nターンで天下を統一した。</source>
        <translation>
            <numerusform>%1历经%n回合统一了天下。</numerusform>
        </translation>
    </message>
    <message>
        <source>滅亡</source>
        <translation>灭亡</translation>
    </message>
    <message numerus="yes">
        <source>%1は%nターン目に滅亡した。</source>
        <translation>
            <numerusform>%1于第%n回合灭亡。</numerusform>
        </translation>
    </message>
    <message>
        <source>合戦 %1勝 %2敗 %3分</source>
        <translation>战斗 %1胜 %2负 %3平</translation>
    </message>
    <message>
        <source>一騎討ち %1勝 %2敗 %3分</source>
        <translation>对决 %1胜 %2负 %3平</translation>
    </message>
    <message>
        <source>新たな戦いは ﾌｧｲﾙ → 創業 から</source>
        <translation>开始新战役：文件 → 创业</translation>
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
        <translation>%1军</translation>
    </message>
    <message>
        <source>合戦報告</source>
        <translation>战斗报告</translation>
    </message>
    <message numerus="yes">
        <source>%1  %n点</source>
        <translation>
            <numerusform>%1  %n分</numerusform>
        </translation>
    </message>
    <message>
        <source>了解</source>
        <translation>确定</translation>
    </message>
    <message numerus="yes">
        <source>領土 %nｶ国獲得</source>
        <translation>
            <numerusform>领土 夺得%n州</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>領土 %nｶ国喪失</source>
        <translation>
            <numerusform>领土 失去%n州</numerusform>
        </translation>
    </message>
    <message>
        <source>領土 増減なし</source>
        <translation>领土 无增减</translation>
    </message>
    <message>
        <source>（計%1ｶ国）</source>
        <translation>（共%1州）</translation>
    </message>
    <message>
        <source> 滅亡</source>
        <translation> 灭亡</translation>
    </message>
    <message>
        <source>討死 なし</source>
        <translation>阵亡 无</translation>
    </message>
    <message>
        <source>討死 %1</source>
        <translation>阵亡 %1</translation>
    </message>
    <message>
        <source>捕縛 なし</source>
        <translation>被俘 无</translation>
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
        <translation>Korvantis 帮助</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>目录(&amp;C)</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>返回(&amp;B)</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>ヘルプファイル &quot;%1&quot; を開けません。</source>
        <translation>无法打开帮助文件“%1”。</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>確認</source>
        <translation>确认</translation>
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
        <translation>信息</translation>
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
        <translation>魏统一了天下。曹操孟德称霸中原，奠定中华千年之基业……</translation>
    </message>
    <message>
        <source>呉は天下を統一した。孫権仲謀、中原に覇を唱え、中華一千年の基礎を築く．．．</source>
        <translation>吴统一了天下。孙权仲谋称霸中原，奠定中华千年之基业……</translation>
    </message>
    <message>
        <source>蜀は天下を統一した。劉備玄徳、中原に覇を唱え、漢朝再興の悲願を果たした．．．</source>
        <translation>蜀统一了天下。刘备玄德称霸中原，终偿兴复汉室之夙愿……</translation>
    </message>
    <message>
        <source>%1国 武将一覧</source>
        <extracomment>Window title; %1 is a kingdom.</extracomment>
        <translation>%1国 武将一览</translation>
    </message>
    <message>
        <source>将器    名称</source>
        <extracomment>Column headings, level and name, over lines in a fixed-width font.</extracomment>
        <translation>将器    姓名</translation>
    </message>
    <message>
        <source>%1は滅亡した。%2、中原の露と消える．．．</source>
        <extracomment>%1 is the fallen kingdom, %2 its ruler&apos;s name.</extracomment>
        <translation>%1灭亡了。%2如朝露般消逝于中原……</translation>
    </message>
    <message>
        <source>%1国で、次の在野武将が新たに登用されました。</source>
        <extracomment>%1 is a kingdom; the general&apos;s name and level follow on lines of their own.</extracomment>
        <translation>%1国登用了新的在野武将：</translation>
    </message>
</context>
<context>
    <name>NumberEntry</name>
    <message>
        <source>番号が入力されていません。1から999999999までの数字を入力してください。</source>
        <translation>未输入编号。请输入 1 到 999999999 之间的数字。</translation>
    </message>
    <message>
        <source>番号には数字だけを入力してください（1から999999999まで）。</source>
        <translation>编号只能输入数字（1 到 999999999）。</translation>
    </message>
    <message>
        <source>番号は1から999999999までです。</source>
        <translation>编号范围为 1 到 999999999。</translation>
    </message>
    <message>
        <source>番号で創業</source>
        <translation>按编号创业</translation>
    </message>
    <message>
        <source>戦いの番号（1～999999999）を入力してください：</source>
        <translation>请输入战役编号（1～999999999）：</translation>
    </message>
    <message>
        <source>創業</source>
        <translation>创业</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>番号 %1</source>
        <extracomment>A campaign&apos;s number, as the window&apos;s title and the lists show it.</extracomment>
        <translation>编号 %1</translation>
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
        <translation>夏侯渊</translation>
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
        <translation>司马懿</translation>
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
        <translation>贾诩</translation>
    </message>
    <message>
        <source>程イク</source>
        <translation>程昱</translation>
    </message>
    <message>
        <source>張遼</source>
        <translation>张辽</translation>
    </message>
    <message>
        <source>徐晃</source>
        <translation>徐晃</translation>
    </message>
    <message>
        <source>張ゴウ</source>
        <translation>张郃</translation>
    </message>
    <message>
        <source>許チョ</source>
        <translation>许褚</translation>
    </message>
    <message>
        <source>典韋</source>
        <translation>典韦</translation>
    </message>
    <message>
        <source>カク昭</source>
        <translation>郝昭</translation>
    </message>
    <message>
        <source>華キン</source>
        <translation>华歆</translation>
    </message>
    <message>
        <source>劉曄</source>
        <translation>刘晔</translation>
    </message>
    <message>
        <source>楊修</source>
        <translation>杨修</translation>
    </message>
    <message>
        <source>朱霊</source>
        <translation>朱灵</translation>
    </message>
    <message>
        <source>蒋幹</source>
        <translation>蒋干</translation>
    </message>
    <message>
        <source>韓玄</source>
        <translation>韩玄</translation>
    </message>
    <message>
        <source>夏侯楙</source>
        <translation>夏侯楙</translation>
    </message>
    <message>
        <source>張虎</source>
        <translation>张虎</translation>
    </message>
    <message>
        <source>司馬昭</source>
        <translation>司马昭</translation>
    </message>
    <message>
        <source>于禁</source>
        <translation>于禁</translation>
    </message>
    <message>
        <source>鍾会</source>
        <translation>钟会</translation>
    </message>
    <message>
        <source>ホウ徳</source>
        <translation>庞德</translation>
    </message>
    <message>
        <source>孫権</source>
        <translation>孙权</translation>
    </message>
    <message>
        <source>周瑜</source>
        <translation>周瑜</translation>
    </message>
    <message>
        <source>黄蓋</source>
        <translation>黄盖</translation>
    </message>
    <message>
        <source>韓当</source>
        <translation>韩当</translation>
    </message>
    <message>
        <source>程普</source>
        <translation>程普</translation>
    </message>
    <message>
        <source>魯粛</source>
        <translation>鲁肃</translation>
    </message>
    <message>
        <source>呂蒙</source>
        <translation>吕蒙</translation>
    </message>
    <message>
        <source>陸遜</source>
        <translation>陆逊</translation>
    </message>
    <message>
        <source>甘寧</source>
        <translation>甘宁</translation>
    </message>
    <message>
        <source>太史慈</source>
        <translation>太史慈</translation>
    </message>
    <message>
        <source>諸葛瑾</source>
        <translation>诸葛瑾</translation>
    </message>
    <message>
        <source>張昭</source>
        <translation>张昭</translation>
    </message>
    <message>
        <source>カン沢</source>
        <translation>阚泽</translation>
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
        <translation>吴懿</translation>
    </message>
    <message>
        <source>呉蘭</source>
        <translation>吴兰</translation>
    </message>
    <message>
        <source>劉備</source>
        <translation>刘备</translation>
    </message>
    <message>
        <source>関羽</source>
        <translation>关羽</translation>
    </message>
    <message>
        <source>張飛</source>
        <translation>张飞</translation>
    </message>
    <message>
        <source>徐庶</source>
        <translation>徐庶</translation>
    </message>
    <message>
        <source>趙雲</source>
        <translation>赵云</translation>
    </message>
    <message>
        <source>諸葛亮</source>
        <translation>诸葛亮</translation>
    </message>
    <message>
        <source>馬超</source>
        <translation>马超</translation>
    </message>
    <message>
        <source>黄忠</source>
        <translation>黄忠</translation>
    </message>
    <message>
        <source>姜維</source>
        <translation>姜维</translation>
    </message>
    <message>
        <source>魏延</source>
        <translation>魏延</translation>
    </message>
    <message>
        <source>ホウ統</source>
        <translation>庞统</translation>
    </message>
    <message>
        <source>馬岱</source>
        <translation>马岱</translation>
    </message>
    <message>
        <source>孟達</source>
        <translation>孟达</translation>
    </message>
    <message>
        <source>馬謖</source>
        <translation>马谡</translation>
    </message>
    <message>
        <source>馬良</source>
        <translation>马良</translation>
    </message>
    <message>
        <source>簡雍</source>
        <translation>简雍</translation>
    </message>
    <message>
        <source>孫乾</source>
        <translation>孙乾</translation>
    </message>
    <message>
        <source>廖化</source>
        <translation>廖化</translation>
    </message>
    <message>
        <source>李厳</source>
        <translation>李严</translation>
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
        <translation>张达</translation>
    </message>
    <message>
        <source>関興</source>
        <translation>关兴</translation>
    </message>
    <message>
        <source>関索</source>
        <translation>关索</translation>
    </message>
    <message>
        <source>関平</source>
        <translation>关平</translation>
    </message>
    <message>
        <source>張苞</source>
        <translation>张苞</translation>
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
        <translation>吴</translation>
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
        <translation>设置和战绩文件中有无法读取的部分。已读取的设置和战绩照常使用。
文件并未删除，已改用以下名称保留：
%1</translation>
    </message>
    <message>
        <source>設定と戦績を保存できません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。
保存先: %1</source>
        <translation>无法保存设置和战绩。游戏可以照常进行，但更改的设置和本次的战绩不会保留到下次。
保存位置：%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>版本信息</translation>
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
        <translation>三国争霸策略卡牌游戏</translation>
    </message>
    <message>
        <source>Qt 6 と FluidSynth で動作します。</source>
        <translation>基于 Qt 6 与 FluidSynth 运行。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Qt 6 と Windows の MIDI シーケンサで動作します。</source>
        <translation>基于 Qt 6 与 Windows MIDI 音序器运行。</translation>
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
        <translation>三国版图</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吴</translation>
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
        <translation>孙权</translation>
    </message>
    <message>
        <source>劉備</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>刘备</translation>
    </message>
    <message>
        <source>0ｶ国</source>
        <extracomment>Provinces, abbreviated: a narrow counter column.</extracomment>
        <translation>0州</translation>
    </message>
    <message>
        <source>0将</source>
        <extracomment>Generals, abbreviated: a narrow counter column.</extracomment>
        <translation>0将</translation>
    </message>
    <message>
        <source>出師(&amp;Z)</source>
        <translation>出师(&amp;Z)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;A)</source>
        <translation>武将一览(&amp;A)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;S)</source>
        <translation>武将一览(&amp;S)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;D)</source>
        <translation>武将一览(&amp;D)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>选项(&amp;O)</translation>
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
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>創業(&amp;S)</source>
        <translation>创业(&amp;S)</translation>
    </message>
    <message>
        <source>続きから(&amp;R)</source>
        <translation>继续(&amp;R)</translation>
    </message>
    <message>
        <source>終了(&amp;C)</source>
        <translation>退出(&amp;C)</translation>
    </message>
    <message>
        <source>BGM(&amp;M)</source>
        <translation>背景音乐(&amp;M)</translation>
    </message>
    <message>
        <source>目次(&amp;I)</source>
        <translation>目录(&amp;I)</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>版本信息(&amp;A)</translation>
    </message>
    <message>
        <source>戦績(&amp;T)</source>
        <translation>战绩(&amp;T)</translation>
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
        <translation>标准</translation>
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
        <translation>Language / 语言</translation>
    </message>
    <message>
        <source>最初からやり直します。よろしいですか？</source>
        <translation>将放弃当前战役，从头开始。确定吗？</translation>
    </message>
    <message>
        <source>中断した戦いの記録が残っています。新しく始めると、その記録は上書きされます。よろしいですか？</source>
        <translation>存有中断的战役记录。开始新战役将覆盖该记录。确定吗？</translation>
    </message>
    <message>
        <source>%1ｶ国</source>
        <extracomment>Provinces in the panel&apos;s narrow counter column: abbreviated.</extracomment>
        <translation>%1州</translation>
    </message>
    <message>
        <source>%1将</source>
        <extracomment>Generals in the panel&apos;s narrow counter column: abbreviated.</extracomment>
        <translation>%1将</translation>
    </message>
    <message>
        <source>番号で創業(&amp;N)</source>
        <translation>按编号创业(&amp;N)…</translation>
    </message>
    <message>
        <source>本日の戦(&amp;D)</source>
        <translation>今日之战(&amp;D)</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ(&amp;P)</source>
        <translation>回放(&amp;P)…</translation>
    </message>
    <message>
        <source>戦いを中断してﾘﾌﾟﾚｲを見ます。戦いは「続きから」で再開できます。よろしいですか？</source>
        <translation>将中断当前战役并观看回放。之后可用“继续”恢复战役。确定吗？</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ</source>
        <translation>回放</translation>
    </message>
</context>
<context>
    <name>TForm10</name>
    <message>
        <source>出兵先選択</source>
        <translation>选择出兵目标</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吴</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>决定</translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>出兵武将選択</source>
        <translation>选择出兵武将</translation>
    </message>
    <message>
        <source>全在籍武将</source>
        <translation>全部武将</translation>
    </message>
    <message>
        <source>将器     武将名</source>
        <extracomment>Column headings, level and name, over lines in a fixed-width font.</extracomment>
        <translation>将器     武将名</translation>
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
        <translation>敌国：</translation>
    </message>
    <message>
        <source>対戦国の出兵武将数：</source>
        <translation>敌国出兵武将数：</translation>
    </message>
    <message>
        <source>決定(&amp;Z)</source>
        <translation>决定(&amp;Z)</translation>
    </message>
    <message>
        <source>再考(&amp;X)</source>
        <translation>再议(&amp;X)</translation>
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
        <translation>敌国武将总数：</translation>
    </message>
    <message numerus="yes">
        <source>迎撃武将を%n名選択</source>
        <extracomment>Heading of the right-hand list when defending: exactly this many.</extracomment>
        <translation>
            <numerusform>选择%n名迎击武将</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>出兵武将を%n名まで選択</source>
        <extracomment>Heading of the right-hand list when attacking: at most this many.</extracomment>
        <translation>
            <numerusform>最多选择%n名出兵武将</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>武将数が多すぎます。出兵する武将を %n 名以内で選択してください。</source>
        <comment>defence</comment>
        <translation>
            <numerusform>迎击武将过多。请正好选择 %n 名迎击武将。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>武将数が多すぎます。出兵する武将を %n 名以内で選択してください。</source>
        <translation>
            <numerusform>出兵武将过多。最多只能派出 %n 名武将。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。</source>
        <translation>
            <numerusform>迎击武将过少。请正好选择 %n 名迎击武将。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>武将一覧</source>
        <translation>武将一览</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>国選択</source>
        <translation>选择国家</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吴</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>創業</source>
        <extracomment>Button that starts the campaign with the chosen kingdom.</extracomment>
        <translation>创业</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>滅亡</source>
        <translation>灭亡</translation>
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
        <translation>天下统一</translation>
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
        <translation>武将名：</translation>
    </message>
    <message>
        <source>将器：</source>
        <translation>将器：</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TFrmBtl</name>
    <message>
        <source>開戦</source>
        <translation>开战</translation>
    </message>
    <message>
        <source>命数</source>
        <extracomment>Label over the fate number, the digit that decides the duel.</extracomment>
        <translation>命数</translation>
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
        <translation>将器：</translation>
    </message>
    <message>
        <source>１</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>１</translation>
    </message>
    <message>
        <source>武運 &gt;&gt;</source>
        <extracomment>Label before the row of luck numbers.</extracomment>
        <translation>武运 &gt;&gt;</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>胜利</translation>
    </message>
    <message>
        <source>武運の最大値で勝負</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>以最大武运决胜负</translation>
    </message>
    <message>
        <source>呉</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吴</translation>
    </message>
    <message>
        <source>敗北</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>败北</translation>
    </message>
    <message>
        <source>趨勢</source>
        <extracomment>Label over the points of the battle so far.</extracomment>
        <translation>积分</translation>
    </message>
    <message>
        <source>+2</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>+2</translation>
    </message>
    <message>
        <source>対</source>
        <extracomment>Between the two kingdoms&apos; names: versus.</extracomment>
        <translation>对</translation>
    </message>
    <message>
        <source>-2</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>-2</translation>
    </message>
    <message>
        <source>布陣(&amp;Z)</source>
        <translation>布阵(&amp;Z)</translation>
    </message>
    <message>
        <source>出陣(&amp;X)</source>
        <translation>出阵(&amp;X)</translation>
    </message>
    <message>
        <source>合戦結果(&amp;A)</source>
        <translation>战斗结果(&amp;A)</translation>
    </message>
    <message>
        <source>呉軍勝利!!</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吴军胜利！！</translation>
    </message>
</context>
<context>
    <name>TFrmReplays</name>
    <message>
        <source>ﾘﾌﾟﾚｲ</source>
        <translation>回放</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <extracomment>Plays the chosen replay.</extracomment>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>同じ番号で創業(&amp;N)</source>
        <extracomment>Begins a new campaign with the chosen one&apos;s number and nation.</extracomment>
        <translation>以相同编号创业(&amp;N)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを開く(&amp;O)</source>
        <extracomment>Opens a replay file from anywhere.</extracomment>
        <translation>打开文件(&amp;O)…</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>最近の戦</source>
        <translation>最近的战役</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>国</source>
        <translation>国家</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>ターン</source>
        <translation>回合</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲを開く</source>
        <translation>打开回放</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ (*.%1)</source>
        <extracomment>A file type in the open dialog; keep the pattern in brackets as it is.</extracomment>
        <translation>回放 (*.%1)</translation>
    </message>
    <message>
        <source>%1 (本日)</source>
        <extracomment>Marks today&apos;s campaign in the list, after its number.</extracomment>
        <translation>%1（今日）</translation>
    </message>
    <message>
        <source>統一</source>
        <translation>统一</translation>
    </message>
    <message>
        <source>滅亡</source>
        <translation>灭亡</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは大きすぎるため開けません（1 MBまで）。</source>
        <translation>此回放文件过大，无法打开（上限 1 MB）。</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは別の版のゲームで記録されたため再生できません。</source>
        <translation>此回放由其他版本的游戏录制，无法播放。</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは戦いの流れと合わないため再生できません。</source>
        <translation>此回放与战役进程不符，无法播放。</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは壊れているため再生できません。</source>
        <translation>此回放已损坏，无法播放。</translation>
    </message>
</context>
<context>
    <name>TFrmSenseki</name>
    <message>
        <source>戦績</source>
        <translation>战绩</translation>
    </message>
    <message>
        <source>創業</source>
        <extracomment>Column heading: campaigns begun with each kingdom.</extracomment>
        <translation>创业</translation>
    </message>
    <message>
        <source>統一</source>
        <extracomment>Column heading: campaigns won by unification.</extracomment>
        <translation>统一</translation>
    </message>
    <message>
        <source>滅亡</source>
        <extracomment>Column heading: campaigns lost by the player&apos;s fall.</extracomment>
        <translation>灭亡</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>魏</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>吴</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>蜀</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>合计</translation>
    </message>
    <message>
        <source>最短統一</source>
        <extracomment>Row label: the fewest turns a unification has taken.</extracomment>
        <translation>最短统一</translation>
    </message>
    <message>
        <source>合戦</source>
        <extracomment>Row label: battles won, lost and drawn.</extracomment>
        <translation>战斗</translation>
    </message>
    <message>
        <source>一騎討ち</source>
        <extracomment>Row label: duels won, lost and drawn.</extracomment>
        <translation>对决</translation>
    </message>
    <message>
        <source>消去(&amp;R)</source>
        <translation>清除(&amp;R)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>戦績を消去します。よろしいですか？</source>
        <translation>将清除全部战绩。确定吗？</translation>
    </message>
    <message>
        <source>%1勝 %2敗 %3分</source>
        <extracomment>Won, lost and drawn counts in a narrow table cell; keep it short.</extracomment>
        <translation>%1胜 %2负 %3平</translation>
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
        <translation>今日之战</translation>
    </message>
    <message>
        <source>最近の戦(&amp;L)</source>
        <extracomment>Opens the list of the last campaigns, with their numbers.</extracomment>
        <translation>最近的战役(&amp;L)…</translation>
    </message>
    <message>
        <source>まだ</source>
        <extracomment>Today&apos;s campaign has not ended yet today.</extracomment>
        <translation>尚未结束</translation>
    </message>
    <message numerus="yes">
        <source>%nターンで統一</source>
        <extracomment>Today&apos;s campaign&apos;s best result: unified in this many turns.</extracomment>
        <translation>
            <numerusform>%n 回合统一</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%nターンで滅亡</source>
        <extracomment>Today&apos;s campaign&apos;s best result: fell after this many turns.</extracomment>
        <translation>
            <numerusform>%n 回合灭亡</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmKekka</name>
    <message>
        <source>合戦結果</source>
        <translation>战斗结果</translation>
    </message>
    <message>
        <source>対</source>
        <extracomment>Between the two kingdoms&apos; names: versus.</extracomment>
        <translation>对</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1軍</source>
        <extracomment>A kingdom&apos;s army, as the heading of its half of the report; %1 is the kingdom.</extracomment>
        <translation>%1军</translation>
    </message>
</context>
<context>
    <name>TfrmSelect</name>
    <message>
        <source>出陣させる武将を選択</source>
        <translation>选择出阵武将</translation>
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
        <translation>情报</translation>
    </message>
    <message>
        <source>呉と魏は戦闘状態に入りました....</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吴与魏已进入交战状态……</translation>
    </message>
    <message>
        <source>呉軍が勝利しました。</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>吴军获胜。</translation>
    </message>
    <message>
        <source>の陣が慌ただしい動きを見せています。</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>其阵中人马调动频繁。</translation>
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
        <translation>%1军正在进犯我国领土！</translation>
    </message>
</context>
<context>
    <name>UserFolders</name>
    <message>
        <source>ホームフォルダ（HOME）が設定されていません。</source>
        <translation>未设置主文件夹（HOME）。</translation>
    </message>
    <message>
        <source>フォルダの名前をこのゲームでは扱えません: %1</source>
        <extracomment>%1 is a folder&apos;s name, with marks in place of what cannot be shown.</extracomment>
        <translation>本游戏无法使用此文件夹名称：%1</translation>
    </message>
</context>
</TS>
