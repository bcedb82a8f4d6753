#pragma once

#include "dos/date_time.h"

namespace dos {

// Where the machine's date and time of day come from.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// The host's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that stands still until told otherwise; the day of week follows the date.
class FixedClock final : public Clock {
public:
    explicit FixedClock(const DateTime& now);
    DateTime Now() const override { return Current; }
    void Set(const DateTime& now);

private:
    DateTime Current;
};

}  // namespace dos
