#pragma once
// The two amount comparisons used everywhere: amounts are doubles in dollars, and a difference
// below 0.009 is no difference.

#include <cmath>

// An amount is present when its absolute value is at least 0.009.
inline bool qvPresent(double a)
{
    return std::fabs(a) >= 0.009;
}

// A exceeds B when A > B and A - B is at least 0.009.
inline bool qvExceeds(double a, double b)
{
    return a > b && a - b >= 0.009;
}

// An amount a stored return can hold: finite and, in dollars, below a quadrillion. Anything else
// read from a file is damage (a flipped bit), never a figure, and the writer refuses to write it.
inline bool qvStorableAmount(double a)
{
    return std::isfinite(a) && std::fabs(a) <= 1e15;
}

// The largest amount that enters a return from outside the calculation: typed into a field,
// delivered by a service, read from a stored download or a test tool's description. Far enough
// below the storable limit that the totals of any return stay storable.
constexpr double qvMaxEnteredAmount = 99999999999.99;

inline bool qvEnterableAmount(double a)
{
    return std::isfinite(a) && std::fabs(a) <= qvMaxEnteredAmount;
}
