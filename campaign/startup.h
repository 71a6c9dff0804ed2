#pragma once

class TForm1;
class TForm8;
class Timgfrm;
class TFrmBtl;
class Tfrmwait;

// A window of the game that is built when it is first used, so that start-up
// builds only what the title needs. It reads like a pointer to the window;
// between CreateGameWindows and DestroyGameWindows it is never null.
template <typename T>
class TWindowOnDemand {
public:
    using Builder = T* (*)();
    constexpr explicit TWindowOnDemand(Builder build) : Build(build) {}
    TWindowOnDemand(const TWindowOnDemand&) = delete;
    TWindowOnDemand& operator=(const TWindowOnDemand&) = delete;

    T* get() const
    {
        if (!Window && Available)
            Window = Build();
        return Window;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

    // Between these two the window exists or is built on first use.
    void Allow() { Available = true; }
    // Hands over the window if it was ever built; none is built afterwards.
    T* Withdraw()
    {
        Available = false;
        T* window = Window;
        Window = nullptr;
        return window;
    }

private:
    Builder Build;
    mutable T* Window = nullptr;
    bool Available = false;
};

// The five windows that live from start-up to the end of the program.
extern TForm1* Form1;
extern TWindowOnDemand<TForm8> Form8;
extern Timgfrm* imgfrm;
extern TWindowOnDemand<TFrmBtl> FrmBtl;
extern TWindowOnDemand<Tfrmwait> frmwait;

class TInfoLines;
// The information box as the battle window reports through it.
TInfoLines& InformationBox();

// Sets the application's title and fonts; call once after QApplication.
void InitializeApplication();

// Creates the main window and the picture and music store; the other three
// windows follow on first use, in any order, as none of them draws a random
// number or shows itself when built. DestroyGameWindows frees them in the
// reverse of the fixed order. Tests create and destroy them per test.
void CreateGameWindows();
void DestroyGameWindows();
