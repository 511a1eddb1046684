// Waiting for what a real program does, in the tests that run our programs or outside tools as processes of their own.
// Those keep real time, so the fake clock cannot move them: the test asks again, with a limit, while the thread
// serves its events, so that the processes it started are read from and never stall on a full pipe.
#pragma once

#include <chrono>
#include <functional>

namespace varo {

/// Asks `done` now and then every `interval` until it holds; false once `limit` has passed without it.
bool comes_within(std::chrono::milliseconds limit, const std::function<bool()>& done,
                  std::chrono::milliseconds interval = std::chrono::milliseconds(100));

} // namespace varo
