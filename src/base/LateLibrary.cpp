#include "base/LateLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

LateLibrary::LateLibrary(const char* soname, const char* what) : soname_(soname), what_(what)
{
    // Local: the library's symbols must not stand in for the forwarders of
    // another library, nor the other way round.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        qFatal("GUDARIN: %s (%s) could not be loaded: %s", what_, soname_, dlerror());
}

void* LateLibrary::symbol(const char* name) const
{
    dlerror();
    void* f = dlsym(handle_, name);
    if (!f)
        qFatal("GUDARIN: %s (%s) has no function %s: %s", what_, soname_, name, dlerror());
    return f;
}
