#include "presentation/mcimidiplayer_win.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

#include <QDir>
#include <algorithm>

namespace {

// The gain at which the game plays at the device's own volume.
constexpr double FullVolumeGain = 0.5;

const wchar_t WindowClassName[] = L"KorvantisMidiNotify";

LRESULT CALLBACK NotifyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY) {
        if (auto* player = reinterpret_cast<TMciMidiPlayer*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            player->DeviceNotified(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateNotifyWindow(TMciMidiPlayer* player)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = NotifyWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClassName;
    // A second player finds the class already there.
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, WindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (window)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(player));
    return window;
}

DWORD_PTR Status(MCIDEVICEID device, DWORD item)
{
    MCI_STATUS_PARMS status = {};
    status.dwItem = item;
    if (mciSendCommandW(device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&status)) != 0)
        return 0;
    return status.dwReturn;
}

// Sets the volume of every MIDI output that has one, the mapper included.
void SetMidiVolume(DWORD volume)
{
    const DWORD stereo = volume | (volume << 16);
    const UINT outputs = midiOutGetNumDevs();
    for (UINT id = UINT(MIDI_MAPPER);; id = id == UINT(MIDI_MAPPER) ? 0 : id + 1) {
        if (id != UINT(MIDI_MAPPER) && id >= outputs)
            break;
        MIDIOUTCAPSW caps = {};
        if (midiOutGetDevCapsW(id, &caps, sizeof(caps)) == MMSYSERR_NOERROR && (caps.dwSupport & MIDICAPS_VOLUME))
            midiOutSetVolume(reinterpret_cast<HMIDIOUT>(static_cast<UINT_PTR>(id)), stereo);
    }
}

} // namespace

TMciMidiPlayer::TMciMidiPlayer() : Window(CreateNotifyWindow(this)) {}

TMciMidiPlayer::~TMciMidiPlayer()
{
    SetCompletionHandler({});
    Close();
    if (Window)
        DestroyWindow(static_cast<HWND>(Window));
}

bool TMciMidiPlayer::Open(const QString& fileName)
{
    Close();
    if (!Window)
        return false;
    const std::wstring path = QDir::toNativeSeparators(fileName).toStdWString();
    MCI_OPEN_PARMSW open = {};
    open.lpstrDeviceType = reinterpret_cast<LPCWSTR>(MCI_DEVTYPE_SEQUENCER);
    open.lpstrElementName = path.c_str();
    const DWORD flags = MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT | MCI_WAIT;
    if (mciSendCommandW(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return false;
    Device = open.wDeviceID;
    if (VolumeChanged)
        ApplyVolume();
    return true;
}

bool TMciMidiPlayer::AtEnd() const
{
    const DWORD_PTR length = Status(Device, MCI_STATUS_LENGTH);
    return length > 0 && Status(Device, MCI_STATUS_POSITION) >= length;
}

bool TMciMidiPlayer::Play()
{
    if (!Device)
        return false;
    if (IsPlaying())
        return true;
    MCI_PLAY_PARMS play = {};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(Window);
    DWORD flags = MCI_NOTIFY;
    // A piece that has played to its end starts again from its beginning.
    if (AtEnd()) {
        play.dwFrom = 0;
        flags |= MCI_FROM;
    }
    if (mciSendCommandW(Device, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play)) != 0)
        return false;
    Playing = true;
    return true;
}

bool TMciMidiPlayer::IsPlaying() const
{
    return Device && Playing && Status(Device, MCI_STATUS_MODE) == MCI_MODE_PLAY;
}

void TMciMidiPlayer::Stop()
{
    if (!Device)
        return;
    const bool wasPlaying = IsPlaying();
    MCI_GENERIC_PARMS stop = {};
    mciSendCommandW(Device, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop));
    Playing = false;
    // The device's own notice of the aborted play comes later and is ignored.
    if (wasPlaying)
        NotifyCompletion(TPlayCompletion::Aborted);
}

void TMciMidiPlayer::Close()
{
    if (!Device)
        return;
    Stop();
    MCI_GENERIC_PARMS close = {};
    mciSendCommandW(Device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
    Device = 0;
    Playing = false;
}

void TMciMidiPlayer::DeviceNotified(unsigned flags, unsigned device)
{
    // Only a play of the open device that reached its end counts; a notice
    // still queued from an earlier play finds the device busy again.
    if (device != Device || !Playing || flags != MCI_NOTIFY_SUCCESSFUL)
        return;
    if (Status(Device, MCI_STATUS_MODE) == MCI_MODE_PLAY)
        return;
    Playing = false;
    NotifyCompletion(TPlayCompletion::Finished);
}

void TMciMidiPlayer::SetGain(double gain)
{
    Gain = gain;
    // The game's usual loudness leaves the device as the player set it.
    if (!VolumeChanged && Gain >= FullVolumeGain)
        return;
    VolumeChanged = true;
    ApplyVolume();
}

void TMciMidiPlayer::ApplyVolume()
{
    const double level = std::clamp(Gain / FullVolumeGain, 0.0, 1.0);
    SetMidiVolume(static_cast<DWORD>(level * 0xFFFF + 0.5));
}
