#pragma once

#include <type_traits>

// A C library the program calls through functions of its own name, opened on
// the first call instead of by the dynamic loader at start: what the login
// card does not need (the database client with OpenSSL, the spreadsheet and
// barcode writers) is then not loaded and bound before the window paints.
// The program is linked without the library; a file of forwarders defines
// the library's functions it uses, each calling the one resolved here.
//
// The library and every named function are resolved at once, under the
// soname the build linked against. Should that fail (the library is part of
// the package's dependencies), the program stops with the loader's reason.
class LateLibrary {
public:
    // `soname` as the dynamic loader finds it ("libzint.so.2.11"); `what`
    // names the library in the failure message.
    LateLibrary(const char* soname, const char* what);

    // The function `name` of the library, as a pointer of type F.
    template <typename F> F get(const char* name) const
    {
        static_assert(std::is_pointer_v<F>);
        return reinterpret_cast<F>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    const char* soname_;
    const char* what_;
    void* handle_;
};

// The table of a library's functions, resolved at the first call and kept:
// `Table` has a member per function and `void resolve(const LateLibrary&)`
// filling them (GUDARIN_LATE_TABLE writes both).
template <typename Table> const Table& lateTable(const char* soname, const char* what)
{
    static const Table loaded = [&] {
        Table table;
        table.resolve(LateLibrary(soname, what));
        return table;
    }();
    return loaded;
}

// The members of a table of functions, from a list macro X(f) X(g) ...: a
// pointer of the type of the library's own function `f` for each, and their
// resolution.
#define GUDARIN_LATE_MEMBER(f) decltype(&::f) f = nullptr;
#define GUDARIN_LATE_RESOLVE(f) f = lib.get<decltype(&::f)>(#f);
#define GUDARIN_LATE_TABLE(LIST)                                                                                       \
    LIST(GUDARIN_LATE_MEMBER)                                                                                          \
    void resolve(const LateLibrary& lib)                                                                               \
    {                                                                                                                  \
        LIST(GUDARIN_LATE_RESOLVE)                                                                                     \
    }
