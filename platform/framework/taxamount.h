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
// read from a file is damage (a flipped bit), never a figure.
inline bool qvStorableAmount(double a)
{
    return std::isfinite(a) && std::fabs(a) <= 1e15;
}
