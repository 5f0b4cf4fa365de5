#pragma once

#include <QString>

// Opens one of the program's own modules (libgudarin_NAME.so) and returns
// the address its entry function `entry` gives, or null with `why` set.
// A module holds what the login card does not need and what would load
// large libraries at start (Qt Charts, Qt Network): it is opened on first use.
// The module is looked for beside the program (installed, or the build
// tree's own program), then one folder up (the build tree's tests and
// benchmarks live in folders of their own under it). It stays loaded.
void* openModule(const QString& fileName, const char* entry, QString* why);

// The module's interface `I`, opened on first use and kept for the process
// (one per interface type); null when the module cannot be opened, with the
// reason in `why`.
template <typename I> I* moduleOnce(const QString& fileName, const char* entry, QString* why = nullptr)
{
    static QString failure;
    static I* const opened = static_cast<I*>(openModule(fileName, entry, &failure));
    if (why)
        *why = failure;
    return opened;
}
