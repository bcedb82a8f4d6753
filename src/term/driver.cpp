/*
 * Reads a monotonic millisecond clock, so wall-clock changes cannot disturb intervals.
 */
#include "term/driver.h"

#include <chrono>

namespace term {

int64_t Driver::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace term
