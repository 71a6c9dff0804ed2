#include "platform/openfile.h"

#include <QtWidgets/qtwidgetsglobal.h>

// The Qt built for Windows leaves its own file dialog out: Windows' common
// dialog asks instead.
#if !QT_CONFIG(filedialog)
#include <QDir>
#include <QWidget>

#include <windows.h>
#include <commdlg.h>

#include <string>

QString AskFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                      const QString& pattern)
{
    // The filter is pairs of strings, each ended by a NUL, the whole by another.
    std::wstring filters = filter.toStdWString();
    filters.push_back(L'\0');
    filters += pattern.toStdWString();
    filters.push_back(L'\0');
    filters.push_back(L'\0');
    const std::wstring start = QDir::toNativeSeparators(folder).toStdWString();
    const std::wstring caption = title.toStdWString();
    wchar_t file[MAX_PATH * 4] = {};

    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = DWORD(std::size(file));
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = caption.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(file));
}
#endif
