#pragma once
// The program's application object for the benchmarks that build their windows themselves: every
// event passes the program's event filter (drop-downs and spin controls take the wheel only while
// they have the focus) as in the program, but nothing starts by itself, no main window, no file.
#include "app/TamApp.h"

namespace bench {

class CBenchApp : public vr::CTamApp
{
public:
    bool OnInit() override { return true; }
};

} // namespace bench
