/*
 * Joins the battle window's labels with bars into one line. The visible luck labels are sorted as
 * "name=text", so the order in which findChildren returns them does not matter. FrmBtl must exist.
 */
#include "support/battleboard.h"

#include "battle/frmbtl.h"
#include "campaign/startup.h"

#include <QLabel>
#include <QStringList>

QString BattleBoard()
{
    QStringList luck;
    for (QLabel* label : FrmBtl->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("buun")) && label->isVisible())
            luck << label->objectName() + QLatin1Char('=') + label->text();
    luck.sort();
    return QStringList{FrmBtl->name1->text(), FrmBtl->name2->text(), FrmBtl->mei1->text(), FrmBtl->mei2->text(),
                       FrmBtl->hei1->text(), FrmBtl->hei2->text(), luck.join(QLatin1Char(' '))}
        .join(QLatin1Char('|'));
}
