#pragma once

#include <QLibrary>

// Fills one entry of a table of functions looked up in a library loaded at
// run time; false when the library lacks it.
template <typename Function>
bool ResolveFunction(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}
