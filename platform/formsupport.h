#pragma once

#include <QPoint>
#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

// Window chrome shared by the game's forms.
enum class TitleButtons { None, Close };

// Fixed client size, a title bar with the given buttons, no resizing. The
// window manager is told the same, so it offers no other buttons.
void SetupFixedWindow(QWidget* window, TitleButtons buttons);

// Centres a window, frame included, on the screen it is on (or the primary
// screen). Before a window's first show its frame is not known yet; the
// frame of the game's other windows stands in, so the window appears at the
// same place the first time as every later time.
void CenterOnScreen(QWidget* window);
// Puts the window's frame's top-left corner at a fixed screen position.
void PlaceOnScreen(QWidget* window, QPoint frameTopLeft);

// The window a new dialog belongs to: the modal window now running, else
// the game's main window.
QWidget* DialogOwner(const QWidget* except = nullptr);

// Makes a window without a parent widget transient for the window it
// belongs to (DialogOwner), so that the window manager keeps the two
// together: raised, minimised and restored as one.
void AttachToOwner(QWidget* window);

// The button's mnemonic (Alt+letter) clicks it at once, as a mouse click
// would, rather than after a short press animation during which further
// keys would already be handled.
void ClickAtOnceOnMnemonic(QAbstractButton* button);

// F1 in any window of the game calls `openHelp` with the window it was
// pressed in. Lives as long as `owner`.
void InstallHelpKey(QObject* owner, std::function<void(QWidget* from)> openHelp);
