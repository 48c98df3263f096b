#pragma once
// A system library that only some commands need (the web client, event sounds) is opened on
// first use: linked at start-up, it and everything it depends on would be loaded and relocated
// on every start, before the window can show.
//
//   #define FOO_CALLS(X) X(foo_open) X(foo_close)
//   struct FooCalls { VR_LIBRARY_CALLS(FOO_CALLS) };
//   const FooCalls* Foo() { return BindLibraryCalls<FooCalls>("libfoo.so.1"); }
//   if (const FooCalls* foo = Foo()) foo->foo_open(...);
#include <cstddef>
#include <iterator>

namespace vr {

// Opens `soname` (kept open to the end of the run) and looks up each of the `count` names;
// `found[i]` gets the address of `names[i]`. False, with nothing kept, when the library or a
// name is missing.
bool OpenLibraryCalls(const char* soname, const char* const* names, std::size_t count, void** found);

#define VR_LIBRARY_SLOT(name) decltype(&::name) name = nullptr;
#define VR_LIBRARY_NAME(name) #name,
#define VR_LIBRARY_FILL(name) name = reinterpret_cast<decltype(name)>(*found++);
// The members of a table of calls: one typed slot per call, their names, and their filling.
#define VR_LIBRARY_CALLS(LIST)                                                                    \
    LIST(VR_LIBRARY_SLOT)                                                                         \
    static constexpr const char* kNames[] = {LIST(VR_LIBRARY_NAME)};                              \
    void Fill(void* const* found) { LIST(VR_LIBRARY_FILL) }

// The table of calls, bound once per run (thread-safe); nullptr when the library cannot be used.
template <class Calls>
const Calls* BindLibraryCalls(const char* soname)
{
    static const Calls* const bound = [soname]() -> const Calls* {
        static Calls calls;
        constexpr std::size_t kCount = std::size(Calls::kNames);
        void* found[kCount] = {};
        if (!OpenLibraryCalls(soname, Calls::kNames, kCount, found))
            return nullptr;
        calls.Fill(found);
        return &calls;
    }();
    return bound;
}

} // namespace vr
