#include "battle/frmbtl.h"

TFrmBtl::TFrmBtl(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("FrmBtl")); }
void TFrmBtl::StartBattle(int, int, Army&, Army&) {}
