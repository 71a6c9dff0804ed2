<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>AdviceStrip</name>
    <message>
        <source>布陣 勝 %1% 分 %2% 敗 %3%</source>
        <translation>Deploy: win %1% draw %2% loss %3%</translation>
    </message>
    <message>
        <source>出陣 勝 %1% 分 %2% 敗 %3%</source>
        <translation>Sortie: win %1% draw %2% loss %3%</translation>
    </message>
    <message>
        <source>★</source>
        <translation>★</translation>
    </message>
    <message>
        <source>布陣 不可</source>
        <translation>Deploy: not possible</translation>
    </message>
</context>
<context>
    <name>Autosave</name>
    <message>
        <source>保存されていた戦いの記録が壊れているため、続きから始めることができません。
記録は消さずに、次の名前で残してあります。
%1</source>
        <translation>The saved campaign is damaged and cannot be resumed.
It has not been deleted; it is kept under this name:
%1</translation>
    </message>
    <message>
        <source>戦いの記録を保存できません。このまま遊べますが、中断した戦いを続きから始めることはできません。
保存先: %1</source>
        <translation>The campaign cannot be saved. You can play on, but an interrupted campaign cannot be resumed.
Location: %1</translation>
    </message>
    <message>
        <source>別のKorvantisが起動しています。保存された戦いの続きは、そちらで遊んでください。
こちらで遊ぶ戦いは保存されません。</source>
        <translation>Another copy of Korvantis is already running. Please resume the saved campaign there.
Campaigns played here are not saved.</translation>
    </message>
    <message>
        <source>保存されていた戦いの記録は、この版より新しいKorvantisで保存されたものです。この版では続きから始めることができません。
記録は手を付けずに、そのまま残してあります。
%1</source>
        <translation>The saved campaign comes from a newer version of Korvantis. This version cannot resume it.
It has been left as it was:
%1</translation>
    </message>
    <message>
        <source>設定と戦績、中断した戦いの記録を保存する場所がありません。このまま遊べますが、変えた設定と戦績、中断した戦いは次回に引き継がれません。
%1</source>
        <translation>There is no place to save the settings, statistics and campaign. You can play on, but changed settings, statistics and an interrupted campaign will not be kept for the next time.
%1</translation>
    </message>
    <message>
        <source>設定と戦績を保存する場所がありません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。
%1</source>
        <translation>There is no place to save the settings and statistics. You can play on, but changed settings and this session&apos;s statistics will not be kept for the next time.
%1</translation>
    </message>
    <message>
        <source>戦いの記録を保存する場所がありません。このまま遊べますが、中断した戦いを続きから始めることはできません。
%1</source>
        <translation>There is no place to save the campaign. You can play on, but an interrupted campaign cannot be resumed.
%1</translation>
    </message>
</context>
<context>
    <name>BattleReport</name>
    <message>
        <source>勝敗  将器  名称</source>
        <extracomment>Column headings over the report&apos;s lines, in a fixed-width font: result, level, name. Keep the columns over the lines&apos; own.</extracomment>
        <translation>Result   Lv Name</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>The report&apos;s result column: pad every result to one width, that of the heading&apos;s first column.</extracomment>
        <translation>Won     </translation>
    </message>
    <message>
        <source>引分</source>
        <translation>Drawn   </translation>
    </message>
    <message>
        <source>捕縛</source>
        <translation>Captured</translation>
    </message>
    <message>
        <source>討死</source>
        <translation>Slain   </translation>
    </message>
    <message>
        <source>%1    %2   %3</source>
        <extracomment>One report line: result (already padded), level, name; the spaces keep the columns under the heading.</extracomment>
        <translation>%1 %2  %3</translation>
    </message>
    <message>
        <source>  君主</source>
        <extracomment>Appended to the ruler&apos;s report line.</extracomment>
        <translation>  Ruler</translation>
    </message>
</context>
<context>
    <name>BattleTexts</name>
    <message>
        <source>天命</source>
        <extracomment>A special card&apos;s name, printed on the card (narrow; may wrap onto two lines).</extracomment>
        <translation>Heaven</translation>
    </message>
    <message>
        <source>勅命</source>
        <translation>Edict</translation>
    </message>
    <message>
        <source>討伐</source>
        <translation>Reprisal</translation>
    </message>
    <message>
        <source>逆賊</source>
        <translation>Traitor</translation>
    </message>
    <message>
        <source>伏兵</source>
        <translation>Ambush</translation>
    </message>
    <message>
        <source>火計</source>
        <translation>Fire Attack</translation>
    </message>
    <message>
        <source>一騎討</source>
        <translation>Single Combat</translation>
    </message>
    <message>
        <source>天子奉戴</source>
        <translation>Emperor</translation>
    </message>
    <message>
        <source>武運＋２</source>
        <extracomment>What the card just drawn does, shown in the bar across the battle window.</extracomment>
        <translation>+2 luck numbers</translation>
    </message>
    <message>
        <source>武運＋１</source>
        <translation>+1 luck number</translation>
    </message>
    <message>
        <source>武運－１</source>
        <translation>-1 luck number</translation>
    </message>
    <message>
        <source>武運－２</source>
        <translation>-2 luck numbers</translation>
    </message>
    <message>
        <source>兵力＋１</source>
        <translation>Troops +1</translation>
    </message>
    <message>
        <source>兵力＋２</source>
        <translation>Troops +2</translation>
    </message>
    <message>
        <source>武運の最大値で勝負</source>
        <translation>Best luck number decides</translation>
    </message>
    <message>
        <source>大義は我に有り!!</source>
        <translation>Justice is ours!</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>A duel&apos;s outcome for one general, shown large over his portrait.</extracomment>
        <translation>Victory</translation>
    </message>
    <message>
        <source>引き分け</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>敗北</source>
        <extracomment>Over a captured general&apos;s portrait: translate as the reports&apos; 捕縛 (captured).</extracomment>
        <translation>Captured</translation>
    </message>
    <message>
        <source>討死</source>
        <translation>Slain</translation>
    </message>
    <message>
        <source>%1軍勝利!!</source>
        <extracomment>The battle&apos;s outcome in a wide caption; %1 is the player&apos;s kingdom.</extracomment>
        <translation>%1 wins!</translation>
    </message>
    <message>
        <source>両軍撤退</source>
        <translation>Both withdraw</translation>
    </message>
    <message>
        <source>%1軍敗走....</source>
        <extracomment>%1 (the player&apos;s kingdom) is the side that was routed, not the victor.</extracomment>
        <translation>%1 is routed...</translation>
    </message>
    <message>
        <source>%1軍が勝利しました。</source>
        <translation>The %1 army has won.</translation>
    </message>
    <message>
        <source>両軍は撤退した模様です。</source>
        <translation>Both armies have withdrawn.</translation>
    </message>
    <message>
        <source>%1と%2は戦闘状態に入りました....</source>
        <translation>%1 and %2 have gone to war...</translation>
    </message>
    <message>
        <source>殿、斥侯より敵将の情報が入りました。</source>
        <translation>My lord, our scouts report:</translation>
    </message>
    <message>
        <source>武将名：  %1     将器：  %2</source>
        <extracomment>Second line of the scouts&apos; report: the next enemy general and his level. The spaces only separate.</extracomment>
        <translation>General: %1   Level: %2</translation>
    </message>
    <message>
        <source>の陣が慌ただしい動きを見せています。</source>
        <extracomment>Third line of the scouts&apos; report, a sentence of its own; in Japanese it begins without a subject.</extracomment>
        <translation>The enemy camp is astir.</translation>
    </message>
    <message>
        <source>  %1     %2</source>
        <extracomment>One list line: level, then name, in a fixed-width font; the spaces keep the columns.</extracomment>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>     君主</source>
        <extracomment>Appended to the ruler&apos;s list line.</extracomment>
        <translation>  Ruler</translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>ｶﾞｲﾄﾞ(&amp;G)</source>
        <translation>&amp;Guide</translation>
    </message>
    <message numerus="yes">
        <source>第%nターン</source>
        <extracomment>The turn counter on the panel: an ordinal, the same word for every number.</extracomment>
        <translation>
            <numerusform>Turn %n</numerusform>
            <numerusform>Turn %n</numerusform>
        </translation>
    </message>
    <message>
        <source>自国：%1</source>
        <translation>Your kingdom: %1</translation>
    </message>
</context>
<context>
    <name>GuideEnding</name>
    <message>
        <source>天下統一</source>
        <translation>The Realm United</translation>
    </message>
    <message numerus="yes">
        <source>%1は%nターンで天下を統一した。</source>
        <translation>
            <numerusform>%1 united the realm in %n turn.</numerusform>
            <numerusform>%1 united the realm in %n turns.</numerusform>
        </translation>
    </message>
    <message>
        <source>滅亡</source>
        <translation>Fallen</translation>
    </message>
    <message numerus="yes">
        <source>%1は%nターン目に滅亡した。</source>
        <translation>
            <numerusform>%1 fell on turn %n.</numerusform>
            <numerusform>%1 fell on turn %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>合戦 %1勝 %2敗 %3分</source>
        <translation>Battles: %1 won, %2 lost, %3 drawn</translation>
    </message>
    <message>
        <source>一騎討ち %1勝 %2敗 %3分</source>
        <translation>Duels: %1 won, %2 lost, %3 drawn</translation>
    </message>
    <message>
        <source>新たな戦いは ﾌｧｲﾙ → 創業 から</source>
        <translation>Start a new campaign: File → New Campaign…</translation>
    </message>
    <message>
        <source>（%1）</source>
        <extracomment>After the story: the campaign&apos;s number, e.g. &quot;(No. 123)&quot;.</extracomment>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>GuideReport</name>
    <message>
        <source>合戦報告</source>
        <translation>Battle Result</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1軍</source>
        <translation>%1</translation>
    </message>
    <message numerus="yes">
        <source>%1  %n点</source>
        <translation>
            <numerusform>%1  %n point</numerusform>
            <numerusform>%1  %n points</numerusform>
        </translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>領土 %nｶ国獲得</source>
        <translation>
            <numerusform>Won %n province</numerusform>
            <numerusform>Won %n provinces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>領土 %nｶ国喪失</source>
        <translation>
            <numerusform>Lost %n province</numerusform>
            <numerusform>Lost %n provinces</numerusform>
        </translation>
    </message>
    <message>
        <source>領土 増減なし</source>
        <translation>Provinces unchanged</translation>
    </message>
    <message>
        <source>（計%1ｶ国）</source>
        <translation> (now %1)</translation>
    </message>
    <message>
        <source> 滅亡</source>
        <translation> – fallen</translation>
    </message>
    <message>
        <source>討死 なし</source>
        <translation>Slain: none</translation>
    </message>
    <message>
        <source>討死 %1</source>
        <translation>Slain: %1</translation>
    </message>
    <message>
        <source>捕縛 なし</source>
        <translation>Captured by the enemy: none</translation>
    </message>
    <message>
        <source>捕縛 %1</source>
        <translation>Captured by the enemy: %1</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Korvantis ヘルプ</source>
        <translation>Korvantis Help</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ヘルプファイル &quot;%1&quot; を開けません。</source>
        <translation>Cannot open the help file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>  %1     %2</source>
        <extracomment>One list line: level, then name, in a fixed-width font; the spaces keep the columns under the header.</extracomment>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>     君主</source>
        <extracomment>Appended to the ruler&apos;s list line.</extracomment>
        <translation>  Ruler</translation>
    </message>
    <message>
        <source>魏は天下を統一した。曹操孟徳、中原に覇を唱え、中華一千年の基礎を築く．．．</source>
        <extracomment>The unification notice. The Japanese gives the ruler&apos;s name and courtesy name together; English uses the name alone.</extracomment>
        <translation>Wei has unified the realm. Cao Cao holds sway over the Central Plains and lays the foundations of a thousand years of China...</translation>
    </message>
    <message>
        <source>呉は天下を統一した。孫権仲謀、中原に覇を唱え、中華一千年の基礎を築く．．．</source>
        <translation>Wu has unified the realm. Sun Quan holds sway over the Central Plains and lays the foundations of a thousand years of China...</translation>
    </message>
    <message>
        <source>蜀は天下を統一した。劉備玄徳、中原に覇を唱え、漢朝再興の悲願を果たした．．．</source>
        <translation>Shu has unified the realm. Liu Bei holds sway over the Central Plains and fulfils his long-cherished dream of restoring the Han...</translation>
    </message>
    <message>
        <source>%1国 武将一覧</source>
        <extracomment>Window title; %1 is a kingdom.</extracomment>
        <translation>Generals of %1</translation>
    </message>
    <message>
        <source>将器    名称</source>
        <extracomment>Column headings, level and name, over lines in a fixed-width font.</extracomment>
        <translation>Lv Name</translation>
    </message>
    <message>
        <source>%1は滅亡した。%2、中原の露と消える．．．</source>
        <extracomment>%1 is the fallen kingdom, %2 its ruler&apos;s name.</extracomment>
        <translation>%1 has fallen. %2 vanishes like dew on the Central Plains...</translation>
    </message>
    <message>
        <source>%1国で、次の在野武将が新たに登用されました。</source>
        <extracomment>%1 is a kingdom; the general&apos;s name and level follow on lines of their own.</extracomment>
        <translation>%1 has recruited a new general:</translation>
    </message>
</context>
<context>
    <name>NumberEntry</name>
    <message>
        <source>番号が入力されていません。1から999999999までの数字を入力してください。</source>
        <translation>No number was entered. Please enter a number from 1 to 999999999.</translation>
    </message>
    <message>
        <source>番号には数字だけを入力してください（1から999999999まで）。</source>
        <translation>Please enter digits only (a number from 1 to 999999999).</translation>
    </message>
    <message>
        <source>番号は1から999999999までです。</source>
        <translation>Campaign numbers run from 1 to 999999999.</translation>
    </message>
    <message>
        <source>番号で創業</source>
        <translation>Campaign by Number</translation>
    </message>
    <message>
        <source>戦いの番号（1～999999999）を入力してください：</source>
        <translation>Campaign number (1 to 999999999):</translation>
    </message>
    <message>
        <source>創業</source>
        <translation>Begin</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>番号 %1</source>
        <extracomment>A campaign&apos;s number, as the window&apos;s title and the lists show it.</extracomment>
        <translation>No. %1</translation>
    </message>
</context>
<context>
    <name>Roster</name>
    <message>
        <source>曹操</source>
        <translation>Cao Cao</translation>
    </message>
    <message>
        <source>夏侯惇</source>
        <translation>Xiahou Dun</translation>
    </message>
    <message>
        <source>夏侯淵</source>
        <translation>Xiahou Yuan</translation>
    </message>
    <message>
        <source>曹仁</source>
        <translation>Cao Ren</translation>
    </message>
    <message>
        <source>曹洪</source>
        <translation>Cao Hong</translation>
    </message>
    <message>
        <source>曹丕</source>
        <translation>Cao Pi</translation>
    </message>
    <message>
        <source>曹真</source>
        <translation>Cao Zhen</translation>
    </message>
    <message>
        <source>司馬懿</source>
        <translation>Sima Yi</translation>
    </message>
    <message>
        <source>荀イク</source>
        <translation>Xun Yu</translation>
    </message>
    <message>
        <source>郭嘉</source>
        <translation>Guo Jia</translation>
    </message>
    <message>
        <source>賈ク</source>
        <translation>Jia Xu</translation>
    </message>
    <message>
        <source>程イク</source>
        <translation>Cheng Yu</translation>
    </message>
    <message>
        <source>張遼</source>
        <translation>Zhang Liao</translation>
    </message>
    <message>
        <source>徐晃</source>
        <translation>Xu Huang</translation>
    </message>
    <message>
        <source>張ゴウ</source>
        <translation>Zhang He</translation>
    </message>
    <message>
        <source>許チョ</source>
        <translation>Xu Chu</translation>
    </message>
    <message>
        <source>典韋</source>
        <translation>Dian Wei</translation>
    </message>
    <message>
        <source>カク昭</source>
        <translation>Hao Zhao</translation>
    </message>
    <message>
        <source>華キン</source>
        <translation>Hua Xin</translation>
    </message>
    <message>
        <source>劉曄</source>
        <translation>Liu Ye</translation>
    </message>
    <message>
        <source>楊修</source>
        <translation>Yang Xiu</translation>
    </message>
    <message>
        <source>朱霊</source>
        <translation>Zhu Ling</translation>
    </message>
    <message>
        <source>蒋幹</source>
        <translation>Jiang Gan</translation>
    </message>
    <message>
        <source>韓玄</source>
        <translation>Han Xuan</translation>
    </message>
    <message>
        <source>夏侯楙</source>
        <translation>Xiahou Mao</translation>
    </message>
    <message>
        <source>張虎</source>
        <translation>Zhang Hu</translation>
    </message>
    <message>
        <source>司馬昭</source>
        <translation>Sima Zhao</translation>
    </message>
    <message>
        <source>于禁</source>
        <translation>Yu Jin</translation>
    </message>
    <message>
        <source>鍾会</source>
        <translation>Zhong Hui</translation>
    </message>
    <message>
        <source>ホウ徳</source>
        <translation>Pang De</translation>
    </message>
    <message>
        <source>孫権</source>
        <translation>Sun Quan</translation>
    </message>
    <message>
        <source>周瑜</source>
        <translation>Zhou Yu</translation>
    </message>
    <message>
        <source>黄蓋</source>
        <translation>Huang Gai</translation>
    </message>
    <message>
        <source>韓当</source>
        <translation>Han Dang</translation>
    </message>
    <message>
        <source>程普</source>
        <translation>Cheng Pu</translation>
    </message>
    <message>
        <source>魯粛</source>
        <translation>Lu Su</translation>
    </message>
    <message>
        <source>呂蒙</source>
        <translation>Lü Meng</translation>
    </message>
    <message>
        <source>陸遜</source>
        <translation>Lu Xun</translation>
    </message>
    <message>
        <source>甘寧</source>
        <translation>Gan Ning</translation>
    </message>
    <message>
        <source>太史慈</source>
        <translation>Taishi Ci</translation>
    </message>
    <message>
        <source>諸葛瑾</source>
        <translation>Zhuge Jin</translation>
    </message>
    <message>
        <source>張昭</source>
        <translation>Zhang Zhao</translation>
    </message>
    <message>
        <source>カン沢</source>
        <translation>Kan Ze</translation>
    </message>
    <message>
        <source>徐盛</source>
        <translation>Xu Sheng</translation>
    </message>
    <message>
        <source>朱桓</source>
        <translation>Zhu Huan</translation>
    </message>
    <message>
        <source>呉懿</source>
        <translation>Wu Yi</translation>
    </message>
    <message>
        <source>呉蘭</source>
        <translation>Wu Lan</translation>
    </message>
    <message>
        <source>劉備</source>
        <translation>Liu Bei</translation>
    </message>
    <message>
        <source>関羽</source>
        <translation>Guan Yu</translation>
    </message>
    <message>
        <source>張飛</source>
        <translation>Zhang Fei</translation>
    </message>
    <message>
        <source>徐庶</source>
        <translation>Xu Shu</translation>
    </message>
    <message>
        <source>趙雲</source>
        <translation>Zhao Yun</translation>
    </message>
    <message>
        <source>諸葛亮</source>
        <translation>Zhuge Liang</translation>
    </message>
    <message>
        <source>馬超</source>
        <translation>Ma Chao</translation>
    </message>
    <message>
        <source>黄忠</source>
        <translation>Huang Zhong</translation>
    </message>
    <message>
        <source>姜維</source>
        <translation>Jiang Wei</translation>
    </message>
    <message>
        <source>魏延</source>
        <translation>Wei Yan</translation>
    </message>
    <message>
        <source>ホウ統</source>
        <translation>Pang Tong</translation>
    </message>
    <message>
        <source>馬岱</source>
        <translation>Ma Dai</translation>
    </message>
    <message>
        <source>孟達</source>
        <translation>Meng Da</translation>
    </message>
    <message>
        <source>馬謖</source>
        <translation>Ma Su</translation>
    </message>
    <message>
        <source>馬良</source>
        <translation>Ma Liang</translation>
    </message>
    <message>
        <source>簡雍</source>
        <translation>Jian Yong</translation>
    </message>
    <message>
        <source>孫乾</source>
        <translation>Sun Qian</translation>
    </message>
    <message>
        <source>廖化</source>
        <translation>Liao Hua</translation>
    </message>
    <message>
        <source>李厳</source>
        <translation>Li Yan</translation>
    </message>
    <message>
        <source>王平</source>
        <translation>Wang Ping</translation>
    </message>
    <message>
        <source>糜芳</source>
        <translation>Mi Fang</translation>
    </message>
    <message>
        <source>范疆</source>
        <translation>Fan Jiang</translation>
    </message>
    <message>
        <source>張達</source>
        <translation>Zhang Da</translation>
    </message>
    <message>
        <source>関興</source>
        <translation>Guan Xing</translation>
    </message>
    <message>
        <source>関索</source>
        <translation>Guan Suo</translation>
    </message>
    <message>
        <source>関平</source>
        <translation>Guan Ping</translation>
    </message>
    <message>
        <source>張苞</source>
        <translation>Zhang Bao</translation>
    </message>
    <message>
        <source>糜竺</source>
        <translation>Mi Zhu</translation>
    </message>
    <message>
        <source>法正</source>
        <translation>Fa Zheng</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>Wei</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>Wu</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>Shu</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>設定と戦績を保存できません。このまま遊べますが、変えた設定と今回の戦績は次回に引き継がれません。
保存先: %1</source>
        <translation>The settings and statistics cannot be saved. You can play on, but changed settings and this session&apos;s statistics will not be kept for the next time.
Location: %1</translation>
    </message>
    <message>
        <source>設定と戦績のファイルに読めないところがありました。読めた設定と戦績はそのまま使います。
ファイルは消さずに、次の名前で残してあります。
%1</source>
        <translation>Part of the settings and statistics file could not be read. Everything that could be read is still used.
The file has not been deleted; it is kept under this name:
%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Korvantis</source>
        <translation>Korvantis</translation>
    </message>
    <message>
        <source>Version 0.9</source>
        <translation>Version 0.9</translation>
    </message>
    <message>
        <source>三国の覇を競う戦略カードゲーム</source>
        <translation>A strategy card game of the Three Kingdoms</translation>
    </message>
    <message>
        <source>Qt 6 と FluidSynth で動作します。</source>
        <translation>Runs on Qt 6 and FluidSynth.</translation>
    </message>
    <message>
        <source>Qt 6 と Windows の MIDI シーケンサで動作します。</source>
        <translation>Runs on Qt 6 and the Windows MIDI sequencer.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>The Realm</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>Wei</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>Wu</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>Shu</translation>
    </message>
    <message>
        <source>曹操</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>Cao Cao</translation>
    </message>
    <message>
        <source>孫権</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>Sun Quan</translation>
    </message>
    <message>
        <source>劉備</source>
        <extracomment>The ruler&apos;s full name; the label is narrow.</extracomment>
        <translation>Liu Bei</translation>
    </message>
    <message>
        <source>0ｶ国</source>
        <extracomment>Provinces, abbreviated: a narrow counter column.</extracomment>
        <translation>0 prov.</translation>
    </message>
    <message>
        <source>0将</source>
        <extracomment>Generals, abbreviated: a narrow counter column.</extracomment>
        <translation>0 gen.</translation>
    </message>
    <message>
        <source>出師(&amp;Z)</source>
        <translation>Attack (&amp;Z)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;A)</source>
        <translation>Generals (&amp;A)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;S)</source>
        <translation>Generals (&amp;S)</translation>
    </message>
    <message>
        <source>武将一覧(&amp;D)</source>
        <translation>Generals (&amp;D)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>創業(&amp;S)</source>
        <translation>&amp;New Campaign…</translation>
    </message>
    <message>
        <source>終了(&amp;C)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>BGM(&amp;M)</source>
        <translation>&amp;Music</translation>
    </message>
    <message>
        <source>目次(&amp;I)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>言語 / Language</source>
        <extracomment>Both languages, so that a reader of either finds it; put the English first.</extracomment>
        <translation>Language / 言語</translation>
    </message>
    <message>
        <source>最初からやり直します。よろしいですか？</source>
        <translation>Abandon this campaign and start a new one?</translation>
    </message>
    <message>
        <source>%1ｶ国</source>
        <extracomment>Provinces in the panel&apos;s narrow counter column: abbreviated.</extracomment>
        <translation>%1 prov.</translation>
    </message>
    <message>
        <source>%1将</source>
        <extracomment>Generals in the panel&apos;s narrow counter column: abbreviated.</extracomment>
        <translation>%1 gen.</translation>
    </message>
    <message>
        <source>音量(&amp;V)</source>
        <translation>&amp;Volume</translation>
    </message>
    <message>
        <source>速度(&amp;P)</source>
        <translation>&amp;Pace</translation>
    </message>
    <message>
        <source>続きから(&amp;R)</source>
        <translation>&amp;Resume</translation>
    </message>
    <message>
        <source>戦績(&amp;T)</source>
        <translation>&amp;Statistics</translation>
    </message>
    <message>
        <source>最小</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>Quietest</translation>
    </message>
    <message>
        <source>小</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>Quiet</translation>
    </message>
    <message>
        <source>中</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>Medium</translation>
    </message>
    <message>
        <source>大</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>Loud</translation>
    </message>
    <message>
        <source>最大</source>
        <extracomment>A step of the music volume, from quietest to loudest.</extracomment>
        <translation>Loudest</translation>
    </message>
    <message>
        <source>標準</source>
        <extracomment>A battle pace: how long the pauses and effects of a battle last.</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>速い</source>
        <extracomment>A battle pace: how long the pauses and effects of a battle last.</extracomment>
        <translation>Fast</translation>
    </message>
    <message>
        <source>最速</source>
        <extracomment>A battle pace: how long the pauses and effects of a battle last.</extracomment>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>中断した戦いの記録が残っています。新しく始めると、その記録は上書きされます。よろしいですか？</source>
        <translation>An interrupted campaign is saved. Beginning a new one will overwrite it. Start a new campaign anyway?</translation>
    </message>
    <message>
        <source>番号で創業(&amp;N)</source>
        <translation>Campaign by Num&amp;ber…</translation>
    </message>
    <message>
        <source>本日の戦(&amp;D)</source>
        <translation>&amp;Today&apos;s Campaign</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ(&amp;P)</source>
        <translation>Re&amp;plays…</translation>
    </message>
    <message>
        <source>戦いを中断してﾘﾌﾟﾚｲを見ます。戦いは「続きから」で再開できます。よろしいですか？</source>
        <translation>The campaign stops for the replay; &quot;Resume&quot; takes it up again afterwards. Go ahead?</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ</source>
        <translation>Replay</translation>
    </message>
</context>
<context>
    <name>TForm10</name>
    <message>
        <source>出兵先選択</source>
        <translation>Choose a Target</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>Wei</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>Wu</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>Shu</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm11</name>
    <message>
        <source>出兵武将選択</source>
        <translation>Choose Generals</translation>
    </message>
    <message>
        <source>全在籍武将</source>
        <translation>All generals</translation>
    </message>
    <message>
        <source>将器     武将名</source>
        <extracomment>Column headings, level and name, over lines in a fixed-width font.</extracomment>
        <translation>Lv General</translation>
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
        <translation>Enemy:</translation>
    </message>
    <message>
        <source>対戦国の出兵武将数：</source>
        <translation>Enemy generals sent:</translation>
    </message>
    <message>
        <source>決定(&amp;Z)</source>
        <translation>OK (&amp;Z)</translation>
    </message>
    <message>
        <source>再考(&amp;X)</source>
        <translation>Back (&amp;X)</translation>
    </message>
    <message>
        <source> %1      %2</source>
        <extracomment>One list line: level, then name, in a fixed-width font; the spaces keep the columns under the header.</extracomment>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>  君主</source>
        <extracomment>Appended to the line of the ruler.</extracomment>
        <translation>  Ruler</translation>
    </message>
    <message>
        <source>対戦国の全武将数：</source>
        <translation>Enemy generals in all:</translation>
    </message>
    <message numerus="yes">
        <source>迎撃武将を%n名選択</source>
        <extracomment>Heading of the right-hand list when defending: exactly this many.</extracomment>
        <translation>
            <numerusform>Choose %n defender</numerusform>
            <numerusform>Choose %n defenders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>出兵武将を%n名まで選択</source>
        <extracomment>Heading of the right-hand list when attacking: at most this many.</extracomment>
        <translation>
            <numerusform>Choose %n general</numerusform>
            <numerusform>Choose up to %n generals</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>武将数が多すぎます。出兵する武将を %n 名以内で選択してください。</source>
        <comment>defence</comment>
        <translation>
            <numerusform>Too many defenders. You must choose exactly %n defender.</numerusform>
            <numerusform>Too many defenders. You must choose exactly %n defenders.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>武将数が多すぎます。出兵する武将を %n 名以内で選択してください。</source>
        <translation>
            <numerusform>Too many generals. You may send only %n.</numerusform>
            <numerusform>Too many generals. You may send at most %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。</source>
        <translation>
            <numerusform>Too few defenders. You must choose exactly %n defender.</numerusform>
            <numerusform>Too few defenders. You must choose exactly %n defenders.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>武将一覧</source>
        <translation>Generals</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>国選択</source>
        <translation>Your Kingdom</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>Wei</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>Wu</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>Shu</translation>
    </message>
    <message>
        <source>創業</source>
        <extracomment>Button that starts the campaign with the chosen kingdom.</extracomment>
        <translation>Begin</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>滅亡</source>
        <translation>Fallen</translation>
    </message>
    <message>
        <source>天命也</source>
        <extracomment>The fall notice&apos;s only button: it is Heaven&apos;s will.</extracomment>
        <translation>Heaven&apos;s will</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>天下統一</source>
        <translation>Unification</translation>
    </message>
    <message>
        <source>完</source>
        <extracomment>The unification notice&apos;s only button: the end.</extracomment>
        <translation>The End</translation>
    </message>
</context>
<context>
    <name>TForm8</name>
    <message>
        <source>人材登用</source>
        <translation>Recruitment</translation>
    </message>
    <message>
        <source>武将名：</source>
        <translation>General:</translation>
    </message>
    <message>
        <source>将器：</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TFrmBtl</name>
    <message>
        <source>開戦</source>
        <translation>Battle</translation>
    </message>
    <message>
        <source>命数</source>
        <extracomment>Label over the fate number, the digit that decides the duel.</extracomment>
        <translation>Fate</translation>
    </message>
    <message>
        <source>9</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>9</translation>
    </message>
    <message>
        <source>兵力</source>
        <extracomment>Label over the troops left.</extracomment>
        <translation>Troops</translation>
    </message>
    <message>
        <source>3</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>3</translation>
    </message>
    <message>
        <source>魏</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Wei</translation>
    </message>
    <message>
        <source>夏侯惇</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Xiahou Dun</translation>
    </message>
    <message>
        <source>君主</source>
        <extracomment>Mark beside the general&apos;s name when he is his kingdom&apos;s ruler.</extracomment>
        <translation>Ruler</translation>
    </message>
    <message>
        <source>将器：</source>
        <extracomment>Label before the general&apos;s level.</extracomment>
        <translation>Level:</translation>
    </message>
    <message>
        <source>１</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>1</translation>
    </message>
    <message>
        <source>武運 &gt;&gt;</source>
        <extracomment>Label before the row of luck numbers.</extracomment>
        <translation>Luck &gt;&gt;</translation>
    </message>
    <message>
        <source>勝利</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Victory</translation>
    </message>
    <message>
        <source>武運の最大値で勝負</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Best luck number decides</translation>
    </message>
    <message>
        <source>呉</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Wu</translation>
    </message>
    <message>
        <source>敗北</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Defeat</translation>
    </message>
    <message>
        <source>趨勢</source>
        <extracomment>Label over the points of the battle so far.</extracomment>
        <translation>Pts</translation>
    </message>
    <message>
        <source>+2</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>+2</translation>
    </message>
    <message>
        <source>対</source>
        <extracomment>Between the two kingdoms&apos; names: versus.</extracomment>
        <translation>vs</translation>
    </message>
    <message>
        <source>-2</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>-2</translation>
    </message>
    <message>
        <source>布陣(&amp;Z)</source>
        <translation>Deploy (&amp;Z)</translation>
    </message>
    <message>
        <source>出陣(&amp;X)</source>
        <translation>Sortie (&amp;X)</translation>
    </message>
    <message>
        <source>合戦結果(&amp;A)</source>
        <translation>Report (&amp;A)</translation>
    </message>
    <message>
        <source>呉軍勝利!!</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Wu wins!</translation>
    </message>
</context>
<context>
    <name>TFrmReplays</name>
    <message>
        <source>ﾘﾌﾟﾚｲ</source>
        <translation>Replays</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <extracomment>Plays the chosen replay.</extracomment>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>同じ番号で創業(&amp;N)</source>
        <extracomment>Begins a new campaign with the chosen one&apos;s number and nation.</extracomment>
        <translation>Same &amp;Number</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを開く(&amp;O)</source>
        <extracomment>Opens a replay file from anywhere.</extracomment>
        <translation>&amp;Open File…</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>最近の戦</source>
        <translation>Recent Campaigns</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>国</source>
        <translation>Kingdom</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>ターン</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲを開く</source>
        <translation>Open a Replay</translation>
    </message>
    <message>
        <source>ﾘﾌﾟﾚｲ (*.%1)</source>
        <extracomment>A file type in the open dialog; keep the pattern in brackets as it is.</extracomment>
        <translation>Replays (*.%1)</translation>
    </message>
    <message>
        <source>%1 (本日)</source>
        <extracomment>Marks today&apos;s campaign in the list, after its number.</extracomment>
        <translation>%1 (today)</translation>
    </message>
    <message>
        <source>統一</source>
        <translation>Unified</translation>
    </message>
    <message>
        <source>滅亡</source>
        <translation>Fallen</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは大きすぎるため開けません（1 MBまで）。</source>
        <translation>This replay is too large to open (replays are at most 1 MB).</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは別の版のゲームで記録されたため再生できません。</source>
        <translation>This replay was recorded by another version of the game and cannot be played.</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは戦いの流れと合わないため再生できません。</source>
        <translation>This replay does not fit the course of its campaign and cannot be played.</translation>
    </message>
    <message>
        <source>このﾘﾌﾟﾚｲは壊れているため再生できません。</source>
        <translation>This replay is damaged and cannot be played.</translation>
    </message>
</context>
<context>
    <name>TFrmSenseki</name>
    <message>
        <source>戦績</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>創業</source>
        <extracomment>Column heading: campaigns begun with each kingdom.</extracomment>
        <translation>Begun</translation>
    </message>
    <message>
        <source>統一</source>
        <extracomment>Column heading: campaigns won by unification.</extracomment>
        <translation>Unified</translation>
    </message>
    <message>
        <source>滅亡</source>
        <extracomment>Column heading: campaigns lost by the player&apos;s fall.</extracomment>
        <translation>Fallen</translation>
    </message>
    <message>
        <source>魏</source>
        <translation>Wei</translation>
    </message>
    <message>
        <source>呉</source>
        <translation>Wu</translation>
    </message>
    <message>
        <source>蜀</source>
        <translation>Shu</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>最短統一</source>
        <extracomment>Row label: the fewest turns a unification has taken.</extracomment>
        <translation>Fewest turns</translation>
    </message>
    <message>
        <source>合戦</source>
        <extracomment>Row label: battles won, lost and drawn.</extracomment>
        <translation>Battles</translation>
    </message>
    <message>
        <source>一騎討ち</source>
        <extracomment>Row label: duels won, lost and drawn.</extracomment>
        <translation>Duels</translation>
    </message>
    <message>
        <source>消去(&amp;R)</source>
        <translation>Clea&amp;r</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>戦績を消去します。よろしいですか？</source>
        <translation>Clear all statistics?</translation>
    </message>
    <message>
        <source>%1勝 %2敗 %3分</source>
        <extracomment>Won, lost and drawn counts in a narrow table cell; keep it short.</extracomment>
        <translation>%1W %2L %3D</translation>
    </message>
    <message>
        <source>－</source>
        <extracomment>In place of the fewest turns while there has been no unification.</extracomment>
        <translation>–</translation>
    </message>
    <message numerus="yes">
        <source>%nターン</source>
        <extracomment>The fewest turns a unification has taken.</extracomment>
        <translation>
            <numerusform>%n turn</numerusform>
            <numerusform>%n turns</numerusform>
        </translation>
    </message>
    <message>
        <source>本日の戦</source>
        <extracomment>Row label: the result of today&apos;s campaign.</extracomment>
        <translation>Today</translation>
    </message>
    <message>
        <source>最近の戦(&amp;L)</source>
        <extracomment>Opens the list of the last campaigns, with their numbers.</extracomment>
        <translation>Recent (&amp;L)…</translation>
    </message>
    <message>
        <source>まだ</source>
        <extracomment>Today&apos;s campaign has not ended yet today.</extracomment>
        <translation>not yet</translation>
    </message>
    <message numerus="yes">
        <source>%nターンで統一</source>
        <extracomment>Today&apos;s campaign&apos;s best result: unified in this many turns.</extracomment>
        <translation>
            <numerusform>unified in %n turn</numerusform>
            <numerusform>unified in %n turns</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%nターンで滅亡</source>
        <extracomment>Today&apos;s campaign&apos;s best result: fell after this many turns.</extracomment>
        <translation>
            <numerusform>fell after %n turn</numerusform>
            <numerusform>fell after %n turns</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmKekka</name>
    <message>
        <source>合戦結果</source>
        <translation>Battle Report</translation>
    </message>
    <message>
        <source>対</source>
        <extracomment>Between the two kingdoms&apos; names: versus.</extracomment>
        <translation>vs</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1軍</source>
        <extracomment>A kingdom&apos;s army, as the heading of its half of the report; %1 is the kingdom.</extracomment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>TfrmSelect</name>
    <message>
        <source>出陣させる武将を選択</source>
        <translation>Who Fights?</translation>
    </message>
    <message>
        <source>下知</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>Tfrmwait</name>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>呉と魏は戦闘状態に入りました....</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>Wu and Wei have gone to war...</translation>
    </message>
    <message>
        <source>呉軍が勝利しました。</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>The Wu army has won.</translation>
    </message>
    <message>
        <source>の陣が慌ただしい動きを見せています。</source>
        <extracomment>Placeholder, replaced while playing.</extracomment>
        <translation>The enemy camp is astir.</translation>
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
        <translation>The %1 army is invading our land!</translation>
    </message>
</context>
<context>
    <name>UserFolders</name>
    <message>
        <source>ホームフォルダ（HOME）が設定されていません。</source>
        <translation>No home folder (HOME) is set.</translation>
    </message>
    <message>
        <source>フォルダの名前をこのゲームでは扱えません: %1</source>
        <extracomment>%1 is a folder&apos;s name, with marks in place of what cannot be shown.</extracomment>
        <translation>The game cannot handle this folder name: %1</translation>
    </message>
</context>
</TS>
