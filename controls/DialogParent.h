#pragma once
// The window a program's dialog opens over, asked for each time it opens, since the main window
// comes and goes: the window layer that installs the dialog gives it. Empty or null: no parent.
#include <functional>

class wxWindow;

namespace vr {

using DialogParent = std::function<wxWindow*()>;
inline wxWindow* ParentOf(const DialogParent& parent) { return parent ? parent() : nullptr; }

} // namespace vr
