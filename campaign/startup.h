#pragma once

class TForm1;
class TForm8;
class Timgfrm;
class TFrmBtl;
class Tfrmwait;

// The five windows that live from start-up to the end of the program.
extern TForm1* Form1;
extern TForm8* Form8;
extern Timgfrm* imgfrm;
extern TFrmBtl* FrmBtl;
extern Tfrmwait* frmwait;

// Sets the application's title and fonts; call once after QApplication.
void InitializeApplication();

// Creates the five windows in their fixed order; DestroyGameWindows frees
// them in the reverse order. Tests create and destroy them per test.
void CreateGameWindows();
void DestroyGameWindows();
