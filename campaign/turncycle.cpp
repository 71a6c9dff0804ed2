#include "campaign/mainwindow.h"

void TForm1::Button1Click() {}
