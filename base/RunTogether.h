#pragma once
// A few tasks at once on threads of their own, for work that reads shared data and writes only
// what each task owns (a sort's parts, a search's flags).
#include <functional>
#include <vector>

namespace vr {

// Runs the tasks, the first on this thread and the others on threads of their own where one can
// be started (else here as well, before the first); the first exception a task throws is thrown
// again after all have ended.
void RunTogether(const std::vector<std::function<void()>>& tasks);

} // namespace vr
