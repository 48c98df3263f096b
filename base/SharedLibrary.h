#pragma once
// A system library that only some commands need (the web client, event sounds) is opened on
// first use: linked at start-up, it and everything it depends on would be loaded and relocated
// on every start, before the window can show.
//
//   #define MY_CALLS(X) X(foo_open) X(foo_close)
//   struct FooCalls { MY_CALLS(VR_LIBRARY_SLOT) };
//   const FooCalls* Foo() { return BindLibraryCalls<FooCalls>("libfoo.so.1", {MY_CALLS(VR_LIBRARY_NAME)}); }
//   if (const FooCalls* foo = Foo()) foo->foo_open(...);
#include <cstddef>
#include <initializer_list>

namespace vr {

// Opens `soname` (kept open to the end of the run) and looks up each of `names`; `found[i]`
// gets the address of `names[i]`. False, with nothing kept, when the library or a name is missing.
bool OpenLibraryCalls(const char* soname, std::initializer_list<const char*> names, void** found);

#define VR_LIBRARY_SLOT(name) decltype(&::name) name = nullptr;
#define VR_LIBRARY_NAME(name) #name,

// The table of calls, bound once per run (thread-safe); nullptr when the library cannot be used.
// `Calls` holds only VR_LIBRARY_SLOT members, in the order of `names`.
template <class Calls>
const Calls* BindLibraryCalls(const char* soname, std::initializer_list<const char*> names)
{
    static const Calls* const bound = [&]() -> const Calls* {
        static_assert(sizeof(Calls) % sizeof(void*) == 0);
        static Calls calls;
        constexpr std::size_t kSlots = sizeof(Calls) / sizeof(void*);
        void* found[kSlots] = {};
        if (names.size() != kSlots || !OpenLibraryCalls(soname, names, found))
            return nullptr;
        // every member is a function pointer, laid out in order
        auto* slots = reinterpret_cast<void**>(&calls);
        for (std::size_t i = 0; i < kSlots; ++i)
            slots[i] = found[i];
        return &calls;
    }();
    return bound;
}

} // namespace vr
